// The hand-over between the program thread and the GUI thread, sleeping on
// either thread, and the ways the program ends.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>

#include "tests/platform/gui_helpers.h"

namespace {

using guitest::ModalAnswer;
using plat::ExitMode;
using plat::ProgramAborted;
using plat::QtPlatform;

class ThreadsTest : public ::testing::Test {
protected:
    QtPlatform platform;
};

TEST_F(ThreadsTest, HandOverRunsOnTheGuiThreadAndPassesErrorsBack) {
    QThread* ranOn = nullptr;
    bool caught = false;
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] {
        platform.runOnGui([&] { ranOn = QThread::currentThread(); });
        try {
            platform.runOnGui([] { throw std::runtime_error("bad"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    }));
    EXPECT_EQ(ranOn, QApplication::instance()->thread());
    EXPECT_TRUE(caught);
}

TEST_F(ThreadsTest, AfterTheAbortProgramThreadCallsThrowWithoutRunning) {
    platform.abort();
    bool ran = false;
    bool threw = false;
    std::thread program([&] {
        try {
            platform.runOnGui([&] { ran = true; });
        } catch (const ProgramAborted&) {
            threw = true;
        }
    });
    program.join();  // must not need the event loop
    EXPECT_TRUE(threw);
    EXPECT_FALSE(ran);
    // The GUI thread itself is still served.
    platform.runOnGui([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(ThreadsTest, AbortWakesAProgramThreadWaitingForTheGui) {
    // The GUI thread does not serve events, so the hand-over stays pending
    // until the abort wakes the caller.
    std::atomic<bool> threw{false};
    std::thread program([&] {
        try {
            platform.menuCount();
        } catch (const ProgramAborted&) {
            threw = true;
        }
    });
    QThread::msleep(50);
    platform.abort();
    program.join();
    EXPECT_TRUE(threw);
    guitest::spinFor(20);  // the cancelled hand-over is dropped
}

TEST_F(ThreadsTest, ProgramThreadSleepEndsAtOnceOnAbort) {
    std::atomic<bool> threw{false};
    QElapsedTimer clock;
    clock.start();
    std::thread program([&] {
        try {
            platform.sleepMs(10000);
        } catch (const ProgramAborted&) {
            threw = true;
        }
    });
    QThread::msleep(50);
    platform.abort();
    program.join();
    EXPECT_TRUE(threw);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(ThreadsTest, ProgramThreadSleepLastsItsTime) {
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] { platform.sleepMs(120); }));
    EXPECT_GE(clock.elapsed(), 120);
}

TEST_F(ThreadsTest, GuiThreadSleepKeepsServingHandOvers) {
    std::atomic<bool> served{false};
    std::thread program([&] {
        platform.runOnGui([] {});
        served = true;
    });
    QElapsedTimer clock;
    clock.start();
    platform.sleepMs(150);
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_TRUE(served.load());
    program.join();
}

TEST_F(ThreadsTest, ClosingTheFrameEndsTheProgramWithCodeZero) {
    int endedWith = -1;
    platform.setEndHandler([&](int code) { endedWith = code; });
    platform.frame()->show();
    std::atomic<bool> threw{false};
    std::thread program([&] {
        try {
            for (;;) platform.sleepMs(500);  // an idle loop
        } catch (const ProgramAborted&) {
            threw = true;
        }
    });
    platform.frame()->close();
    program.join();
    EXPECT_TRUE(threw);
    EXPECT_EQ(endedWith, 0);
    EXPECT_TRUE(platform.aborting());
}

TEST_F(ThreadsTest, DefaultEndAnsweredNoKeepsTheFrameAndItsCloseGivesTheCode) {
    int endedWith = -1;
    platform.setEndHandler([&](int code) { endedWith = code; });
    platform.frame()->show();
    QString text, title;
    ModalAnswer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    bool threw = false;
    guitest::runAsProgram(platform, [&] {
        try {
            platform.exitProgram(4);
        } catch (const ProgramAborted&) {
            threw = true;
        }
    });
    EXPECT_TRUE(threw);
    EXPECT_EQ(text, "Program finished. Exit the window?");
    EXPECT_EQ(title, QCoreApplication::applicationName());
    EXPECT_TRUE(platform.frame()->isVisible());
    EXPECT_EQ(endedWith, -1);
    platform.frame()->close();
    EXPECT_EQ(endedWith, 4);
}

class EndDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(EndDeathTest, QuietEndLeavesAtOnceWithTheCodeAndFlushedOutput) {
    EXPECT_EXIT(
        {
            QtPlatform platform;
            // Fully buffered: only an explicit flush gets the text out.
            static char buffer[4096];
            std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            std::fputs("last words", stderr);
            platform.setExitMode(ExitMode::Quiet);
            platform.exitProgram(3);
        },
        ::testing::ExitedWithCode(3), "last words");
}

TEST_F(EndDeathTest, QuietEndFromTheProgramThread) {
    EXPECT_EXIT(
        {
            QtPlatform platform;
            platform.setExitMode(ExitMode::Quiet);
            std::thread program([&] { platform.exitProgram(9); });
            guitest::spinFor(5000);
            program.join();
        },
        ::testing::ExitedWithCode(9), "");
}

TEST_F(EndDeathTest, DefaultEndAnsweredYesLeavesWithTheCode) {
    EXPECT_EXIT(
        {
            QtPlatform platform;
            ModalAnswer answer([](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box) QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            });
            platform.exitProgram(5);
        },
        ::testing::ExitedWithCode(5), "");
}

}  // namespace
