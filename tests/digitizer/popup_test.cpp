// The chart's right-button pop-up menu: where it opens, how it looks, the
// action each row starts, and the clicks it ignores.
#include <gtest/gtest.h>

#include "digitizer/core/popup_layout.h"
#include "tests/digitizer/digitizing_fixture.h"
#include "digitizer/frame/toolbar.h"

namespace {

using namespace quelvo_test;

const int kAxes[4][2] = {{100, 800}, {600, 800}, {100, 800}, {100, 300}};
const quelvo::Calibration kScale{0.0f, 10.0f, 0.0f, 100.0f, false, false};

class PopupMenu : public DigitizingFixture {
protected:
    quelvo::Quelvo& withChart() {
        auto& q = startProgram();
        loadChart(writeChart("charts/blank.bmp", 1150, 820));
        messages.clear();
        return q;
    }
    void rightClick(int x, int y, bool later = true) {
        if (later)
            clockNow += 1.0;
        QTest::mousePress(view(), Qt::RightButton, {}, QPoint(x, y));
        QTest::mouseRelease(view(), Qt::RightButton, {}, QPoint(x, y));
    }

    // Pixels around a menu at (l, t) that differ from the menu as it should
    // look: the grey face, a raised frame one pixel outside it, five
    // separators and the six descriptions of buttons 2 to 7.
    int menuMismatches(quelvo::Quelvo& q, int l, int t) {
        plat::Surface want(l + 200, t + 200);
        want.setColorRgb(0xC0C0C0);
        want.rectangle(true, l, t, l + 90, t + 120);
        want.setColorRgb(0x000000);
        want.rectangle(true, l + 91, t - 1, l + 91, t + 121);
        want.rectangle(true, l - 1, t + 121, l + 91, t + 121);
        // The light edges are drawn last and take both shared corners.
        want.setColorRgb(0xD0D0D0);
        want.rectangle(true, l - 1, t - 1, l - 1, t + 121);
        want.rectangle(true, l - 1, t - 1, l + 91, t - 1);
        for (int i = 1; i <= 5; ++i) {
            want.setColorRgb(0x909090);
            want.rectangle(true, l + 3, t + 20 * i, l + 87, t + 20 * i);
            want.setColorRgb(0xFFFFFF);
            want.rectangle(true, l + 3, t + 20 * i + 1, l + 87, t + 20 * i + 1);
        }
        quelvo::selectFirstFont(want, quelvo::fontChain("h14"));
        want.setColorRgb(0x000000);
        const int rowTop[] = {3, 24, 44, 64, 84, 104};
        for (int r = 0; r < 6; ++r) {
            want.moveTo(l + 10, t + rowTop[r]);
            want.outText(q.toolbar.description[r + 2]);
        }
        int count = 0;
        for (int y = t - 1; y <= t + 121; ++y)
            for (int x = l - 1; x <= l + 91; ++x)
                count += pixel(x, y) != want.pixel(x, y);
        return count;
    }
};

TEST_F(PopupMenu, OpensAtTheClickAndFlipsNearTheEdges) {
    struct Case {
        int x, y, left, top;
    } cases[] = {
        {500, 300, 500, 300}, {1100, 800, 1010, 680}, {1079, 759, 1079, 759},
        {1080, 200, 990, 200}, {200, 760, 200, 640}, {1179, 889, 1089, 769},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        TearDown();
        SetUp();
        auto& q = withChart();
        const QImage before = platform().surface().snapshot();
        rightClick(c.x, c.y);
        ASSERT_TRUE(q.flags.popupOpen);
        EXPECT_EQ(q.digitizing.popup.left, c.left);
        EXPECT_EQ(q.digitizing.popup.top, c.top);
        EXPECT_EQ(menuMismatches(q, c.left, c.top), 0);
        EXPECT_TRUE(messages.empty());
        // A second right click leaves it open and unchanged.
        const QImage open = platform().surface().snapshot();
        rightClick(c.x > 600 ? 300 : 900, 400);
        EXPECT_TRUE(q.flags.popupOpen);
        EXPECT_EQ(differingPixels(platform().surface().snapshot(), open), 0);
        // A left click outside it closes it: the window is as it was, no mark.
        click(c.left > 600 ? 300 : 900, 400);
        EXPECT_FALSE(q.flags.popupOpen);
        EXPECT_EQ(q.digitizing.marks.count, 0);
        EXPECT_EQ(differingPixels(platform().surface().snapshot(), before), 0);
    }
}

TEST_F(PopupMenu, EachRowStartsItsAction) {
    struct Case {
        int row;
        std::function<void(quelvo::Quelvo&)> check;
    };
    const Case cases[] = {
        {1, [&](quelvo::Quelvo&) { EXPECT_EQ(messages.back(), "Attention: Go to the \"Step 3: Points\"!"); }},
        {2, [&](quelvo::Quelvo&) { EXPECT_EQ(messages.back(), kHintPoints); }},
        {3, [&](quelvo::Quelvo& q) { EXPECT_EQ(q.digitizing.marks.count, 4); }},
        {4, [&](quelvo::Quelvo&) { EXPECT_EQ(saveDialogs.size(), 1u); }},
        {5, [&](quelvo::Quelvo&) {
             EXPECT_EQ(messages.back(), "Attention: Are you sure that you want to clear everything?");
         }},
        {6, [&](quelvo::Quelvo&) {
             ASSERT_FALSE(seen.empty());
             EXPECT_EQ(seen.back().dialog, quelvo::kDialogPixel);
             EXPECT_EQ(seen.back().groupText, "Move mark on P 1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TearDown();
        SetUp();
        saveDialogs.clear();
        seen.clear();
        auto& q = withChart();
        placeAxes(kAxes, kScale);
        click(300, 500);
        ASSERT_EQ(q.digitizing.marks.count, 5);
        messages.clear();
        rightClick(700, 300);
        if (c.row == 6)
            answers = {Answer{quelvo::kDialogPixel, std::nullopt, std::nullopt, std::nullopt, 2}};
        // The middle of the row.
        click(700 + 45, 300 + 20 * c.row - 10);
        EXPECT_FALSE(q.flags.popupOpen);
        c.check(q);
        EXPECT_LE(q.digitizing.marks.count, 5);
        EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
    }
}

TEST_F(PopupMenu, ClicksItIgnores) {
    auto& q = startProgram();
    // Before any chart: nothing at all.
    rightClick(500, 300);
    EXPECT_FALSE(q.flags.popupOpen);
    EXPECT_TRUE(messages.empty());
    loadChart(writeChart("charts/blank.bmp", 1150, 820));
    messages.clear();
    // Above the chart: the band does nothing, the strip below it is outside
    // the work area.
    rightClick(500, 40);
    EXPECT_TRUE(messages.empty());
    rightClick(500, 60);
    EXPECT_EQ(messages, std::vector<std::string>{"Attention: Out of the work area!"});
    EXPECT_FALSE(q.flags.popupOpen);
    // Within the dead time of the last accepted click, with marks present.
    answers = {ok(quelvo::kDialogXmin, "0")};
    click(100, 800);
    ASSERT_EQ(q.digitizing.marks.count, 1);
    rightClick(500, 300, false);
    EXPECT_FALSE(q.flags.popupOpen);
    rightClick(500, 300);
    EXPECT_TRUE(q.flags.popupOpen);
}

}  // namespace

namespace {

using namespace quelvo_test;

// Hosted in Portuguese, the save row reads "Salva para Tramora", wider than
// the 90-pixel face.
TEST_F(DigitizingFixture, AMenuWithAWideRowDrawsNothingThatOutlivesIt) {
    for (const char* language : {" 1\n", " 2\n"}) {
        SCOPED_TRACE(language);
        writeFile("idioma", language);
        answers.push_front(Answer{quelvo::kDialogBitmap});
        chosenFile = writeChart("charts/small.bmp", 300, 200);
        auto& q = start(quelvo::HostMode::Tramora);
        q.digitizing.clock = [this] { return clockNow; };
        messages.clear();
        const QImage before = platform().surface().snapshot();
        clockNow += 1.0;
        QTest::mousePress(view(), Qt::RightButton, {}, QPoint(500, 400));
        QTest::mouseRelease(view(), Qt::RightButton, {}, QPoint(500, 400));
        ASSERT_TRUE(q.flags.popupOpen);
        const quelvo::PopupCorner c = q.digitizing.popup;
        EXPECT_EQ(c.left, 500);
        EXPECT_EQ(c.top, 400);
        // Every row's text lies on the face.
        const QImage open = platform().surface().snapshot();
        int outside = 0;
        for (int y = 0; y < open.height(); ++y)
            for (int x = 0; x < open.width(); ++x) {
                const bool onMenu = x >= c.left - 1 && x <= c.left + c.width + 1 && y >= c.top - 1 && y <= c.top + 121;
                outside += !onMenu && open.pixel(x, y) != before.pixel(x, y);
            }
        EXPECT_EQ(outside, 0);
        int inkRight = 0;  // black ink of a text in the face's last 4 columns
        for (int y = c.top + 1; y < c.top + 120; ++y)
            for (int x = c.left + c.width - 3; x < c.left + c.width; ++x)
                inkRight += (open.pixel(x, y) & 0xFFFFFF) == 0;
        EXPECT_EQ(inkRight, 0);
        // A click outside its rows closes it and leaves the window as it was.
        clockNow += 1.0;
        QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(900, 300));
        QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(900, 300));
        EXPECT_FALSE(q.flags.popupOpen);
        EXPECT_EQ(differingPixels(platform().surface().snapshot(), before), 0);
        EXPECT_TRUE(messages.empty());
        TearDown();
        SetUp();
    }
}

}  // namespace
