// The hand-over between the program thread and the GUI thread, sleeping on
// either thread, and the ways the program ends.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdio>
#include <functional>
#include <optional>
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
    // until the abort wakes the caller. The abort is made only once the
    // program thread sleeps in its wait: the platform's lock, held from the
    // hook until the wait releases it, orders the two.
    std::mutex m;
    std::condition_variable cv;
    int waits = 0;
    platform.onHandOverWait = [&] {
        std::lock_guard<std::mutex> lock(m);
        ++waits;
        cv.notify_all();
    };
    std::atomic<bool> threw{false};
    std::thread program([&] {
        try {
            platform.menuCount();
        } catch (const ProgramAborted&) {
            threw = true;
        }
    });
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return waits > 0; });
    }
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

// --- After the end, nothing acts on an answer nobody gave ---------------------

const plat::DialogTemplate kAskTemplate{
    101,
    "Ask",
    200,
    100,
    {
        {1001, plat::ControlKind::Edit, "", 10, 10, 100, 22},
        {1, plat::ControlKind::DefaultButton, "&OK", 120, 10, 60, 24},
        {2, plat::ControlKind::PushButton, "&Cancel", 120, 40, 60, 24},
    },
};

// Each way of asking, with the answer the close box gives.
struct Asking {
    const char* name;
    std::function<int(QtPlatform&)> ask;  // the answer as a number
    int closed;
};

const Asking kAskings[] = {
    {"dialog", [](QtPlatform& p) { plat::Dialog d(kAskTemplate); return p.runDialog(d); }, 2},
    {"yes/no box", [](QtPlatform& p) { return p.messageBox("Replace?", "Q", plat::MsgType::YesNo); },
     plat::MsgNo},
    {"warning box", [](QtPlatform& p) { return p.messageBox("Careful", "W", plat::MsgType::Warning); },
     plat::MsgOk},
    {"file dialog",
     [](QtPlatform& p) {
         plat::FileDialogSpec spec;
         spec.title = "Open";
         return p.openFileDialog(spec).has_value() ? 1 : 0;
     },
     0},
};

// Presses what a user would press to accept: OK, Yes, or the file name
// field's Return with a name typed.
void acceptWhatIsShown(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QTest::mouseClick(yes ? yes : box->button(QMessageBox::Ok), Qt::LeftButton);
    } else if (auto* ok = w->findChild<QAbstractButton*>(QStringLiteral("c1"))) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(QStringLiteral("/etc/hostname"));
        QTest::keyClick(name, Qt::Key_Return);
    }
}

TEST(AfterTheEnd, GuiThreadQuestionsGetTheCloseBoxAnswerWithoutShowing) {
    for (const Asking& a : kAskings) {
        SCOPED_TRACE(a.name);
        QtPlatform platform;
        // Scripts that would accept, and a watcher that would accept any
        // window that shows: neither may be asked.
        bool scriptAsked = false;
        platform.script.messageBox = [&](const std::string&, const std::string&, plat::MsgType) {
            scriptAsked = true;
            return int(plat::MsgYes);
        };
        platform.script.dialog = [&](plat::Dialog& d) {
            scriptAsked = true;
            d.press(1);
        };
        platform.script.fileDialog = [&](const plat::FileDialogSpec&, bool) -> std::optional<std::string> {
            scriptAsked = true;
            return "x";
        };
        platform.abort();
        EXPECT_EQ(a.ask(platform), a.closed);
        EXPECT_FALSE(scriptAsked);

        platform.script = plat::Script{};
        ModalAnswer watcher(acceptWhatIsShown);
        EXPECT_EQ(a.ask(platform), a.closed);
        guitest::spinFor(30);
        EXPECT_FALSE(watcher.answered()) << "nothing was shown";
    }
}

// The frame closes while the question is open: the question closes as its
// close box would. Should it stay open, the user accepts it after the end,
// which must not count either.
TEST(AfterTheEnd, QuestionOpenWhenTheFrameClosesGetsTheCloseBoxAnswer) {
    for (const Asking& a : kAskings) {
        SCOPED_TRACE(a.name);
        QtPlatform platform;
        platform.frame()->show();
        ModalAnswer closeFrame([&](QWidget* w) {
            platform.frame()->close();
            QPointer<QWidget> question(w);
            QTimer::singleShot(0, [question] {
                if (question && question->isVisible()) acceptWhatIsShown(question);
            });
        });
        EXPECT_EQ(a.ask(platform), a.closed);
        EXPECT_TRUE(closeFrame.answered());
        EXPECT_TRUE(platform.aborting());
    }
}

TEST(AfterTheEnd, ProgramThreadQuestionsEndTheMainRoutine) {
    for (const Asking& a : kAskings) {
        SCOPED_TRACE(a.name);
        QtPlatform platform;
        platform.abort();
        bool threw = false;
        std::thread program([&] {
            try {
                a.ask(platform);
            } catch (const ProgramAborted&) {
                threw = true;
            }
        });
        program.join();
        EXPECT_TRUE(threw);
    }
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
