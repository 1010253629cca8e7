// The current folder is not the program's: every file of a digitizing run is
// named by its full path, so a file dialog that leaves another folder
// current changes where no file goes, and the program leaves that folder
// current.
#include <gtest/gtest.h>

#include "digitizer/resources/dialogs.h"
#include "tests/digitizer/digitizing_fixture.h"

namespace {

using namespace quelvo_test;

const int kAxes[4][2] = {{100, 800}, {600, 800}, {100, 800}, {100, 300}};
const quelvo::Calibration kScale{0.0f, 10.0f, 0.0f, 100.0f, false, false};
const int kPoints[2][2] = {{225, 675}, {350, 550}};

TEST_F(DigitizingFixture, FolderLeftCurrentByADialogChangesNoFileOfTheRun) {
    const fs::path elsewhere = dir() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(dir() / "Results");
    fs::create_directories(dir() / "TB" / "Projects");
    auto& q = startProgram();
    auto dialog = platform().script.fileDialog;
    platform().script.fileDialog = [dialog, elsewhere](const plat::FileDialogSpec& spec, bool save) {
        fs::current_path(elsewhere);
        return dialog(spec, save);
    };
    // After each command the folder the dialog left is still current.
    const auto stillElsewhere = [&elsewhere](const char* after) {
        EXPECT_EQ(fs::current_path(), elsewhere) << after;
    };

    // Load a chart, mark it, save its data and the project.
    const std::string chart = writeChart("charts/blank.bmp", 1000, 780);
    loadChart(chart);
    stillElsewhere("Load");
    placeAxes(kAxes, kScale);
    for (const auto& p : kPoints)
        click(p[0], p[1]);
    ASSERT_EQ(q.digitizing.marks.count, 6);
    savedFiles = {(dir() / "Results" / "points.txt").string()};
    answers = {Answer{quelvo::kDialogCheck}, Answer{quelvo::kDialogXyData}};
    platform().triggerMenuItem(1, 6);
    stillElsewhere("Save Data File");
    savedFiles = {(dir() / "TB" / "Projects" / "wing.bmp").string()};
    platform().triggerMenuItem(1, 12);
    stillElsewhere("Save Project");

    // The Pixel dialog shows the arrows of the program folder.
    std::vector<std::string> arrows;
    Answer pixel{quelvo::kDialogPixel};
    pixel.press = 2;
    pixel.inspect = [&arrows](plat::Dialog& d) {
        for (const plat::ControlTemplate& c : d.tpl().controls)
            if (c.kind == plat::ControlKind::Picture)
                arrows.push_back(d.text(c.id));
    };
    answers = {pixel};
    platform().triggerMenuItem(1, 10);
    stillElsewhere("Adjustment");
    platform().triggerMenuItem(1, 14);  // All Results
    stillElsewhere("All Results");

    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(readFile("path"), (dir() / "charts").string() + "/\n");
    // The two points, (2.5, 25) and (5, 50), whole.
    const std::string tail(8, ' ');
    EXPECT_EQ(readFile("Results/points.txt"), "      X          Y\n"
                                               " 0.2500E+01 0.2500E+02" + tail + "\n"
                                               " 0.5000E+01 0.5000E+02" + tail + "\n");
    EXPECT_TRUE(fs::exists(dir() / "TB" / "Projects" / "wing.bmp"));
    EXPECT_TRUE(fs::exists(dir() / "TB" / "Projects" / "wing.dat"));
    EXPECT_EQ(opened, (std::vector<std::string>{(dir() / "Results").string(), (dir() / "Results").string()}));
    ASSERT_EQ(arrows.size(), 4u);
    for (const std::string& arrow : arrows) {
        EXPECT_EQ(arrow.rfind((dir() / "TB" / "Arrow_").string(), 0), 0u) << arrow;
        EXPECT_TRUE(fs::exists(arrow)) << arrow;
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace
