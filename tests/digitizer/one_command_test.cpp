// One command at a time, through the real mouse and menu paths: a menu item
// picked with the keys while a toolbar button is held runs once the press
// and its action have ended, and a move with the button still held starts
// nothing inside the press.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "tests/digitizer/fixture.h"
#include "tests/digitizer/queued_input.h"
#include "tests/digitizer/menu_positions.h"

namespace {

using namespace quelvo_test;

using namespace quelvo_test::menu;

class OneCommand : public QuelvoFixture {
protected:
    // The start-up done, the frame shown and active for the keys, and each
    // step and the About box recording itself.
    quelvo::Quelvo& begin() {
        auto& q = start();
        for (int k = 1; k <= 7; ++k)
            q.plugins.steps[k] = [this, k] { ran.push_back("step " + std::to_string(k)); };
        platform().script.about = [this](const std::string&) { ran.push_back("about"); };
        QMainWindow* frame = platform().frame();
        frame->show();
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        return q;
    }

    QAction* itemAction(int menu, int item) {
        QMenu* m = platform().frame()->menuBar()->actions().at(menu - 1)->menu();
        return m->actions().at(item - 1);
    }

    // Holds the left button on toolbar button `k`; once the press waits for
    // its release, picks a menu item with the keys (Alt+menu, item); once
    // the item has been picked, `afterPick` runs.
    void holdAndPick(quelvo::Quelvo& q, int k, Qt::Key menuKey, const char* menuText, Qt::Key itemKey,
                     const char* itemText, QAction* picked, const std::function<void()>& afterPick) {
        QWidget* v = view();
        ASSERT_NE(v, nullptr);
        QWindow* window = platform().frame()->windowHandle();
        QObject::connect(picked, &QAction::triggered, v, [afterPick] { QTimer::singleShot(0, afterPick); });
        QTimer::singleShot(0, v, [=] {
            queueKey(window, menuKey, Qt::AltModifier, menuText);
            queueKey(window, itemKey, Qt::NoModifier, itemText);
        });
        // Should the keys never arrive, the button is let go all the same,
        // so that the test fails instead of waiting for ever.
        QTimer::singleShot(10000, v, [this, v, &q, k] { release(v, q, k); });
        QTest::mousePress(v, Qt::LeftButton, {}, buttonCentre(q, k));
    }

    QPoint buttonCentre(const quelvo::Quelvo& q, int k) const { return QPoint(q.toolbar.buttonX(k) + 10, 15); }

    void release(QWidget* v, const quelvo::Quelvo& q, int k) {
        QTest::mouseRelease(v, Qt::LeftButton, {}, buttonCentre(q, k));
    }

    std::vector<std::string> ran;
};

// Help > About picked with the keys while button 2 is held: the About box
// shows after the press has ended and button 2's action has run.
TEST_F(OneCommand, AboutPickedDuringAHeldButtonShowsAfterItsAction) {
    auto& q = begin();
    ran.clear();
    QWidget* v = view();
    holdAndPick(q, 2, Qt::Key_H, "h", Qt::Key_A, "a", itemAction(kHelpMenu, kAboutItem),
                [this, v, &q] { release(v, q, 2); });
    EXPECT_EQ(ran, (std::vector<std::string>{"step 2", "about"}));
    EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
    for (int m = 1; m <= 3; ++m)
        EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << m;
}

// File > Undo picked with the keys while button 2 is held, then a move with
// the button still held, then the release on button 2: button 2's action
// runs once, then the undo, once; the move started no second press.
TEST_F(OneCommand, UndoPickedDuringAHeldButtonRunsOnceAfterItsAction) {
    auto& q = begin();
    ran.clear();
    QWidget* v = view();
    holdAndPick(q, 2, Qt::Key_F, "f", Qt::Key_U, "u", itemAction(kFileMenu, kUndoItem), [this, v, &q] {
        const QPoint at = buttonCentre(q, 2);
        QTimer::singleShot(0, v, [v, at] {
            QMouseEvent move(QEvent::MouseMove, at, v->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(v, &move);
        });
        QTimer::singleShot(0, v, [this, v, &q] { release(v, q, 2); });
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"step 2", "step 4"}));
    EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
    EXPECT_EQ(q.flags.actionCode, quelvo::kNoAction);
}

}  // namespace
