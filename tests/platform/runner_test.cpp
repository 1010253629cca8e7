// The runner end to end, each run in a child process: start-up on the two
// threads and the ways a run ends, seen as the process's exit code and the
// files the program leaves.
#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "tests/platform/gui_helpers.h"

namespace {

using plat::ExitMode;
using plat::Platform;
using plat::ProgramHooks;
using plat::QtPlatform;

QApplication& app() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

// Leaves the child with the runner's answer shifted: every end goes back
// through the runner, and a run cut short inside it (an exit with the bare
// code) is told apart.
[[noreturn]] void runAndLeave(const ProgramHooks& hooks, int shift) {
    std::_Exit(plat::runProgramWith(app(), hooks) + shift);
}

// Closes the frame once the event loop runs.
void closeFrameSoon() {
    QTimer::singleShot(200, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(w)) w->close();
        }
    });
}

class RunnerDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Ends with 3 when every hook ran on the thread it belongs to, 4 otherwise.
void runAndCheckThreads() {
    QThread* gui = QThread::currentThread();
    std::atomic<bool> settingsOnGui{false};
    std::atomic<bool> mainElsewhere{false};
    std::atomic<bool> callbackOnGui{false};
    ProgramHooks hooks;
    hooks.initialSettings = [&](Platform& p) {
        settingsOnGui = QThread::currentThread() == gui;
        p.appendMenuItem(1, "&File", nullptr);
        p.appendMenuItem(1, "&Go", [&](bool) { callbackOnGui = QThread::currentThread() == gui; });
        return true;
    };
    hooks.main = [&](Platform& p) {
        mainElsewhere = QThread::currentThread() != gui;
        p.triggerMenuItem(1, 1);
        p.setExitMode(ExitMode::Quiet);
        p.exitProgram(settingsOnGui && mainElsewhere && callbackOnGui ? 3 : 4);
    };
    runAndLeave(hooks, 100);
}

TEST_F(RunnerDeathTest, MenusAreBuiltOnTheGuiThreadAndTheMainRoutineRunsOnItsOwn) {
    EXPECT_EXIT(runAndCheckThreads(), ::testing::ExitedWithCode(103), "");
}

TEST_F(RunnerDeathTest, MainReturningInQuietModeEndsWithZero) {
    EXPECT_EXIT(
        {
            ProgramHooks hooks;
            hooks.main = [](Platform& p) { p.setExitMode(ExitMode::Quiet); };
            runAndLeave(hooks, 100);
        },
        ::testing::ExitedWithCode(100), "");
}

TEST_F(RunnerDeathTest, MainReturningAsksAndNoKeepsTheFrameUntilClosed) {
    EXPECT_EXIT(
        {
            guitest::ModalAnswer answer([](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box) return;
                QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                closeFrameSoon();
            });
            ProgramHooks hooks;
            hooks.main = [](Platform&) {};
            runAndLeave(hooks, 40);  // the frame's close ends with 0
        },
        ::testing::ExitedWithCode(40), "");
}

TEST_F(RunnerDeathTest, ClosingTheFrameStopsAnIdleMainRoutine) {
    EXPECT_EXIT(
        {
            std::atomic<bool> unwound{false};
            struct Flag {
                std::atomic<bool>& f;
                ~Flag() { f = true; }
            };
            ProgramHooks hooks;
            hooks.main = [&](Platform& p) {
                Flag flag{unwound};
                for (;;) p.sleepMs(500);
            };
            closeFrameSoon();
            const int code = plat::runProgramWith(app(), hooks);
            std::_Exit(unwound ? code + 20 : 99);
        },
        ::testing::ExitedWithCode(20), "");
}

}  // namespace
