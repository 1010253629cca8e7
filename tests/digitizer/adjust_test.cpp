// The one-pixel adjustment of the last mark: the dialog's title, the moves
// and the boxes that follow them, the limits of the work area and of the
// axes, and the highlight around the mark.
#include <gtest/gtest.h>

#include "digitizer/core/pixel_to_chart.h"
#include "tests/digitizer/digitizing_fixture.h"

namespace {

using namespace quelvo_test;
using quelvo::kDialogPixel;

constexpr int kRight = 1013, kLeft = 1014, kUp = 1015, kDown = 1016;

// X 0..10 over 500 pixels, Y 0..100 over 500 pixels: a pixel right adds
// 0.02 to x, a pixel up 0.2 to y.
const int kAxes[4][2] = {{100, 800}, {600, 800}, {100, 800}, {100, 300}};
const quelvo::Calibration kScale{0.0f, 10.0f, 0.0f, 100.0f, false, false};

class Adjustment : public DigitizingFixture {
protected:
    quelvo::Quelvo& withChart() {
        auto& q = startProgram();
        loadChart(writeChart("charts/blank.bmp", 1178, 823));
        messages.clear();
        return q;
    }
    // Runs action 7 from the menu; `work` plays the user inside the dialog.
    void adjust(const std::function<void(plat::Dialog&)>& work) {
        Answer a{kDialogPixel};
        a.press = 2;
        a.inspect = work;
        answers = {a};
        platform().triggerMenuItem(1, 10);
        EXPECT_TRUE(answers.empty());
    }
    bool highlightAt(int x, int y) {
        return pixel(x + 10, y) == 0xFF00FF && pixel(x, y - 10) == 0xFF00FF && pixel(x - 5, y) == 0xFF00FF &&
               pixel(x, y + 7) == 0xFF00FF;
    }
    bool highlightGone(int x, int y) {
        return pixel(x + 10, y) != 0xFF00FF && pixel(x, y - 10) != 0xFF00FF && pixel(x - 5, y) != 0xFF00FF &&
               pixel(x, y + 7) != 0xFF00FF;
    }
};

TEST_F(Adjustment, StepWarningsWithoutAChartOrAMark) {
    startProgram();
    platform().triggerMenuItem(1, 10);
    EXPECT_EQ(messages, std::vector<std::string>{"Attention: Go to the \"Step 1: Bitmap\"!"});
    loadChart(writeChart("charts/blank.bmp", 600, 400));
    messages.clear();
    seen.clear();
    platform().triggerMenuItem(1, 10);
    EXPECT_EQ(messages, std::vector<std::string>{"Attention: Go to the \"Step 2: Axes\"!"});
    EXPECT_TRUE(seen.empty());
}

TEST_F(Adjustment, AnAxisMarkMovesWithItsPixelBoxOnly) {
    auto& q = withChart();
    answers = {ok(quelvo::kDialogXmin, "0")};
    click(300, 500);
    ASSERT_EQ(q.digitizing.marks.count, 1);
    messages.clear();
    const QImage angleBefore = platform().surface().snapshot().copy(595, 5, 157, 21);
    std::vector<std::string> boxesRight;
    adjust([&](plat::Dialog& d) {
        EXPECT_EQ(d.text(1007), "Move mark on Xmin");
        EXPECT_EQ(d.text(2), "&Close");
        EXPECT_TRUE(highlightAt(300, 500));
        d.press(kRight);
        d.press(kRight);
        d.press(kUp);
        EXPECT_TRUE(highlightAt(302, 499));
        EXPECT_EQ(pixelBoxMismatches(quelvo::pixelBoxText(1, 302, 499)), 0);
    });
    const auto& m = q.digitizing.marks;
    EXPECT_EQ(m.x[1], 302);
    EXPECT_EQ(m.y[1], 499);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(highlightGone(302, 499));
    EXPECT_TRUE(dotAt(302, 499, q.settings.markColor));
    EXPECT_EQ(pixel(300, 500), 0xFFFFFFu);  // the old dot is gone
    EXPECT_EQ(pixelBoxMismatches(quelvo::pixelBoxText(1, 302, 499)), 0);
    EXPECT_EQ(differingPixels(platform().surface().snapshot().copy(595, 5, 157, 21), angleBefore), 0);
}

TEST_F(Adjustment, MovingYmaxRedrawsTheAngleBox) {
    auto& q = withChart();
    placeAxes(kAxes, kScale);
    auto& m = q.digitizing.marks;
    adjust([&](plat::Dialog& d) {
        EXPECT_EQ(d.text(1007), "Move mark on Ymax");
        for (int i = 0; i < 20; ++i) {
            d.press(kRight);
            EXPECT_EQ(angleBoxMismatches(quelvo::angleBoxText(quelvo::axisGeometry(m))), 0) << i;
        }
    });
    EXPECT_EQ(m.x[4], 120);
    // 20 pixels over 500: the Y axis leans about 2.3 degrees.
    EXPECT_NEAR(quelvo::axisGeometry(m).alpha, 90.0 - 2.29, 0.01);
    EXPECT_EQ(angleBoxMismatches(quelvo::angleBoxText(quelvo::axisGeometry(m))), 0);
}

TEST_F(Adjustment, ADataPointMovesWithItsValueBox) {
    auto& q = withChart();
    placeAxes(kAxes, kScale);
    for (int x : {200, 300, 400})
        click(x, 600);
    auto& m = q.digitizing.marks;
    ASSERT_EQ(m.count, 7);
    const float x0 = m.pointX[7];
    const float y0 = m.pointY[7];
    adjust([&](plat::Dialog& d) {
        EXPECT_EQ(d.text(1007), "Move mark on P 3");
        d.press(kLeft);
        d.press(kDown);
        d.press(kDown);
        EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(m.pointX[7], m.pointY[7])), 0);
    });
    EXPECT_EQ(m.x[7], 399);
    EXPECT_EQ(m.y[7], 602);
    EXPECT_NEAR(m.pointX[7], x0 - 0.02f, 1e-5);
    EXPECT_NEAR(m.pointY[7], y0 - 0.4f, 1e-4);
    EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(m.pointX[7], m.pointY[7])), 0);
    // The other points are as they were.
    EXPECT_EQ(m.x[6], 300);
    EXPECT_TRUE(dotAt(300, 600, q.settings.markColor));
    EXPECT_TRUE(dotAt(399, 602, q.settings.markColor));
}

TEST_F(Adjustment, MovesStopAtTheFrameAndAtTheAxisPartner) {
    struct Case {
        const char* name;
        int marks;                 // the axes first when more than 1
        int x, y;                  // the last mark
        int button;
        int allowed;               // presses that move before the refusal
        std::string refusal;
    };
    const Case cases[] = {
        {"right onto the frame line", 5, 1179, 500, kRight, 1, "End of the work area!"},
        {"up onto the top frame line", 5, 400, 67, kUp, 2, "End of the work area!"},
        {"down onto the bottom frame line", 5, 400, 888, kDown, 2, "End of the work area!"},
        {"left to the window's edge", 1, 3, 500, kLeft, 2, "End of the work area!"},
        {"Xmax onto Xmin", 2, 103, 800, kLeft, 2, "The mark of Xmax must stay to the right of the mark of Xmin!"},
        {"Ymax onto Ymin", 4, 100, 797, kDown, 2, "The mark of Ymax must stay above the mark of Ymin!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto& q = withChart();
        auto& m = q.digitizing.marks;
        if (c.marks == 1) {
            answers = {ok(quelvo::kDialogXmin, "0")};
            click(c.x, c.y);
        } else if (c.marks == 2) {
            answers = {ok(quelvo::kDialogXmin, "0"), ok(quelvo::kDialogXAxis, "0", "10")};
            click(100, 800);
            click(c.x, c.y);
        } else if (c.marks == 4) {
            answers = {ok(quelvo::kDialogXmin, "0"), ok(quelvo::kDialogXAxis, "0", "10"),
                       ok(quelvo::kDialogYmin, "0"), ok(quelvo::kDialogYAxis, "0", "100")};
            for (int k = 0; k < 3; ++k)
                click(kAxes[k][0], kAxes[k][1]);
            // Ymax placed up the axis, then set where the case starts.
            click(100, 300);
            m.x[4] = c.x;
            m.y[4] = c.y;
        } else {
            placeAxes(kAxes, kScale);
            click(c.x, c.y);
        }
        ASSERT_EQ(m.count, c.marks);
        messages.clear();
        const int startX = m.x[c.marks], startY = m.y[c.marks];
        adjust([&](plat::Dialog& d) {
            for (int i = 0; i < c.allowed; ++i)
                d.press(c.button);
            EXPECT_TRUE(messages.empty());
            d.press(c.button);
            EXPECT_EQ(messages, std::vector<std::string>{"Attention: " + c.refusal});
        });
        const int moved = c.allowed * (c.button == kRight || c.button == kDown ? 1 : -1);
        const bool horizontal = c.button == kRight || c.button == kLeft;
        EXPECT_EQ(m.x[c.marks], startX + (horizontal ? moved : 0));
        EXPECT_EQ(m.y[c.marks], startY + (horizontal ? 0 : moved));
    }
}

// Beside a small chart the repaint does not reach the old highlight: each
// move has to wipe it itself.
TEST_F(Adjustment, AMoveBesideTheChartLeavesNoOldHighlight) {
    startProgram();
    loadChart(writeChart("charts/small.bmp", 300, 200));
    placeAxes(kAxes, kScale);
    click(400, 500);
    messages.clear();
    adjust([&](plat::Dialog& d) {
        ASSERT_TRUE(highlightAt(400, 500));
        ASSERT_EQ(pixel(390, 500), 0xFF00FFu);
        d.press(kRight);
        EXPECT_TRUE(highlightAt(401, 500));
        // The left end of the old cross is 11 pixels from the new centre,
        // off the new circle and left of the new cross.
        EXPECT_EQ(pixel(390, 500), 0xF5F5F5u);
        d.press(kUp);
        EXPECT_TRUE(highlightAt(401, 499));
        EXPECT_EQ(pixel(401, 510), 0xF5F5F5u);  // lower end of the last cross
    });
    EXPECT_TRUE(highlightGone(401, 499));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Adjustment, AHighlightAtTheFrameLeavesTheFrameLinesWhole) {
    auto& q = withChart();
    placeAxes(kAxes, kScale);
    click(1175, 885);
    auto frameWhole = [&] {
        return notColored(1180, 65, 1180, 890, 0x000000) + notColored(0, 890, 1180, 890, 0x000000) +
               notColored(0, 65, 1180, 65, 0x000000);
    };
    adjust([&](plat::Dialog& d) {
        // The highlight crosses both frame lines; they are drawn over it.
        EXPECT_TRUE(highlightAt(1175, 885));
        EXPECT_EQ(frameWhole(), 0);
        d.press(kRight);
        d.press(kDown);
        EXPECT_TRUE(highlightAt(1176, 886));
        EXPECT_EQ(frameWhole(), 0);
    });
    ASSERT_EQ(q.digitizing.marks.x[5], 1176);
    EXPECT_TRUE(highlightGone(1176, 886));
    EXPECT_EQ(frameWhole(), 0);
}

}  // namespace
