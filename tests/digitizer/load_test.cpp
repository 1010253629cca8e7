// Loading a chart as a new project or reopening a saved project: the dialogs,
// the `path` file, the rebuilt window, and what a project file restores or
// refuses.
#include <gtest/gtest.h>

#include <cstdlib>

#include "digitizer/core/pixel_to_chart.h"
#include "digitizer/core/project_file.h"
#include "tests/digitizer/digitizing_fixture.h"
#include "tests/digitizing/chart_fixture.h"
#include "tests/support/unwritten_pipe.h"
#include "digitizer/frame/startup.h"

namespace {

using namespace quelvo_test;

const std::string kCorrupted = "Attention: The opening of the project failed! Corrupted file?";
const std::string kLoadFailed =
    "Attention:   Failed to load the bitmap! If the bitmap is greater than 1170x820 (in pixels), reduce its "
    "dimensions.";

// A chart with a few coloured blocks, so that its whole picture can be found
// on the surface.
void drawBlocks(QPainter& p) {
    p.fillRect(10, 10, 200, 100, QColor(0x20, 0x40, 0x80));
    p.fillRect(600, 300, 150, 250, QColor(0xC0, 0x30, 0x30));
    p.setPen(Qt::black);
    p.drawLine(50, 600, 1000, 600);
    p.drawLine(50, 600, 50, 20);
}

TEST_F(DigitizingFixture, NewProjectDrawsTheChartAndRemembersItsFolder) {
    auto& q = startProgram();
    const std::string chart = writeChart("charts/fig.bmp", 1060, 700, drawBlocks);
    ASSERT_FALSE(fs::exists(dir() / "path"));
    loadChart(chart);

    // First run: `path` is created and the dialog starts in the home folder.
    ASSERT_EQ(fileDialogs.size(), 1u);
    const char* home = std::getenv("HOME");
    EXPECT_EQ(fileDialogs[0].initialDir, home && *home ? std::string(home) : std::string("/"));
    ASSERT_EQ(fileDialogs[0].filters.size(), 1u);
    EXPECT_EQ(fileDialogs[0].filters[0].name, "Bitmap Files");
    EXPECT_EQ(fileDialogs[0].filters[0].pattern, "*.bmp");
    EXPECT_EQ(fileDialogs[0].defaultExt, "bmp");
    EXPECT_EQ(readFile("path"), (dir() / "charts").string() + "/\n");

    EXPECT_EQ(messages, std::vector<std::string>{kFirstPrompt});
    EXPECT_EQ(q.flags.bitmapLoaded, 1);
    EXPECT_EQ(q.digitizing.bitmapFile, chart);
    EXPECT_EQ(q.digitizing.marks.count, 0);
    EXPECT_EQ(q.digitizing.projectSaved, 0);
    EXPECT_EQ(q.digitizing.lastClickTime, 0.0f);
    EXPECT_EQ(platform().windowConfig().title, "fig.bmp");
    EXPECT_EQ(platform().surface().width(), 1200);
    EXPECT_EQ(platform().surface().height(), 910);
    EXPECT_EQ(mismatches(picture("charts/fig.bmp"), 2, 67), 0);
    EXPECT_EQ(pixel(1150, 500), 0xF5F5F5u);  // work area beyond the chart
    EXPECT_EQ(notColored(1180, 65, 1180, 890, 0x000000), 0);
    EXPECT_EQ(notColored(0, 65, 1180, 65, 0x000000), 0);
    EXPECT_EQ(mismatches(picture("TB/Fig1.bmp"), q.toolbar.buttonX(1) + 2, 5), 0);

    // The next new project starts where the last one was found; an existing
    // project in the program's project folder.
    loadChart(chart);
    loadChart(chart, true);
    ASSERT_EQ(fileDialogs.size(), 3u);
    EXPECT_EQ(fileDialogs[1].initialDir, (dir() / "charts").string() + "/");
    EXPECT_EQ(fileDialogs[2].initialDir, (dir() / "TB/Projects").string());
    EXPECT_EQ(fs::current_path(), dir());
}

TEST_F(DigitizingFixture, CancelLeavesEverythingAsItWas) {
    auto& q = startProgram();
    const std::string chart = writeChart("charts/fig.bmp", 1060, 700, drawBlocks);
    loadChart(chart);
    placeAxes({{100, 700}, {900, 700}, {100, 650}, {100, 150}}, {0, 8, 0, 5, false, false});
    click(500, 400);
    const QImage before = platform().surface().snapshot();
    const int count = q.digitizing.marks.count;
    ASSERT_EQ(count, 5) << ::testing::PrintToString(messages);

    // Cancel in dialog 114.
    answers = {cancel(quelvo::kDialogBitmap)};
    chosenFile = writeChart("charts/other.bmp", 300, 300);
    platform().triggerMenuItem(1, 1);
    EXPECT_TRUE(fileDialogs.size() == 1u);
    // Cancel in the open dialog.
    answers = {Answer{quelvo::kDialogBitmap}};
    chosenFile.reset();
    platform().triggerMenuItem(1, 1);
    EXPECT_EQ(fileDialogs.size(), 2u);
    EXPECT_TRUE(answers.empty());

    EXPECT_EQ(q.digitizing.marks.count, count);
    EXPECT_EQ(q.digitizing.bitmapFile, chart);
    EXPECT_EQ(platform().windowConfig().title, "fig.bmp");
    // Only the toolbar button of the action has moved and come back.
    EXPECT_EQ(quelvo_test::differingPixels(platform().surface().snapshot(), before), 0);
}

TEST_F(DigitizingFixture, ABitmapThatDoesNotLoadKeepsTheMarks) {
    auto& q = startProgram();
    const std::string chart = writeChart("charts/fig.bmp", 1060, 700, drawBlocks);
    loadChart(chart);
    placeAxes({{100, 700}, {900, 700}, {100, 650}, {100, 150}}, {0, 8, 0, 5, false, false});
    writeFile("charts/broken.bmp", "BM not really a picture");
    // The chart cut after its first 100,000 bytes: most of its rows missing.
    writeFile("charts/cut.bmp", readFile("charts/fig.bmp").substr(0, 100000));
    for (const std::string name : {"charts/missing.bmp", "charts/broken.bmp", "charts/cut.bmp"}) {
        SCOPED_TRACE(name);
        messages.clear();
        loadChart((dir() / name).string());
        EXPECT_EQ(messages, std::vector<std::string>{kLoadFailed});
        EXPECT_EQ(q.flags.bitmapLoaded, 0);
        EXPECT_EQ(q.digitizing.marks.count, 4);
        EXPECT_EQ(platform().windowConfig().title, fs::path(name).filename().string());
        EXPECT_EQ(pixel(600, 700), 0x909090u);  // the splash screen over the work area
        // The folder is remembered even so.
        EXPECT_EQ(readFile("path"), (dir() / "charts").string() + "/\n");
    }
    // Undo still removes the previous chart's last mark.
    messages.clear();
    platform().triggerMenuItem(1, 4);
    EXPECT_EQ(q.digitizing.marks.count, 3);
    EXPECT_TRUE(messages.empty());
}

// A chart name that leads to no plain file takes the failed load like any
// picture that cannot be drawn, and is never opened: a pipe would hold the
// program up waiting for a writer.
TEST_F(DigitizingFixture, AChartNameThatIsNoPlainFileIsNeverOpened) {
    auto& q = startProgram();
    fs::create_directories(dir() / "charts/folder.bmp");
    UnwrittenPipe pipe(dir() / "charts/pipe.bmp");
    fs::create_symlink(pipe.path(), dir() / "charts/link-to-pipe.bmp");
    for (const bool existing : {false, true}) {
        for (const std::string& name : {pipe.path(), (dir() / "charts/link-to-pipe.bmp").string(),
                                       std::string("/dev/null"), (dir() / "charts/folder.bmp").string()}) {
            SCOPED_TRACE(testing::Message() << name << (existing ? ", a saved project" : ", a new project"));
            messages.clear();
            loadChart(name, existing);
            EXPECT_EQ(messages, std::vector<std::string>{kLoadFailed});
            EXPECT_EQ(q.flags.bitmapLoaded, 0);
        }
    }
    EXPECT_EQ(pipe.readersSeen(), 0);
}

// A saved project whose data file is a pipe or a device: the failed opening
// of a project, the chart kept, and the pipe never opened.
TEST_F(DigitizingFixture, AProjectFileThatIsNoPlainFileIsNeverOpened) {
    auto& q = startProgram();
    const std::string chart = writeChart("TB/Projects/p.bmp", 1060, 800, drawBlocks);
    UnwrittenPipe pipe(dir() / "pipe.dat");
    for (const fs::path& target : {fs::path(pipe.path()), fs::path("/dev/null")}) {
        SCOPED_TRACE(target.string());
        fs::remove(dir() / "TB/Projects/p.dat");
        fs::create_symlink(target, dir() / "TB/Projects/p.dat");
        messages.clear();
        loadChart(chart, true);
        EXPECT_EQ(messages, std::vector<std::string>{kCorrupted});
        EXPECT_EQ(q.digitizing.marks.count, 0);
        EXPECT_EQ(mismatches(picture("TB/Projects/p.bmp"), 2, 67), 0);  // the chart stays
    }
    EXPECT_EQ(pipe.readersSeen(), 0);
}

TEST_F(DigitizingFixture, AChartLargerThanTheWorkAreaTakesTheFailedLoad) {
    const struct {
        int width, height;
        bool fits;
    } cases[] = {
        {1600, 1100, false}, {1179, 823, false}, {1178, 824, false}, {1178, 823, true}, {300, 200, true},
    };
    for (const auto mode : {quelvo::HostMode::StandAlone, quelvo::HostMode::Tramora}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                         (mode == quelvo::HostMode::StandAlone ? " stand-alone" : " hosted"));
            const std::string first = writeChart("charts/first.bmp", 500, 400, drawBlocks);
            if (mode != quelvo::HostMode::StandAlone) {
                answers.push_front(Answer{quelvo::kDialogBitmap});
                chosenFile = first;
            }
            auto& q = start(mode);
            q.digitizing.clock = [this] { return clockNow; };
            if (mode == quelvo::HostMode::StandAlone)
                loadChart(first);
            placeAxes({{100, 400}, {400, 400}, {100, 400}, {100, 100}}, {0, 8, 0, 5, false, false});
            messages.clear();
            const std::string chart = writeChart("charts/big.bmp", c.width, c.height, [](QPainter& p) {
                p.fillRect(0, 0, 4000, 4000, QColor(0x20, 0x40, 0x80));
            });
            loadChart(chart);
            if (c.fits) {
                EXPECT_EQ(messages, std::vector<std::string>{kFirstPrompt});
                EXPECT_EQ(q.flags.bitmapLoaded, 1);
                EXPECT_EQ(mismatches(picture("charts/big.bmp"), 2, 67), 0);
            } else {
                EXPECT_EQ(messages, std::vector<std::string>{kLoadFailed});
                EXPECT_EQ(q.flags.bitmapLoaded, 0);
                EXPECT_EQ(q.digitizing.marks.count, 4);
                // Nothing of the picture is drawn.
                EXPECT_NE(pixel(1100, 800), 0x204080u);
                EXPECT_NE(pixel(2, 67), 0x204080u);
                EXPECT_EQ(pixel(1100, 800), mode == quelvo::HostMode::StandAlone ? 0x909090u : 0xF5F5F5u);
            }
            if (c.fits || mode != quelvo::HostMode::StandAlone) {
                EXPECT_EQ(notColored(1180, 65, 1180, 890, 0x000000), 0);
            }
            TearDown();
            SetUp();
        }
    }
}

// The project of twelve marks on a tilted, oblique chart with a logarithmic
// Y axis, written the way the save writes it.
struct Project {
    quelvo::MarkTable marks;
    quelvo::Calibration calibration{-2.0f, 6.0f, 1.0f, 1000.0f, false, true};
};

Project twelveMarks() {
    Project p;
    p.marks = testchart::axisMarks({150, 800, 3.0, 80.0, 40, 700, 30, 600});
    const int points[8][2] = {{300, 500}, {420, 610}, {555, 300}, {700, 420},
                              {812, 222}, {260, 700}, {640, 150}, {901, 555}};
    for (int i = 0; i < 8; ++i) {
        p.marks.x[5 + i] = points[i][0];
        p.marks.y[5 + i] = points[i][1];
    }
    p.marks.count = 12;
    return p;
}

TEST_F(DigitizingFixture, ASavedProjectComesBackWithItsMarksAndValues) {
    auto& q = startProgram();
    const Project p = twelveMarks();
    const std::string chart = writeChart("TB/Projects/wing.bmp", 1060, 800);
    writeFile("TB/Projects/wing.dat", quelvo::writeProject(p.marks, p.calibration));
    loadChart(chart, true);

    EXPECT_EQ(messages, std::vector<std::string>{"Attention: Click on the remaining points"});
    const auto& m = q.digitizing.marks;
    ASSERT_EQ(m.count, 12);
    EXPECT_EQ(q.flags.bitmapLoaded, 1);
    EXPECT_EQ(q.digitizing.projectSaved, 1);
    EXPECT_EQ(q.digitizing.lastClickTime, -10.0f);
    EXPECT_TRUE(q.digitizing.calibration.yLog);
    EXPECT_EQ(q.digitizing.calibration.xMin, -2.0f);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(m.x[k], p.marks.x[k]) << k;
        EXPECT_TRUE(dotAt(m.x[k], m.y[k], q.settings.markColor)) << k;
    }
    for (int k = 5; k <= 12; ++k) {
        const auto expected = testchart::reference(p.marks, p.calibration, m.x[k], m.y[k]);
        EXPECT_LT(testchart::relativeError(m.pointX[k], expected.x, 8.0), 1e-5) << k;
        EXPECT_LT(std::fabs(m.pointY[k] - expected.y) / expected.y, 1e-5) << k;
    }
    EXPECT_EQ(pixelBoxMismatches(quelvo::pixelBoxText(12, m.x[12], m.y[12])), 0);
    EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(m.pointX[12], m.pointY[12])), 0);
    EXPECT_EQ(angleBoxMismatches("H-X: 3.0 \u00B0    X-Y: 80. \u00B0"), 0);
    EXPECT_EQ(scaleBoxMismatches("X: Lin        Y: Log", 623), 0);

    // The first click becomes data point 9 at once.
    click(1000, 300, false);
    EXPECT_EQ(m.count, 13);
    EXPECT_EQ(pixelBoxMismatches("P   9 (pix):  1000   300"), 0);
}

TEST_F(DigitizingFixture, AProjectOfTheAxesAloneShowsItsYmaxMark) {
    auto& q = startProgram();
    Project p = twelveMarks();
    p.marks.count = 4;
    const std::string chart = writeChart("TB/Projects/axes.bmp", 1060, 800);
    writeFile("TB/Projects/axes.dat", quelvo::writeProject(p.marks, p.calibration));
    loadChart(chart, true);
    EXPECT_EQ(q.digitizing.marks.count, 4);
    EXPECT_EQ(pixelBoxMismatches(quelvo::pixelBoxText(4, p.marks.x[4], p.marks.y[4])), 0);
    EXPECT_EQ(notColored(2, 5, 155, 25, 0xC0C0C0), 0);  // no value box
}

TEST_F(DigitizingFixture, ProjectFilesThatCannotBeReadWhole) {
    const std::string good = "  0.0  10.0  0.0  5.0  5  F  F\n 100 700\n 900 700\n 100 650\n 100 150\n 500 400\n";
    struct Case {
        const char* name;
        std::optional<std::string> data;  // nothing: no data file
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"text where a number belongs", "  0.0  10.0  zero  5.0  5  F  F\n 100 700\n"},
        {"a mark that is text", "  0.0  10.0  0.0  5.0  5  F  F\n 100 700\n 900 abc\n 100 650\n 100 150\n 1 1\n"},
        {"fewer marks than it says", "  0.0  10.0  0.0  5.0  6  F  F\n 100 700\n 900 700\n 100 650\n 100 150\n"},
        {"three marks", "  0.0  10.0  0.0  5.0  3  F  F\n 100 700\n 900 700\n 100 650\n"},
        {"1505 marks", "  0.0  10.0  0.0  5.0  1505  F  F\n" + std::string(1505 * 8, ' ') + "\n"},
        {"a negative count", "  0.0  10.0  0.0  5.0  -1  F  F\n"},
        // Readable, but against the rules the capture keeps.
        {"the Xmax mark on the Xmin mark", "  0.0  10.0  0.0  5.0  5  F  F\n 100 700\n 100 700\n 100 650\n 100 150\n 500 400\n"},
        {"the Ymax mark below Ymin", "  0.0  10.0  0.0  5.0  5  F  F\n 100 700\n 900 700\n 100 650\n 100 660\n 500 400\n"},
        {"Xmin above Xmax", "  10.0  0.0  0.0  5.0  5  F  F\n 100 700\n 900 700\n 100 650\n 100 150\n 500 400\n"},
        {"a log axis from 0", "  0.0  10.0  0.0  5.0  5  T  F\n 100 700\n 900 700\n 100 650\n 100 150\n 500 400\n"},
        {"an infinite limit", "  0.0  Inf  0.0  5.0  5  F  F\n 100 700\n 900 700\n 100 650\n 100 150\n 500 400\n"},
        {"a mark far off the surface", "  0.0  10.0  0.0  5.0  5  F  F\n 100 700\n 900 700\n 100 650\n 100 150\n 2147483647 400\n"},
    };
    auto& q = startProgram();
    const std::string chart = writeChart("TB/Projects/p.bmp", 1060, 800, drawBlocks);
    // A project read before: a calibration that a failure must not touch.
    writeFile("TB/Projects/p.dat", good);
    loadChart(chart, true);
    ASSERT_EQ(q.digitizing.marks.count, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir() / "TB/Projects/p.dat");
        if (c.data)
            writeFile("TB/Projects/p.dat", *c.data);
        messages.clear();
        loadChart(chart, true);
        EXPECT_EQ(messages, std::vector<std::string>{kCorrupted});
        EXPECT_EQ(q.digitizing.marks.count, 0);
        EXPECT_EQ(q.digitizing.marks.x[1], -1);
        EXPECT_EQ(q.digitizing.calibration.xMax, 10.0f);
        EXPECT_EQ(q.flags.bitmapLoaded, 1);
        EXPECT_EQ(mismatches(picture("TB/Projects/p.bmp"), 2, 67), 0);  // the chart stays
        EXPECT_EQ(notColored(2, 5, 155, 25, 0xC0C0C0), 0);     // no value box
        EXPECT_EQ(notColored(595, 5, 751, 25, 0xC0C0C0), 0);   // no angle box
        EXPECT_TRUE(fs::exists(dir() / "TB/Projects/p.dat"));
        // The table is consistent: the next click is the Xmin mark.
        answers = {cancel(quelvo::kDialogXmin)};
        click(300, 300);
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(seen.back().dialog, quelvo::kDialogXmin);
    }
}

TEST_F(DigitizingFixture, AProjectFileThatIsADanglingLinkCreatesNoTarget) {
    auto& q = startProgram();
    const std::string chart = writeChart("TB/Projects/p.bmp", 1060, 800, drawBlocks);
    const fs::path target = dir() / "outside" / "created.dat";
    fs::create_directories(target.parent_path());
    fs::create_symlink(target, dir() / "TB/Projects/p.dat");
    loadChart(chart, true);
    EXPECT_EQ(messages, std::vector<std::string>{kCorrupted});
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(dir() / "TB/Projects/p.dat"));
    EXPECT_EQ(q.digitizing.marks.count, 0);
}

// Read before the open dialog (missing: it cannot be created), then written
// with the folder chosen: two boxes, each saying what failed.
TEST_F(DigitizingFixture, APathFileThatCannotBeWrittenIsReportedAndTheLoadGoesOn) {
    auto& q = startProgram();
    fs::create_directories(dir() / "path");  // a folder where the file belongs
    const std::string chart = writeChart("charts/fig.bmp", 1060, 700, drawBlocks);
    loadChart(chart);
    EXPECT_EQ(messages, (std::vector<std::string>{"Attention: The file \"path\" cannot be created: Is a directory",
                                                  "Attention: The file \"path\" could not be written: Is a directory",
                                                  kFirstPrompt}));
    const char* home = std::getenv("HOME");
    EXPECT_EQ(fileDialogs.at(0).initialDir, home && *home ? std::string(home) : std::string("/"));
    EXPECT_EQ(q.flags.bitmapLoaded, 1);
    EXPECT_EQ(mismatches(picture("charts/fig.bmp"), 2, 67), 0);
}

TEST_F(DigitizingFixture, PortugueseLoadingTexts) {
    auto& q = startProgram();
    q.settings.uiLanguage = 1;
    const std::string chart = writeChart("charts/fig.bmp", 1060, 700, drawBlocks);
    seen.clear();
    loadChart(chart);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].groupText, "Abrir Bitmap...");
    EXPECT_EQ(seen[0].cancelText, "&Cancelar");
    loadChart((dir() / "charts/none.bmp").string());
    loadChart(chart, true);
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Atenção: Clique OK. Depois...\n\nColoque o cursor sobre a marca de Xmin e clique o mouse!",
                  "Atenção:   Falha ao carregar o bitmap! Se o bitmap for maior que\n1170x820 (em pixels), reduza "
                  "as suas dimensões.",
                  "Atenção: A abertura do projeto falhou! Arquivo corrompido?"}));
}

// The window rebuild of a chart with points: a clean work area, the
// toolbar, and the boxes of the last mark with its value computed again.
// The rebuild draws the boxes of the old chart's marks; a new chart covers
// them before its own first prompt, so no box speaks of marks that are gone.
TEST_F(DigitizingFixture, ANewChartShowsNoBoxOfTheOldMarks) {
    auto& q = startProgram();
    const std::string chart = writeChart("charts/fig.bmp", 1060, 700, drawBlocks);
    loadChart(chart);
    placeAxes({{100, 700}, {900, 700}, {100, 650}, {100, 150}}, {0, 8, 0, 5, false, false});
    click(500, 400);
    const int ox = q.settings.originX;
    ASSERT_GT(notColored(ox + 2, 5, ox + 155, 25, 0xC0C0C0), 0);  // the value box is there
    loadChart(chart);
    EXPECT_EQ(q.digitizing.marks.count, 0);
    EXPECT_EQ(notColored(ox + 2, 5, ox + 155, 25, 0xC0C0C0), 0);    // value box
    EXPECT_EQ(notColored(ox + 595, 5, ox + 751, 25, 0xC0C0C0), 0);  // angle box
    EXPECT_EQ(notColored(0, 31, 1199, 53, q.toolbar.bandColor), 0);  // pixel and scale boxes
    EXPECT_EQ(notColored(0, 54, 1199, 54, 0x000000), 0);
    EXPECT_EQ(mismatches(picture("charts/fig.bmp"), 2, 67), 0);
}

TEST_F(DigitizingFixture, RebuildShowsTheBoxesOfTheLastMark) {
    auto& q = startProgram();
    loadChart(writeChart("charts/fig.bmp", 1060, 700, drawBlocks));
    placeAxes({{100, 700}, {900, 700}, {100, 650}, {100, 150}}, {0, 8, 0, 5, false, false});
    click(500, 400);
    auto& m = q.digitizing.marks;
    m.pointX[5] = 99.0f;  // recomputed by the rebuild
    quelvo::REFAZ_TELA(q, 1);
    EXPECT_EQ(platform().windowConfig().title, "fig.bmp");
    EXPECT_EQ(pixel(300, 300), 0xF5F5F5u);  // no chart: its callers draw it
    EXPECT_EQ(pixel(500, 400), 0xF5F5F5u);  // nor the dots
    EXPECT_FLOAT_EQ(m.pointX[5], 4.0f);
    EXPECT_EQ(pixelBoxMismatches("P   1 (pix):   500   400"), 0);
    EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(m.pointX[5], m.pointY[5])), 0);
    EXPECT_EQ(angleBoxMismatches("H-X: 0.0 \u00B0    X-Y: 90. \u00B0"), 0);
    EXPECT_EQ(scaleBoxMismatches("X: Lin        Y: Lin"), 0);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(mismatches(picture("TB/Fig" + std::to_string(k) + ".bmp"), q.toolbar.buttonX(k) + 2, 5), 0) << k;
}

TEST_F(DigitizingFixture, EveryStatusBoxStaysWholeOnWideScreens) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{2560, 1440}, std::pair{1024, 768}}) {
        SCOPED_TRACE(width);
        auto& q = startProgram();
        // The layout as start-up places it on a screen of this size.
        q.settings.screenWidth = width;
        q.settings.screenHeight = height;
        quelvo::computeOrigin(width, height, q.settings.originX, q.settings.originY);
        q.toolbar.left = q.settings.originX + 263;
        const int ox = q.settings.originX;
        loadChart(writeChart("charts/fig.bmp", 1060, 700, drawBlocks));
        placeAxes({{100, 700}, {900, 700}, {100, 650}, {100, 150}}, {0, 8, 0, 5, false, false});
        click(500, 400);
        auto& m = q.digitizing.marks;
        // The 1200 x 910 work area and the whole 800 x 600 layout.
        EXPECT_GE(platform().surface().width(), std::max(1200, ox + 800));
        EXPECT_GE(platform().surface().height(), 910);
        EXPECT_EQ(boxMismatches(ox + 2, 32, ox + 155, 52, ox + 10, 36, "P   1 (pix):   500   400"), 0);
        EXPECT_EQ(boxMismatches(ox + 2, 5, ox + 155, 25, ox + 10, 8, quelvo::valueBoxText(m.pointX[5], m.pointY[5])),
                  0);
        EXPECT_EQ(boxMismatches(ox + 595, 5, ox + 751, 25, ox + 610, 8, "H-X: 0.0 \u00B0    X-Y: 90. \u00B0"), 0);
        EXPECT_EQ(boxMismatches(ox + 595, 32, ox + 751, 52, ox + 625, 35, "X: Lin        Y: Lin"), 0);
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(mismatches(picture("TB/Fig" + std::to_string(k) + ".bmp"), q.toolbar.buttonX(k) + 2, 5), 0) << k;
        // The work area keeps its place.
        EXPECT_EQ(notColored(1180, 65, 1180, 890, 0x000000), 0);
        TearDown();
        SetUp();
    }
}

}  // namespace
