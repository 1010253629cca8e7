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

#include <QMenuBar>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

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

// A main routine of the GUI thread: ends with 5 when it ran there with the
// frame shown and the program went on after it returned, until a menu
// command ended it; 6 otherwise. With `fail` it throws instead.
void runOnTheWindowThread(bool fail) {
    QThread* gui = QThread::currentThread();
    bool onGui = false;
    bool shown = false;
    bool returned = false;
    ProgramHooks hooks;
    hooks.initialSettings = [&](Platform& p) {
        p.appendMenuItem(1, "&File", nullptr);
        p.appendMenuItem(1, "&Exit", [&](bool) {
            p.setExitMode(ExitMode::Quiet);
            p.exitProgram(onGui && shown && returned ? 5 : 6);
        });
        return true;
    };
    hooks.windowMain = [&](Platform& p) {
        onGui = QThread::currentThread() == gui;
        shown = static_cast<QtPlatform&>(p).frame()->isVisible();
        p.setExitMode(ExitMode::Quiet);
        p.sleepMs(20);
        if (fail) throw std::runtime_error("broken");
        // Picked once the routine has returned.
        QTimer::singleShot(0, [&p] {
            try {
                p.triggerMenuItem(1, 1);
            } catch (const plat::ProgramAborted&) {
                // The exit ends the program, as a click on it does.
            }
        });
        returned = true;
    };
    runAndLeave(hooks, 100);
}

TEST_F(RunnerDeathTest, AMainRoutineOnTheGuiThreadLeavesTheProgramRunning) {
    EXPECT_EXIT(runOnTheWindowThread(false), ::testing::ExitedWithCode(105), "");
    EXPECT_EXIT(runOnTheWindowThread(true), ::testing::ExitedWithCode(101), "program failed: broken");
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

// --- Ending never loses a file ------------------------------------------------

// The program thread's journal: lines that stay in the stream's buffer until
// the stream is closed. Paths are fixed, so that the child process that runs
// the program and the test that checks its file agree on them.
std::string journalText() {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

std::string testFile(const std::string& name) { return std::string(TEST_BINARY_DIR) + "/runner_" + name; }

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Opens the journal and writes it without a flush. Leaves with 98 when any of
// it reached the disk already: then only a closed stream completes the file.
void writeJournal(std::ofstream& out, const std::string& path) {
    out.open(path);
    out << journalText();
    if (std::filesystem::file_size(path) != 0) std::_Exit(98);
}

void removeFiles(std::initializer_list<std::string> paths) {
    for (const std::string& p : paths) std::filesystem::remove(p);
}

TEST_F(RunnerDeathTest, QuietEndFromTheProgramThreadClosesItsFiles) {
    const std::string journal = testFile("quiet_journal.txt");
    removeFiles({journal});
    EXPECT_EXIT(
        {
            ProgramHooks hooks;
            hooks.main = [&](Platform& p) {
                std::ofstream out;
                writeJournal(out, journal);
                p.setExitMode(ExitMode::Quiet);
                p.exitProgram(6);
            };
            runAndLeave(hooks, 100);
        },
        ::testing::ExitedWithCode(106), "");
    EXPECT_EQ(readAll(journal), journalText());
}

// The user ends the program from a menu while the program thread idles with
// its file open, and answers Yes to the closing question.
void exitFromTheMenu(const std::string& journal) {
    std::atomic<bool> ready{false};
    ProgramHooks hooks;
    hooks.initialSettings = [](Platform& p) {
        p.appendMenuItem(1, "&File", nullptr);
        p.appendMenuItem(1, "&Exit", [&p](bool) {
            p.setExitMode(ExitMode::Default);
            p.exitProgram(7);
        });
        return true;
    };
    hooks.main = [&](Platform& p) {
        std::ofstream out;
        writeJournal(out, journal);
        ready = true;
        for (;;) p.sleepMs(500);
    };
    guitest::ModalAnswer yes([](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTimer click;
    QObject::connect(&click, &QTimer::timeout, [&] {
        if (!ready) return;
        click.stop();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* frame = qobject_cast<QMainWindow*>(w))
                frame->menuBar()->actions().first()->menu()->actions().first()->trigger();
        }
    });
    click.start(10);
    runAndLeave(hooks, 100);
}

TEST_F(RunnerDeathTest, EndChosenFromAMenuClosesTheProgramThreadsFiles) {
    const std::string journal = testFile("menu_journal.txt");
    removeFiles({journal});
    EXPECT_EXIT(exitFromTheMenu(journal), ::testing::ExitedWithCode(107), "");
    EXPECT_EQ(readAll(journal), journalText());
}

// The program thread waits for a started program that would run for a
// minute; the frame is closed as soon as that program has started.
void closeWhileAStartedProgramRuns(const std::string& journal, const std::string& pidFile) {
    ProgramHooks hooks;
    hooks.main = [&](Platform& p) {
        std::ofstream out;
        writeJournal(out, journal);
        const std::string script = "echo $$ > '" + pidFile + ".part'; mv '" + pidFile + ".part' '" +
                                   pidFile + "'; exec sleep 60";
        p.startAndWait("/bin/sh", {"-c", script});
        std::_Exit(97);  // the wait must not end with the started program
    };
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (!std::filesystem::exists(pidFile)) return;
        close.stop();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(w)) w->close();
        }
    });
    close.start(10);
    runAndLeave(hooks, 100);
}

TEST_F(RunnerDeathTest, ClosingTheFrameStopsTheWaitForAStartedProgram) {
    const std::string journal = testFile("wait_journal.txt");
    const std::string pidFile = testFile("wait_pid");
    removeFiles({journal, pidFile});
    EXPECT_EXIT(closeWhileAStartedProgramRuns(journal, pidFile), ::testing::ExitedWithCode(100), "");
    EXPECT_EQ(readAll(journal), journalText());
    // The started program was left running: the wait ended without it.
    const pid_t pid = pid_t(std::atoi(readAll(pidFile).c_str()));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0);
    ::kill(pid, SIGKILL);
}

}  // namespace
