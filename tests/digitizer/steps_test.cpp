// The axes and points prompts, the step warnings, Undo and Clear.
#include <gtest/gtest.h>

#include "tests/digitizer/digitizing_fixture.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/startup.h"
#include "tests/digitizer/host_mode_names.h"
#include "tests/digitizer/menu_positions.h"

namespace {

using namespace quelvo_test;

// The three warnings a step command shows when the user is not yet at its step; the tables below
// pick one of them by the number of marks.
const std::string kStep1 = "Attention: Go to the \"Step 1: Bitmap\"!";
const std::string kStep2 = "Attention: Go to the \"Step 2: Axes\"!";
const std::string kStep3 = "Attention: Go to the \"Step 3: Points\"!";
// The four axis marks as window pixels, in the order they are clicked: Xmin, Xmax, Ymin, Ymax. The
// Undo test reads them back by these names, e.g. "Ymax (pix): 100 150".
const int kAxes[4][2] = {{100, 700}, {900, 700}, {100, 650}, {100, 150}};
// Axis values typed for the marks: X runs up to 8 (the Undo test finds xMax still 8 after every
// mark is gone). With these values both axes show as Lin in the scale box.
const quelvo::Calibration kScale{0.0f, 8.0f, 0.0f, 5.0f, false, false};

using namespace quelvo_test::menu;

class Steps : public DigitizingFixture {
protected:
    // Clears the messages first, so the vector returned holds only the boxes this one pick of the
    // first menu's item showed.
    std::vector<std::string> run(int item) {
        messages.clear();
        platform().triggerMenuItem(1, item);
        return messages;
    }
    // A chart with a new project and `marks` of the axes and two points.
    quelvo::Quelvo& withMarks(int marks) {
        // The chart is one flat colour, 0xE0F0E0, so a pixel back at that colour shows a dot was
        // wiped.
        auto& q = startProgram();
        chart = writeChart("charts/c.bmp", 1100, 800, [](QPainter& p) {
            p.fillRect(0, 0, 1100, 800, QColor(0xE0, 0xF0, 0xE0));
        });
        loadChart(chart);
        // Six marks are placed (four axes, then two points) only when `marks` is 4 or more; below
        // 4 none are placed at all.
        if (marks >= 4) {
            placeAxes(kAxes, kScale);
            click(500, 400);
            click(700, 300);
        }
        // Each pass is meant to take one mark off, trimming the six down to `marks`; with 6 the
        // loop does not run.
        while (q.digitizing.marks.count > marks)
            quelvo::RESULTADOS_DLG(q);
        return q;
    }
    std::string chart;
};

// The prompt depends only on the loaded flag and the mark count: each case writes both fields
// straight in, and nothing may be drawn or counted.
TEST_F(Steps, PromptsAndWarningsByStep) {
    const std::string axisFirst = "Attention: Click on OK. If necessary make the \"Adjustment\" of the marked point. After...\n\n";
    struct Case {
        int marks;  // -1: no bitmap loaded
        std::string axes, points;
    };
    const Case cases[] = {
        {-1, kStep1, kStep1},
        {0, kFirstPrompt, kStep2},
        {1, axisFirst + "Put the cursor on the mark of Xmax and click the mouse!", kStep2},
        {2, axisFirst + "Put the cursor on the mark of Ymin and click the mouse!", kStep2},
        {3, axisFirst + "Put the cursor on the mark of Ymax and click the mouse!", kStep2},
        {4, kStep3, kHintPoints},
        {6, kStep3, kHintPoints},
    };
    // Built once with six real marks, so every count the cases set points at stored coordinates.
    auto& q = withMarks(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        // The case value -1 stands for no bitmap, with a count of 0.
        q.flags.bitmapLoaded = c.marks >= 0 ? 1 : 0;
        q.digitizing.marks.count = c.marks >= 0 ? c.marks : 0;
        const QImage before = platform().surface().snapshot();
        EXPECT_EQ(run(kAxesItem), std::vector<std::string>{c.axes});
        EXPECT_EQ(run(kPointsItem), std::vector<std::string>{c.points});
        EXPECT_EQ(q.digitizing.marks.count, c.marks >= 0 ? c.marks : 0);
        EXPECT_EQ(differingPixels(platform().surface().snapshot(), before), 0);
    }
}

// The language is switched after the start, so each text below is chosen as the command runs; the
// flag and count are set by hand to reach each warning.
TEST_F(Steps, PortugueseWarningsAndPrompts) {
    auto& q = startProgram();
    q.settings.uiLanguage = 1;
    EXPECT_EQ(run(kAxesItem), std::vector<std::string>{"Atenção: Vá para o \"Passo 1: Bitmap\"!"});
    q.flags.bitmapLoaded = 1;
    EXPECT_EQ(run(kPointsItem), std::vector<std::string>{"Atenção: Vá para o \"Passo 2: Eixos\"!"});
    q.digitizing.marks.count = 4;
    EXPECT_EQ(run(kAxesItem), std::vector<std::string>{"Atenção: Vá para o \"Passo 3: Pontos\"!"});
    q.digitizing.marks.count = 0;
    EXPECT_EQ(run(kUndoItem), std::vector<std::string>{"Atenção: Não há nada a ser desfeito!"});
}

// Marks come off last first: point 2, point 1, Ymax, Ymin, Xmax, Xmin, each redrawing the boxes
// for the marks left.
TEST_F(Steps, UndoRemovesOneMarkAtATime) {
    auto& q = withMarks(6);
    auto& m = q.digitizing.marks;
    const plat::Rgb chartColor = 0xE0F0E0;
    const plat::Rgb dot = q.settings.markColor;

    // Point 2 goes: the pixel box shows point 1 with its stored values.
    EXPECT_TRUE(run(kUndoItem).empty());
    EXPECT_EQ(m.count, 5);
    // The freed slot is reset: x to -1 and the point value to 0.
    EXPECT_EQ(m.x[6], -1);
    EXPECT_EQ(m.pointX[6], 0.0f);
    EXPECT_EQ(pixel(700, 300), chartColor);
    EXPECT_TRUE(dotAt(500, 400, dot));
    EXPECT_EQ(pixelBoxMismatches("P   1 (pix):   500   400"), 0);
    // Slot 5 is point 1, since slots 1 to 4 hold the axes.
    EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(m.pointX[5], m.pointY[5])), 0);

    // Point 1 goes: no value box; the Ymax mark in the pixel box; the angle
    // and scale boxes stay.
    run(kUndoItem);
    EXPECT_EQ(m.count, 4);
    EXPECT_EQ(pixel(500, 400), chartColor);
    // With no point left, the value box is plain toolbar grey.
    EXPECT_EQ(notColored(2, 5, 155, 25, 0xC0C0C0), 0);
    EXPECT_EQ(pixelBoxMismatches("Ymax (pix):   100   150"), 0);
    EXPECT_EQ(angleBoxMismatches("H-X: 0.0 \u00B0    X-Y: 90. \u00B0"), 0);
    EXPECT_EQ(scaleBoxMismatches("X: Lin        Y: Lin"), 0);

    // The Ymax mark goes: angle and scale boxes cleared.
    run(kUndoItem);
    EXPECT_EQ(m.count, 3);
    EXPECT_EQ(pixel(100, 150), chartColor);
    // Both boxes at x 595 to 751 are cleared once the Ymax mark is gone.
    EXPECT_EQ(notColored(595, 5, 751, 25, 0xC0C0C0), 0);
    EXPECT_EQ(notColored(595, 32, 751, 52, 0xB0B0B0), 0);
    EXPECT_EQ(pixelBoxMismatches("Ymin (pix):   100   650"), 0);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(dotAt(m.x[k], m.y[k], dot)) << k;

    // Ymin, then Xmax, then Xmin; the last Undo still shows no box.
    run(kUndoItem);
    run(kUndoItem);
    EXPECT_TRUE(run(kUndoItem).empty());
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(pixel(100, 700), chartColor);
    EXPECT_EQ(notColored(2, 32, 155, 52, 0xB0B0B0), 0);
    EXPECT_EQ(run(kUndoItem), std::vector<std::string>{"Attention: Nothing to be undone!"});
    // The typed values stay for the next time the axes are clicked.
    EXPECT_EQ(q.digitizing.calibration.xMax, 8.0f);
}

// A new point colour repaints the chart: every dot already placed takes it.
TEST_F(Steps, NewPointColorRepaintsTheDots) {
    auto& q = withMarks(6);
    const plat::Rgb before = q.settings.markColor;
    ASSERT_NE(before, 0xFF0000u);
    for (int k = 1; k <= 6; ++k)
        ASSERT_TRUE(dotAt(q.digitizing.marks.x[k], q.digitizing.marks.y[k], before)) << k;
    // Answers the colour dialog that the Preferences pick opens: the red choice, then the first
    // button.
    platform().script.dialog = [](plat::Dialog& d) {
        d.setChecked(1005, true);  // red
        d.press(1);
    };
    platform().triggerMenuItem(2, 1);
    EXPECT_EQ(q.settings.markColor, 0xFF0000u);
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(dotAt(q.digitizing.marks.x[k], q.digitizing.marks.y[k], 0xFF0000)) << k;
}

// Only the Ymax mark is undone, so the next click on the axis opens the Y values dialog again.
TEST_F(Steps, AnAxisMarkClickedAgainAfterUndoAsksItsValuesAgain) {
    auto& q = withMarks(4);
    run(kUndoItem);
    ASSERT_EQ(q.digitizing.marks.count, 3);
    // A log Y axis starting at 0 is refused, so the dialog comes back and the second answer is
    // taken.
    answers = {ok(quelvo::kDialogYAxis, "0", "2", true)};
    // Refused (log from 0), then accepted.
    answers.push_back(ok(quelvo::kDialogYAxis, "1", "2", true));
    seen.clear();
    click(100, 100);
    ASSERT_EQ(seen.size(), 2u);
    // The first dialog opened with the values typed before the Undo: Ymin 0, not log.
    EXPECT_EQ(seen[0].first, "0.000000E+00");
    EXPECT_FALSE(seen[0].log);
    EXPECT_EQ(q.digitizing.marks.count, 4);
    EXPECT_EQ(scaleBoxMismatches("X: Lin        Y: Log"), 0);
}

// Answered No, Clear keeps every mark, the chart file, the loaded flag and the picture.
TEST_F(Steps, ClearAnsweredNoChangesNothing) {
    auto& q = withMarks(6);
    const QImage before = platform().surface().snapshot();
    questionAnswer = plat::MsgNo;
    EXPECT_EQ(run(kClearItem),
              std::vector<std::string>{"Attention: Are you sure that you want to clear everything?"});
    EXPECT_EQ(q.digitizing.marks.count, 6);
    EXPECT_EQ(q.flags.bitmapLoaded, 1);
    EXPECT_EQ(q.digitizing.bitmapFile, chart);
    EXPECT_EQ(differingPixels(platform().surface().snapshot(), before), 0);
}

// Run stand-alone and hosted, since the hosted start-up loads the chart itself and the work area
// colour differs.
class ClearAnsweredYes : public Steps, public ::testing::WithParamInterface<quelvo::HostMode> {};

TEST_P(ClearAnsweredYes, EmptiesEverything) {
    {
        const quelvo::HostMode mode = GetParam();
        auto& q = make(mode);
        quelvo::INITIALSETTINGS(q);
        q.digitizing.clock = [this] { return clockNow; };
        const std::string chartFile = writeChart("charts/c.bmp", 1100, 800);
        // Hosted, the start-up loads the chart itself.
        if (isHosted(mode)) {
            // The start-up's bitmap dialog is answered with this chart.
            answers = {Answer{quelvo::kDialogBitmap}};
            chosenFile = chartFile;
        }
        quelvo::QUICKWIN_TOOLBAR_MODERNA(q);
        if (!isHosted(mode))
            loadChart(chartFile);
        ASSERT_EQ(q.flags.bitmapLoaded, 1);
        placeAxes(kAxes, kScale);
        click(500, 400);
        // Four axis marks and one point.
        ASSERT_EQ(q.digitizing.marks.count, 5);
        questionAnswer = plat::MsgYes;
        run(kClearItem);
        EXPECT_EQ(q.digitizing.marks.count, 0);
        EXPECT_EQ(q.digitizing.marks.x[5], -1);
        EXPECT_EQ(q.flags.bitmapLoaded, 0);
        EXPECT_TRUE(q.digitizing.bitmapFile.empty());
        // The window title goes back to the one shown with no chart loaded.
        EXPECT_EQ(platform().windowConfig().title, "Bitmap");
        EXPECT_EQ(notColored(2, 5, 155, 25, 0xC0C0C0), 0);
        EXPECT_EQ(notColored(2, 32, 155, 52, 0xB0B0B0), 0);
        // The work area's empty colour: the stand-alone splash grey, or the hosted start screen's
        // white.
        const plat::Rgb workArea = mode == quelvo::HostMode::StandAlone ? 0x909090 : 0xF5F5F5;
        EXPECT_EQ(pixel(500, 400), workArea);
        // Also checked below and right of the 1100 by 800 chart, so the whole area is wiped.
        EXPECT_EQ(pixel(1100, 850), workArea);
        // Every step command but the first now asks for a bitmap.
        for (int item : {kAxesItem, kPointsItem, kUndoItem, kClearItem})
            EXPECT_EQ(run(item), std::vector<std::string>{kStep1}) << item;
        // Clicks on the empty work area place nothing.
        click(500, 400);
        EXPECT_EQ(q.digitizing.marks.count, 0);
    }
}

// Each instance is named after its mode.
INSTANTIATE_TEST_SUITE_P(Modes, ClearAnsweredYes,
                         ::testing::Values(quelvo::HostMode::StandAlone, quelvo::HostMode::Tramora),
                         [](const ::testing::TestParamInfo<quelvo::HostMode>& info) {
                             return quelvo::hostModeName(info.param);
                         });

}  // namespace
