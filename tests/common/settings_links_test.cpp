// Settings files and symbolic links: a link in a settings file's place is
// never written through, and a dangling one never creates its target, on
// reading (a missing file is created) or on writing (the file is replaced).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "common/settings_file.h"
#include "tests/grid/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testfiles::contentOf;

const char* const kSettingsFiles[] = {"idioma", "cor_p", "cor", "path"};

struct LinkedFolder {
    testfiles::TempFolder root;
    fs::path program = root.path / "program";
    fs::path outside = root.path / "outside";
    LinkedFolder() {
        fs::create_directories(program);
        fs::create_directories(outside);
    }
    std::string at(const std::string& name) const { return (program / name).string(); }
};

bool isRegularNotLink(const fs::path& p) { return fs::is_regular_file(fs::symlink_status(p)); }

// A link to a file elsewhere is read through (reading changes nothing), and
// a new value replaces the link itself; a link at the aside name is not
// written through either.
TEST(SettingsFileLinks, ALinkToAFileElsewhereIsReadAndThenReplaced) {
    LinkedFolder f;
    for (const std::string name : kSettingsFiles) {
        SCOPED_TRACE(name);
        const fs::path victim = f.outside / (name + ".victim");
        const fs::path asideVictim = f.outside / (name + ".aside-victim");
        std::ofstream(victim) << "           3\n";
        std::ofstream(asideVictim) << "kept";
        fs::create_symlink(victim, f.at(name));
        fs::create_symlink(asideVictim, f.at(name + ".tmp"));

        EXPECT_EQ(fmtio::createSettingIfMissing(f.at(name)), 0);
        const fmtio::SettingRead read = fmtio::readSetting(f.at(name));
        EXPECT_EQ(read.value, 3);
        EXPECT_FALSE(read.createFailed);

        ASSERT_TRUE(fmtio::writeSettingLine(f.at(name), " 1"));
        EXPECT_TRUE(isRegularNotLink(f.at(name)));
        EXPECT_EQ(contentOf(f.at(name)), " 1\n");
        EXPECT_FALSE(fs::exists(fs::symlink_status(f.at(name + ".tmp"))));
        EXPECT_EQ(contentOf(victim), "           3\n");
        EXPECT_EQ(contentOf(asideVictim), "kept");
    }
}

// A dangling link gives no value and is not reported as a file that cannot
// be made; its target is created neither by the read nor by a write, which
// replaces the link.
TEST(SettingsFileLinks, ADanglingLinkCreatesNoTarget) {
    LinkedFolder f;
    for (const std::string name : kSettingsFiles) {
        SCOPED_TRACE(name);
        const fs::path target = f.outside / (name + ".nothing");
        fs::create_symlink(target, f.at(name));

        EXPECT_EQ(fmtio::createSettingIfMissing(f.at(name)), 0);
        const fmtio::SettingRead read = fmtio::readSetting(f.at(name));
        EXPECT_EQ(read.value, std::nullopt);
        EXPECT_FALSE(read.createFailed);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(fs::is_symlink(f.at(name)));

        ASSERT_TRUE(fmtio::writeSettingLine(f.at(name), " 2"));
        EXPECT_TRUE(isRegularNotLink(f.at(name)));
        EXPECT_EQ(fmtio::readSetting(f.at(name)).value, 2);
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_TRUE(fs::is_empty(f.outside));
}

// Only a regular file is read through a link: a link to a folder or to a
// pipe gives no value at once (a pipe is not waited on).
TEST(SettingsFileLinks, OnlyARegularFileIsReadThroughALink) {
    LinkedFolder f;
    ASSERT_EQ(::mkfifo((f.outside / "pipe").c_str(), 0600), 0);
    fs::create_symlink(f.outside / "pipe", f.at("idioma"));
    fs::create_symlink(f.outside, f.at("cor"));
    for (const char* name : {"idioma", "cor"}) {
        const fmtio::SettingRead read = fmtio::readSetting(f.at(name));
        EXPECT_EQ(read.value, std::nullopt) << name;
        EXPECT_FALSE(read.createFailed) << name;
        EXPECT_EQ(fmtio::readSettingHead(f.at(name)), std::nullopt) << name;
    }
}

}  // namespace
