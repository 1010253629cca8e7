// The window thread runs one command at a time, also when the command waits
// while the window is served: a box that the program thread asks for, a menu
// item picked and a mouse event that come during a pause wait for the
// running command to end, or, for the mouse, are dropped.
#include <QAbstractButton>
#include <QMessageBox>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/gui_helpers.h"

namespace {

using plat::MsgType;
using plat::QtPlatform;

// Inside a command that pauses on the window thread, the program thread
// asks for a message box: the box shows once the command has ended.
TEST(OneCommandAtATime, ABoxTheProgramThreadAsksForWaitsForTheRunningCommand) {
    QtPlatform platform;
    std::vector<std::string> seen;  // the GUI thread's
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.push_back("box");
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    std::atomic<bool> waiting{false};
    std::atomic<bool> answered{false};
    platform.onHandOverWait = [&] { waiting = true; };
    std::thread program;
    platform.runAsCommand([&] {
        seen.push_back("command begins");
        program = std::thread([&] {
            platform.messageBox("Saved.", "Attention", MsgType::Ok);
            answered = true;
        });
        // Served until the program thread waits for its box, then once more.
        while (!waiting)
            platform.sleepMs(5);
        platform.sleepMs(20);
        seen.push_back("command ends");
    });
    EXPECT_TRUE(guitest::spinUntil([&] { return answered.load(); }));
    program.join();
    platform.onHandOverWait = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"command begins", "command ends", "box"}));
}

// A menu item picked during a command's pause runs after it, once; a
// greyed item picked meanwhile does not run; a mouse event meanwhile is
// dropped.
TEST(OneCommandAtATime, MenuPicksDuringAPauseRunAfterTheCommandAndMouseEventsAreDropped) {
    QtPlatform platform;
    std::vector<std::string> ran;
    platform.appendMenuItem(1, "&File", nullptr);
    platform.appendMenuItem(1, "&First", [&](bool) { ran.push_back("first"); });
    platform.appendMenuItem(1, "&Second", [&](bool) { ran.push_back("second"); });
    platform.setMouseCallback([&](int, int, int, int) { ran.push_back("mouse"); });
    platform.runAsCommand([&] {
        ran.push_back("command begins");
        platform.triggerMenuItem(1, 2);
        platform.triggerMenuItem(1, 1);
        platform.triggerMenuItem(1, 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(platform.view(), &move);
        // The first item is greyed before its turn comes.
        platform.setMenuItemEnabled(1, 1, false);
        ran.push_back("command ends");
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"command begins", "command ends", "second", "second"}));
    platform.setMenuItemEnabled(1, 1, true);
    ran.clear();
    platform.triggerMenuItem(1, 1);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

}  // namespace
