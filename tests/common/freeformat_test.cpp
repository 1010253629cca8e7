#include "common/freeformat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/settings_file.h"

namespace {

struct ReadCase {
    const char* text;
    std::optional<int> value;
};

TEST(FreeFormat, ReadsTheFirstIntegerOfARecord) {
    const ReadCase cases[] = {
        {"2", 2},
        {" 1\n", 1},
        {"           1\n", 1},  // an integer written in a 12-character field
        {"\n\n  2\r\n", 2},     // blank records are skipped
        {"1,2", 1},
        {"3 4", 3},
        {"-3", -3},
        {"+4", 4},
        {"", std::nullopt},
        {"   \n", std::nullopt},
        {"abc", std::nullopt},
        {"2.5", std::nullopt},
        {"1a", std::nullopt},
        {",5", std::nullopt},  // a null value leaves the variable unset
        {"-", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtio::readFreeInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(FreeFormat, WritesTextAndIntegerItems) {
    EXPECT_EQ(fmtio::writeFreeText("1"), " 1");
    EXPECT_EQ(fmtio::writeFreeInt(2), "           2");
    EXPECT_EQ(fmtio::readFreeInt(fmtio::writeFreeInt(-17)), -17);
}

TEST(SettingsFile, MissingFileIsCreatedEmptyAndGivesNoValue) {
    // Under the build folder: a folder in /tmp is shared with every other
    // build of the project that runs its tests at the same time.
    const auto dir = std::filesystem::path(TEST_BINARY_DIR) / "work" / "settings_file_missing";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "idioma").string();

    EXPECT_EQ(fmtio::readSettingInt(path), std::nullopt);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    ASSERT_TRUE(fmtio::writeSettingLine(path, " 1"));
    EXPECT_EQ(fmtio::readSettingInt(path), 1);
    ASSERT_TRUE(fmtio::writeSettingLine(path, " 2"));  // replaces the whole content
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all, " 2\n");

    EXPECT_FALSE(fmtio::writeSettingLine((dir / "missing" / "cor_p").string(), " 1"));
    std::filesystem::remove_all(dir);
}

}  // namespace
