// Mouse events from the drawing window to the program's callback, and the
// wait for the left button's release on either thread.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "tests/platform/gui_helpers.h"

namespace {

using plat::QtPlatform;

struct Event {
    int event, keys, x, y;
    bool operator==(const Event& o) const {
        return event == o.event && keys == o.keys && x == o.x && y == o.y;
    }
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << "{" << e.event << "," << e.keys << "," << e.x << "," << e.y << "}";
}

// A move with the given buttons held, as the window system would send it.
void moveTo(QWidget* view, QPoint p, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.setMouseCallback([this](int event, int keys, int x, int y) {
            events.push_back({event, keys, x, y});
            callbackThread = QThread::currentThread();
        });
        view = platform.view();
    }

    QtPlatform platform;
    QWidget* view = nullptr;
    std::vector<Event> events;
    QThread* callbackThread = nullptr;
};

TEST_F(MouseTest, PressesAndMovesReachTheCallbackWithTheKeys) {
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 20));
    moveTo(view, QPoint(15, 25), Qt::LeftButton);
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(15, 25));
    moveTo(view, QPoint(16, 26), Qt::LeftButton | Qt::RightButton);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(16, 26));
    moveTo(view, QPoint(17, 27), Qt::RightButton);
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(17, 27));
    moveTo(view, QPoint(400, 300), Qt::NoButton);

    const std::vector<Event> expected = {
        {plat::MouseLeftDown, 1, 10, 20}, {plat::MouseMove, 1, 15, 25},
        {plat::MouseRightDown, 3, 15, 25}, {plat::MouseMove, 3, 16, 26},
        {plat::MouseMove, 2, 17, 27},     {plat::MouseMove, 0, 400, 300},
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(callbackThread, QApplication::instance()->thread());
    EXPECT_TRUE(view->hasMouseTracking());
}

TEST_F(MouseTest, ShiftAndCtrlHeldAreInTheKeyState) {
    QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, QPoint(11, 21));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, QPoint(11, 21));
    QTest::mousePress(view, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(12, 22));
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(12, 22));
    QMouseEvent move(QEvent::MouseMove, QPoint(13, 23), view->mapToGlobal(QPoint(13, 23)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(view, &move);
    const std::vector<Event> expected = {
        {plat::MouseLeftDown, 1 | 4, 10, 20},
        {plat::MouseLeftDown, 1 | 8, 11, 21},
        {plat::MouseRightDown, 2 | 4 | 8, 12, 22},
        {plat::MouseMove, 1 | 4, 13, 23},
    };
    EXPECT_EQ(events, expected);
}

// The window is served during the wait (the move and the release arrive),
// and the move, coming while the press's command runs, reaches no callback.
TEST_F(MouseTest, WaitInsideThePressHandlerEndsAtTheRelease) {
    int x = -1, y = -1;
    bool calledMeanwhile = false;
    platform.setMouseCallback([&](int event, int, int, int) {
        if (event != plat::MouseLeftDown) {
            calledMeanwhile = true;
            return;
        }
        QTimer::singleShot(20, view, [this] { moveTo(view, QPoint(31, 41), Qt::LeftButton); });
        QTimer::singleShot(40, view, [this] { QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(30, 40)); });
        platform.waitLeftRelease(x, y);
    });
    // Should the release not end the wait, the end of the program does, and
    // the wait then gives no point at all.
    QTimer::singleShot(3000, view, [this] { platform.abort(); });
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_FALSE(calledMeanwhile);
}

TEST_F(MouseTest, WaitWithTheButtonUpReturnsTheLastPosition) {
    moveTo(view, QPoint(44, 55), Qt::NoButton);
    int x = -1, y = -1;
    platform.waitLeftRelease(x, y);
    EXPECT_EQ(x, 44);
    EXPECT_EQ(y, 55);
}

TEST_F(MouseTest, ProgramThreadWaitBlocksUntilTheRelease) {
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1, 2));
    std::atomic<bool> returned{false};
    int x = -1, y = -1;
    QTimer::singleShot(100, view, [&] {
        EXPECT_FALSE(returned.load());
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(70, 80));
    });
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] {
        platform.waitLeftRelease(x, y);
        returned = true;
    }));
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 80);
}

// A press handler that waits for the release, as a toolbar button does,
// starts its action only with a real release point: when the frame closes
// during the wait, the wait throws and the action never runs.
TEST_F(MouseTest, PressHandlerWaitingWhenTheFrameClosesStartsNoAction) {
    bool actionRan = false;
    bool toldOfTheEnd = false;
    platform.setMouseCallback([&](int event, int, int, int) {
        if (event != plat::MouseLeftDown) return;
        QTimer::singleShot(20, view, [this] { platform.frame()->close(); });
        int x = -1, y = -1;
        try {
            platform.waitLeftRelease(x, y);
        } catch (const plat::ProgramAborted&) {
            toldOfTheEnd = true;
            throw;  // the platform catches it around the callback
        }
        actionRan = true;
    });
    platform.frame()->show();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_TRUE(toldOfTheEnd);
    EXPECT_FALSE(actionRan);
    EXPECT_TRUE(platform.aborting());
}

TEST_F(MouseTest, AfterTheEndNoCallbackRunsAndEveryWaitThrows) {
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1, 2));  // held at the end
    events.clear();
    platform.abort();
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(3, 4));
    moveTo(view, QPoint(5, 6), Qt::LeftButton);
    EXPECT_TRUE(events.empty());

    int x = -1, y = -1;
    EXPECT_THROW(platform.waitLeftRelease(x, y), plat::ProgramAborted) << "GUI thread";
    bool threw = false;
    std::thread program([&] {
        try {
            platform.waitLeftRelease(x, y);
        } catch (const plat::ProgramAborted&) {
            threw = true;
        }
    });
    program.join();
    EXPECT_TRUE(threw) << "program thread";
    EXPECT_EQ(x, -1);
}

}  // namespace
