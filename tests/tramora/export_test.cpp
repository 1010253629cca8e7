// The simulation program's variant: Save grid writes the export file, its
// copy Malha.txt and the path file info, compared byte for byte with a
// rendering written here, and then ends the program quietly; cancelling or a
// file that cannot be written keeps it running.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/tramora/scripted.h"

namespace {

namespace fs = std::filesystem;
using tramora_test::ProgramEnded;
using tramora_test::ScriptedFixture;

// E12.6: 0.ddddddE+xx, or -.ddddddE+xx for a negative value.
std::string e12_6(double v) {
    if (v == 0.0) return "0.000000E+00";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5e", std::fabs(v));  // d.dddddE+xx
    const std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 5);
    const int exponent = std::atoi(buf + 8) + 1;
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%+03d", exponent);
    return (v < 0 ? "-." : "0.") + digits + exp;
}

class Export : public ScriptedFixture {
protected:
    tramora::Tramora& begin() {
        fs::create_directories(dir() / "Grid");
        script();
        auto& t = start(true);
        shownGrid(t, 3, 4);
        auto& g = t.grid();
        g.x(2, 3) = -1.5;
        g.y(2, 3) = -0.000123456789;
        g.x(1, 1) = 0.0;
        g.y(3, 4) = 98765.4321;
        return t;
    }
    std::string expectedExport(const tramora::GridData& g) {
        char header[32];
        std::snprintf(header, sizeof header, "%12d%12d ", g.nEta, g.nQsi);
        std::string out = std::string(header) + "  <- número de linhas eta e número de linhas qsi\n";
        for (int i = 1; i <= g.nEta; ++i)
            for (int j = 1; j <= g.nQsi; ++j) out += e12_6(g.x(i, j)) + "\t" + e12_6(g.y(i, j)) + "\n";
        return out;
    }
    void saveGrid() {
        ASSERT_TRUE(enabled(tramora::kActionsMenu, tramora::kNorvaneItem));
        pick(tramora::kActionsMenu, tramora::kNorvaneItem);
    }
};

TEST(ExportFormat, ExponentFormOfTheTestItself) {
    EXPECT_EQ(e12_6(1.5), "0.150000E+01");
    EXPECT_EQ(e12_6(-1.5), "-.150000E+01");
    EXPECT_EQ(e12_6(0.000123456789), "0.123457E-03");
}

TEST_F(Export, WritesTheThreeFilesWholeAndThenEndsQuietly) {
    auto& t = begin();
    ASSERT_FALSE(t.portuguese());
    const std::string chosen = (dir() / "Grid" / "for_simulation.txt").string();
    files.push_back(chosen);
    try {
        saveGrid();
        FAIL() << "the program did not end";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.mode, plat::ExitMode::Quiet);
        EXPECT_EQ(end.code, 0);
    }
    ASSERT_EQ(fileSpecs.size(), 1u);
    EXPECT_EQ(fileSpecs[0].title, "Save Grid to \"Norvane\"");
    EXPECT_EQ(fileSpecs[0].initialDir, (dir() / "Grid").string());
    const std::string expected = expectedExport(t.grid());
    EXPECT_EQ(readFile("Grid/for_simulation.txt"), expected);
    EXPECT_EQ(readFile("Malha.txt"), expected);
    EXPECT_EQ(readFile("info"), chosen + "\n");
    EXPECT_EQ(fs::current_path(), dir());
    EXPECT_TRUE(messages.empty());
}

// The save dialog may leave another folder current; the copy and the path
// file still go to the program folder, and the folder is left as it is.
TEST_F(Export, FolderLeftCurrentByTheDialogChangesNoFile) {
    begin();
    const fs::path elsewhere = fileDialogsLeaveAnotherFolderCurrent();
    const std::string chosen = (dir() / "Grid" / "for_simulation.txt").string();
    files.push_back(chosen);
    EXPECT_THROW(saveGrid(), ProgramEnded);
    EXPECT_EQ(readFile("info"), chosen + "\n");
    EXPECT_TRUE(fs::exists(dir() / "Malha.txt"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(fs::current_path(), elsewhere);
}

TEST_F(Export, CancelWritesNothingAndKeepsRunning) {
    begin();
    EXPECT_NO_THROW(saveGrid());
    EXPECT_EQ(fileSpecs.size(), 1u);
    EXPECT_FALSE(fs::exists(dir() / "Malha.txt"));
    EXPECT_FALSE(fs::exists(dir() / "info"));
    EXPECT_TRUE(enabled(tramora::kActionsMenu, tramora::kNorvaneItem));
}

TEST_F(Export, CopyThatCannotBeWrittenIsNamedAndTheProgramGoesOn) {
    auto& t = begin();
    fs::create_directories(dir() / "Malha.txt");  // a folder in the copy's place
    files.push_back((dir() / "Grid" / "first.txt").string());
    // The save dialog comes again and is cancelled.
    EXPECT_NO_THROW(saveGrid());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"" + (dir() / "Malha.txt").string() + "\" could not be written"),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(fileSpecs.size(), 2u);
    // Written in order: the export file whole, no path file.
    EXPECT_EQ(readFile("Grid/first.txt"), expectedExport(t.grid()));
    EXPECT_FALSE(fs::exists(dir() / "info"));
}

}  // namespace
