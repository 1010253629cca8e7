// Save Project through the menu: the clean work area as an image and the
// calibration and marks beside it, reopened as the same marks and values;
// the proposed name, existing projects, refused names and failed writes.
#include <gtest/gtest.h>

#include "tests/digitizer/digitizing_fixture.h"

namespace {

using namespace quelvo_test;

const int kAxes[4][2] = {{100, 800}, {600, 800}, {100, 800}, {100, 300}};
const quelvo::Calibration kScale{0.0f, 10.0f, 1.0f, 10000.0f, false, true};
// The last point lies outside the chart picture, on the work area's
// background: its dot must not go into the image either.
const int kPoints[3][2] = {{225, 675}, {350, 550}, {1100, 850}};

const std::string kProjectData =
    "   0.000000       10.00000       1.000000       10000.00               7 F T\n"
    "         100         800\n"
    "         600         800\n"
    "         100         800\n"
    "         100         300\n"
    "         225         675\n"
    "         350         550\n"
    "        1100         850\n";

// A chart with something on it: a frame and a filled block.
void drawChart(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 3));
    p.drawRect(20, 20, 900, 700);
    p.fillRect(300, 200, 120, 80, QColor(0x90, 0x10, 0x10));
}

class SaveProject : public DigitizingFixture {
protected:
    quelvo::Quelvo& digitize() {
        auto& q = startProgram();
        chart = writeChart("charts/wing-scan.bmp", 1000, 780, drawChart);
        loadChart(chart);
        placeAxes(kAxes, kScale);
        for (const auto& p : kPoints)
            click(p[0], p[1]);
        messages.clear();
        fs::create_directories(dir() / "TB" / "Projects");
        return q;
    }
    std::string project(const std::string& name) const { return (dir() / "TB" / "Projects" / name).string(); }
    void saveProject() { platform().triggerMenuItem(1, 12); }

    // The image a project keeps: the chart at its corner on the work area's
    // background, 1178 x 823 pixels.
    QImage expectedImage() const {
        QImage img(1178, 823, QImage::Format_RGB32);
        img.fill(QColor(0xF5, 0xF5, 0xF5));
        QPainter p(&img);
        p.drawImage(0, 0, QImage(QString::fromStdString(chart)));
        return img;
    }

    std::string chart;
};

TEST_F(SaveProject, ReopeningGivesTheSameMarksAndValues) {
    auto& q = digitize();
    const quelvo::MarkTable before = q.digitizing.marks;
    savedFiles = {project("wing.bmp")};
    saveProject();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(saveDialogs.size(), 1u);
    EXPECT_EQ(saveDialogs[0].fileName, "");
    EXPECT_EQ(saveDialogs[0].initialDir, (dir() / "TB" / "Projects").string());
    EXPECT_EQ(saveDialogs[0].defaultExt, "bmp");

    const QImage saved = picture("TB/Projects/wing.bmp");
    ASSERT_EQ(saved.width(), 1178);
    ASSERT_EQ(saved.height(), 823);
    EXPECT_EQ(differingPixels(saved, expectedImage()), 0);
    EXPECT_EQ(readFile("TB/Projects/wing.dat"), kProjectData);
    EXPECT_EQ(q.digitizing.bitmapFile, project("wing.bmp"));
    EXPECT_EQ(q.digitizing.projectSaved, 1);
    EXPECT_EQ(platform().windowConfig().title, "wing.bmp");
    // The window shows the chart and every dot again.
    for (int k = 1; k <= 7; ++k)
        EXPECT_TRUE(dotAt(before.x[k], before.y[k], q.settings.markColor)) << k;
    EXPECT_TRUE(platform().menuItemEnabled(1, 0));
    EXPECT_TRUE(platform().menuItemEnabled(3, 0));

    // Clear, then open the project again.
    questionAnswer = plat::MsgYes;
    platform().triggerMenuItem(1, 8);
    ASSERT_EQ(q.digitizing.marks.count, 0);
    loadChart(project("wing.bmp"), true);
    const auto& m = q.digitizing.marks;
    ASSERT_EQ(m.count, 7);
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m.x[k], before.x[k]);
        EXPECT_EQ(m.y[k], before.y[k]);
        if (k > 4) {
            EXPECT_EQ(m.pointX[k], before.pointX[k]);
            EXPECT_EQ(m.pointY[k], before.pointY[k]);
        }
        EXPECT_TRUE(dotAt(m.x[k], m.y[k], q.settings.markColor));
    }
    EXPECT_EQ(q.digitizing.calibration.yMax, kScale.yMax);
    EXPECT_TRUE(q.digitizing.calibration.yLog);
}

TEST_F(SaveProject, ConfirmingTheProposedNameRewritesOnlyTheDataFile) {
    auto& q = digitize();
    savedFiles = {project("wing.bmp")};
    saveProject();
    // A mark on the image file shows whether it is written again.
    writeFile("TB/Projects/wing.bmp", "not rewritten");
    click(400, 500);
    ASSERT_EQ(q.digitizing.marks.count, 8);
    savedFiles = {project("wing.bmp")};
    saveProject();
    ASSERT_EQ(saveDialogs.size(), 2u);
    EXPECT_EQ(saveDialogs[1].fileName, "wing.bmp");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(readFile("TB/Projects/wing.bmp"), "not rewritten");
    const std::string data = readFile("TB/Projects/wing.dat");
    EXPECT_EQ(data.substr(0, 76), "   0.000000       10.00000       1.000000       10000.00               8 F T");
    EXPECT_EQ(data.substr(data.size() - 25), "         400         500\n");
}

TEST_F(SaveProject, AnExistingProjectIsKeptOrReplacedAsTheUserSays) {
    auto& q = digitize();
    writeFile("TB/Projects/old.bmp", "old image");
    writeFile("TB/Projects/old.dat", "old data");
    questionAnswer = plat::MsgYes;
    savedFiles = {project("old.bmp"), std::nullopt};
    saveProject();
    EXPECT_EQ(messages, std::vector<std::string>{"Attention: Risk of data loss: " + std::string(18, ' ') +
                                                 "The project already exists! \n \n Do you want to MAINTAIN the "
                                                 "existing project?"});
    EXPECT_EQ(saveDialogs.size(), 2u);
    EXPECT_EQ(saveDialogs[1].fileName, project("old.bmp"));
    EXPECT_EQ(readFile("TB/Projects/old.bmp"), "old image");
    EXPECT_EQ(readFile("TB/Projects/old.dat"), "old data");

    questionAnswer = plat::MsgNo;
    savedFiles = {project("old.bmp")};
    saveProject();
    EXPECT_EQ(differingPixels(picture("TB/Projects/old.bmp"), expectedImage()), 0);
    EXPECT_EQ(readFile("TB/Projects/old.dat"), kProjectData);
    EXPECT_EQ(q.digitizing.bitmapFile, project("old.bmp"));
}

TEST_F(SaveProject, ANameEndingInDatIsRefused) {
    auto& q = digitize();
    savedFiles = {project("wing.dat"), project("wing.txt")};
    saveProject();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Attention: The image name cannot end in \"dat\": the project's data file would "
                           "replace it. Please choose another name!");
    EXPECT_EQ(saveDialogs.size(), 2u);
    // Any other name: the image under it, the data file beside it.
    EXPECT_EQ(differingPixels(picture("TB/Projects/wing.txt"), expectedImage()), 0);
    EXPECT_EQ(readFile("TB/Projects/wing.dat"), kProjectData);
    EXPECT_EQ(q.digitizing.bitmapFile, project("wing.txt"));
}

TEST_F(SaveProject, FailuresAreReportedAndTheWorkGoesOn) {
    auto& q = digitize();
    const std::string chartBefore = q.digitizing.bitmapFile;

    // A folder that does not exist: the name test reports it, the dialog
    // comes back, and a Cancel writes nothing.
    const std::string missing = (dir() / "nowhere" / "wing.bmp").string();
    savedFiles = {missing, std::nullopt};
    saveProject();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The file \"" + missing + "\" could not be saved: No such file or directory"),
              std::string::npos);
    EXPECT_EQ(saveDialogs.size(), 2u);

    // The image cannot take the place of a folder of that name.
    messages.clear();
    fs::create_directories(dir() / "TB" / "Projects" / "folder.bmp" / "inside");
    questionAnswer = plat::MsgNo;
    savedFiles = {project("folder.bmp")};
    saveProject();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Attention: There was an unknown problem: the image was not saved");
    EXPECT_FALSE(fs::exists(dir() / "TB" / "Projects" / "folder.dat"));
    for (const auto& e : fs::directory_iterator(dir() / "TB" / "Projects"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    EXPECT_EQ(q.digitizing.bitmapFile, chartBefore);

    // The data file cannot replace a folder of its name: the box names it,
    // and the marks stay.
    messages.clear();
    fs::create_directories(dir() / "TB" / "Projects" / "tail.dat" / "inside");
    savedFiles = {project("tail.bmp")};
    saveProject();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The file \"" + project("tail.dat") + "\" could not be saved"), std::string::npos);
    EXPECT_FALSE(fs::exists(project("tail.bmp")));
    EXPECT_EQ(q.digitizing.marks.count, 7);
    EXPECT_TRUE(platform().menuItemEnabled(1, 0));
    EXPECT_TRUE(platform().menuItemEnabled(2, 0));
}

// An existing project whose data file cannot be replaced keeps its old
// image too: the pair never holds the new chart with the old marks.
TEST_F(SaveProject, AnExistingPairIsReplacedWholeOrNotAtAll) {
    auto& q = digitize();
    const std::string chartBefore = q.digitizing.bitmapFile;
    writeFile("TB/Projects/old.bmp", "old image");
    fs::create_directories(dir() / "TB" / "Projects" / "old.dat" / "inside");
    questionAnswer = plat::MsgNo;
    savedFiles = {project("old.bmp")};
    saveProject();
    ASSERT_EQ(messages.size(), 2u);  // replace the existing project? No; then the failure
    EXPECT_EQ(messages[1], "Attention: The file \"" + project("old.dat") +
                               "\" could not be saved: Is a directory.\nNothing was lost: the marks stay as they were.");
    EXPECT_EQ(readFile("TB/Projects/old.bmp"), "old image");
    EXPECT_TRUE(fs::is_directory(dir() / "TB" / "Projects" / "old.dat"));
    for (const auto& e : fs::directory_iterator(dir() / "TB" / "Projects"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    EXPECT_FALSE(fs::exists(dir() / "Quelvo_saving"));
    EXPECT_EQ(q.digitizing.bitmapFile, chartBefore);
    EXPECT_EQ(q.digitizing.marks.count, 7);
}

TEST_F(SaveProject, NeedsAtLeastOneDataPoint) {
    auto& q = startProgram();
    loadChart(writeChart("charts/blank.bmp", 1000, 780));
    placeAxes(kAxes, kScale);
    ASSERT_EQ(q.digitizing.marks.count, 4);
    messages.clear();
    savedFiles = {project("wing.bmp")};
    saveProject();
    EXPECT_EQ(messages, std::vector<std::string>{"Attention: Go to the \"Step 3: Points\"!"});
    EXPECT_TRUE(saveDialogs.empty());
    EXPECT_FALSE(fs::exists(project("wing.bmp")));
    EXPECT_TRUE(platform().menuItemEnabled(1, 0));
}

}  // namespace
