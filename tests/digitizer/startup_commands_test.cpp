// Menu commands chosen while the start-up still draws its screens: each is
// kept, in the order chosen, and runs once the start-up has drawn its last
// (after the first load when hosted); none draws into the start-up's
// screens and none is lost.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <atomic>
#include <thread>
#include <string>
#include <vector>

#include "digitizer/frame/startup.h"
#include "tests/digitizer/digitizing_fixture.h"
#include "tests/digitizer/queued_input.h"
#include "tests/digitizer/host_mode_names.h"
#include "tests/digitizer/menu_positions.h"

namespace {

using quelvo::HostMode;
using namespace quelvo_test;

using namespace quelvo_test::menu;

// Pixels in which two pictures differ outside the box of toolbar button k
// (where the dispatcher shows the running action's button pressed).
int differingOutsideButton(const QImage& a, const QImage& b, const quelvo::Quelvo& q, int k) {
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const int xk = q.toolbar.buttonX(k);
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inBox = x >= xk && x <= xk + q.toolbar.extraWidth + 30 && y >= 3 && y <= 27;
            count += !inBox && (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu);
        }
    return count;
}

class CommandsDuringStartUp : public QuelvoFixture, public ::testing::WithParamInterface<HostMode> {
protected:
    // The menu bar built, with recorders in place of the commands'
    // routines; each notes its name in `ran`, the clear also the picture it
    // finds.
    quelvo::Quelvo& prepare(HostMode mode) {
        auto& q = make(mode);
        q.pauses = true;
        quelvo::INITIALSETTINGS(q);
        q.plugins.steps[quelvo::kLoadChart] = [this] { ran.push_back("load"); };
        q.plugins.steps[quelvo::kClear] = [this] {
            ran.push_back("clear");
            atFirstCommand = platform().surface().snapshot();
        };
        q.plugins.steps[quelvo::kUndo] = [this] { ran.push_back("undo"); };
        q.plugins.commands.pointColor = [this] { ran.push_back("color"); };
        platform().script.about = [this](const std::string&) { ran.push_back("about"); };
        return q;
    }

    std::vector<std::string> ran;
    QImage atFirstCommand;
};

// At every pause of the start-up (before the first load, when hosted), the
// user chooses Clear, then the point colour, then Undo. None runs while the
// start-up draws: the first finds the start-up's whole picture, and all run
// in the order chosen, after the hosted first load, before the About box.
TEST_P(CommandsDuringStartUp, AreKeptInOrderAndRunAfterTheLastDrawing) {
    const HostMode mode = GetParam();
    // The pauses and the finished picture of a start-up without commands.
    int pauses = 0;
    QImage finished;
    {
        auto& q = prepare(mode);
        platform().onSleep = [&](int) { pauses += q.flags.actionCode == quelvo::kNoAction; };
        runStartUp(q);
        finished = platform().surface().snapshot();
    }
    ASSERT_GE(pauses, 5);
    const std::vector<std::string> expected =
        mode == HostMode::StandAlone ? std::vector<std::string>{"clear", "color", "undo", "about"}
                                     : std::vector<std::string>{"load", "clear", "color", "undo"};

    for (int at = 1; at <= pauses; ++at) {
        TearDown();
        SetUp();
        ran.clear();
        atFirstCommand = QImage();
        auto& q = prepare(mode);
        int seen = 0;
        platform().onSleep = [&](int) {
            if (q.flags.actionCode != quelvo::kNoAction || ++seen != at)
                return;
            platform().triggerMenuItem(1, kClearItem);
            platform().triggerMenuItem(kPreferencesMenu, kPointColorItem);
            platform().triggerMenuItem(1, kUndoItem);
        };
        runStartUp(q);
        platform().onSleep = nullptr;

        EXPECT_EQ(ran, expected) << "pause " << at;
        ASSERT_FALSE(atFirstCommand.isNull()) << "pause " << at;
        EXPECT_EQ(differingOutsideButton(atFirstCommand, finished, q, quelvo::kClear), 0) << "pause " << at;
        // Each ended as usual: the picture and the menus are as after a
        // start-up without commands, and the next command runs at once.
        EXPECT_EQ(differingPixels(platform().surface().snapshot(), finished), 0) << "pause " << at;
        for (int m = 1; m <= 3; ++m)
            EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << "pause " << at << " menu " << m;
        EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
        EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
        ran.clear();
        platform().triggerMenuItem(1, kUndoItem);
        EXPECT_EQ(ran, std::vector<std::string>{"undo"}) << "pause " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CommandsDuringStartUp,
                         ::testing::Values(HostMode::StandAlone, HostMode::Tramora, HostMode::Zavrex),
                         [](const ::testing::TestParamInfo<HostMode>& info) {
                             return quelvo::hostModeName(info.param);
                         });

// The user picks Clear with the keys (Alt+F, C) while the start-up draws:
// the start-up's pauses serve the keys, the pick is kept, and Clear runs
// once the toolbar is drawn, before the About box.
TEST_F(QuelvoFixture, AMenuPickedWithTheKeysDuringTheStartUpIsKept) {
    auto& q = make();
    q.pauses = true;
    quelvo::INITIALSETTINGS(q);
    std::vector<std::string> ran;
    q.plugins.steps[quelvo::kClear] = [&] {
        ran.push_back(pixel(5, 40) == quelvo::kBandColor ? "clear after the toolbar" : "clear");
    };
    platform().script.about = [&](const std::string&) { ran.push_back("about"); };
    QWidget* frame = platform().frame();
    frame->show();
    frame->activateWindow();
    bool typed = false;
    platform().beforePause = [&](int) {
        if (!typed && frame->windowHandle() && frame->isActiveWindow()) {
            typed = true;
            // Queued as the window system queues them, for the next loop
            // that serves user input.
            queueKey(frame->windowHandle(), Qt::Key_F, Qt::AltModifier, "f");
            queueKey(frame->windowHandle(), Qt::Key_C, Qt::NoModifier, "c");
        }
    };
    runStartUp(q);
    platform().beforePause = nullptr;
    ASSERT_TRUE(typed);
    EXPECT_EQ(ran, (std::vector<std::string>{"clear after the toolbar", "about"}));
}

// The start-up on the window thread, as the program runs it. While it
// pauses with the splash screen's logo drawn, the user loads a chart from
// the File menu, the pick handed over from another thread and served in the
// pause: the load waits for the start-up's last drawing, so the chart is
// whole on the rebuilt window, with no splash title drawn across it, and the
// About box comes after it.
TEST_F(DigitizingFixture, AChartLoadedDuringTheSplashScreenIsDrawnWhole) {
    auto& q = make();
    q.pauses = true;
    q.digitizing.clock = [this] { return clockNow; };
    const std::string chart = writeChart("charts/fig.bmp", 1060, 700, [](QPainter& p) {
        p.fillRect(0, 0, 1060, 700, QColor(0x30, 0x60, 0x90));
        p.fillRect(400, 300, 200, 100, QColor(0xE0, 0xE0, 0x20));
    });
    const QImage logo = picture("TB/Logo.bmp");
    ASSERT_FALSE(logo.isNull());
    std::vector<std::string> order;
    platform().script.about = [&](const std::string&) { order.push_back("about"); };
    quelvo::INITIALSETTINGS(q);
    bool chosen = false;
    platform().onSleep = [&](int ms) {
        if (chosen || mismatches(logo, q.settings.originX + 310, q.settings.originY + 200) != 0) {
            platform().QtPlatform::sleepMs(ms);
            return;
        }
        chosen = true;
        // The pick waits for the window thread, which serves it in this
        // pause, as it serves every hand-over.
        std::atomic<bool> picked{false};
        std::thread user([&] {
            loadChart(chart);
            picked = true;
        });
        while (!picked)
            platform().QtPlatform::sleepMs(5);
        user.join();
        order.push_back(q.flags.bitmapLoaded ? "loaded during the splash" : "chosen");
    };
    runStartUp(q);
    platform().onSleep = nullptr;

    ASSERT_TRUE(chosen);
    EXPECT_EQ(order, (std::vector<std::string>{"chosen", "about"}));
    EXPECT_EQ(q.flags.bitmapLoaded, 1);
    EXPECT_EQ(messages, std::vector<std::string>{kFirstPrompt});
    EXPECT_EQ(platform().surface().width(), 1200);
    EXPECT_EQ(mismatches(picture("charts/fig.bmp"), 2, 67), 0);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(mismatches(picture("TB/Fig" + std::to_string(k) + ".bmp"), q.toolbar.buttonX(k) + 2, 5), 0)
            << k;
}

}  // namespace
