#include "digitizer/core/save_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this file side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(TEST_BINARY_DIR) / "work" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    fs::path dir;
};

TEST_F(SaveFiles, TheNameProbeTellsExistingFromFailing) {
    std::ofstream(dir / "there.txt") << "x";
    std::ofstream(dir / "plain") << "a file, not a folder";
    const struct {
        std::string name;
        quelvo::NameProbe::Kind kind;
        std::string reason;
    } cases[] = {
        {"free.txt", quelvo::NameProbe::Free, ""},
        {"there.txt", quelvo::NameProbe::Exists, ""},
        {"missing/free.txt", quelvo::NameProbe::Failed, "No such file or directory"},
        {"plain/free.txt", quelvo::NameProbe::Failed, "Not a directory"},
    };
    for (const auto& c : cases) {
        const quelvo::NameProbe probe = quelvo::probeNewFile(path(c.name));
        EXPECT_EQ(probe.kind, c.kind) << c.name;
        EXPECT_EQ(probe.reason, c.reason) << c.name;
    }
    // The probe leaves nothing behind and does not touch an existing file.
    EXPECT_FALSE(fs::exists(dir / "free.txt"));
    EXPECT_EQ(read("there.txt"), "x");
}

TEST_F(SaveFiles, AWholeFileReplacesTheOldOneOrLeavesItAsItWas) {
    std::ofstream(dir / "data.txt") << "old content\n";
    EXPECT_EQ(quelvo::writeWholeFile(path("data.txt"), "new\n"), "");
    EXPECT_EQ(read("data.txt"), "new\n");
    EXPECT_FALSE(fs::exists(dir / "data.txt.tmp"));
    // A name the file cannot take: the reason, and nothing left beside it.
    fs::create_directories(dir / "taken" / "inside");
    EXPECT_NE(quelvo::writeWholeFile(path("taken"), "x"), "");
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
    EXPECT_FALSE(fs::exists(dir / "taken.tmp"));
    EXPECT_EQ(quelvo::writeWholeFile(path("missing/data.txt"), "x"), "No such file or directory");
}

TEST_F(SaveFiles, FailureTextNamesTheFileAndTheReason) {
    EXPECT_EQ(quelvo::saveFailureText("/r/a.txt", "Permission denied", 2),
              "The file \"/r/a.txt\" could not be saved: Permission denied.\nNothing was lost: the marks stay as "
              "they were.");
    EXPECT_EQ(quelvo::saveFailureText("/r/a.txt", "Permission denied", 1),
              "Não foi possível salvar o arquivo \"/r/a.txt\": Permission denied.\nNada foi perdido: as marcas "
              "continuam como estavam.");
}

}  // namespace
