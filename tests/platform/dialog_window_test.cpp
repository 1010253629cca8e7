// Dialogs shown as real widgets: run from the program thread and answered by
// clicking and typing, button callbacks that keep the dialog open, the close
// box and Escape, and the scripted path.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/gui_helpers.h"

namespace {

using guitest::child;
using guitest::ModalAnswer;
using plat::ControlKind;
using plat::Dialog;
using plat::DialogTemplate;
using plat::QtPlatform;

// The group box comes after the radios it frames and covers them.
const DialogTemplate kTemplate{
    101,
    "Choose",
    300,
    200,
    {
        {1003, ControlKind::RadioGroupStart, "&First", 20, 30, 120, 20},
        {1004, ControlKind::Radio, "&Second", 20, 55, 120, 20},
        {1010, ControlKind::GroupBox, "Mode", 10, 10, 150, 80},
        {1005, ControlKind::Edit, "", 20, 100, 150, 22},
        {1006, ControlKind::CheckBox, "&Keep", 20, 130, 120, 20},
        {1008, ControlKind::Static, "&Value:", 20, 160, 100, 20},
        {1, ControlKind::DefaultButton, "&OK", 200, 10, 80, 24},
        {2, ControlKind::PushButton, "&Cancel", 200, 40, 80, 24},
        {1007, ControlKind::PushButton, "&Fill", 200, 70, 80, 24},
    },
};

// Clicks where the user would, through the window, so that whatever lies on
// top at that point gets the click.
void clickAt(QWidget* control, QPoint local) {
    // The point is moved from the control's own coordinates into the top window's, because the
    // click goes to the window's native handle, not to the control widget.
    QWidget* top = control->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, control->mapTo(top, local));
}

// Check boxes and radios take clicks only on their box and label: near the
// left edge.
void clickBox(QWidget* control) { clickAt(control, QPoint(6, control->height() / 2)); }

// Each test gets a fresh QtPlatform, so a script or menu set by one test does not carry into the
// next.
class DialogWindowTest : public ::testing::Test {
protected:
    QtPlatform platform;
};

// runDialog is called from the program thread; the dialog must still be built on the GUI thread,
// owned by the platform's frame, and the clicks and typing must reach the Dialog's state once OK
// is pressed.
TEST_F(DialogWindowTest, ProgramThreadDialogIsAnsweredThroughItsWidgets) {
    Dialog dlg(kTemplate);
    QWidget* owner = nullptr;
    QString caption;
    QThread* shownOn = nullptr;
    // The answer receives the shown dialog widget and records how it was shown before driving it;
    // controls are found by the object name "c" followed by their template id.
    ModalAnswer answer([&](QWidget* w) {
        owner = w->parentWidget();
        caption = w->windowTitle();
        shownOn = w->thread();
        // Checking the second radio through its box must leave the first one unchecked, which the
        // checks after the run confirm.
        clickBox(child<QRadioButton>(w, "c1004"));
        auto* edit = child<QLineEdit>(w, "c1005");
        edit->setFocus();
        QTest::keyClicks(edit, "12.5");
        clickBox(child<QCheckBox>(w, "c1006"));
        auto* ok = child<QPushButton>(w, "c1");
        // OK carries id 1, the value runDialog must return.
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    int result = 0;
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] { result = platform.runDialog(dlg); }));

    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(owner, platform.frame());
    EXPECT_EQ(caption, "Choose");
    // The widget belongs to the application's main thread, not to the program thread that asked
    // for the dialog.
    EXPECT_EQ(shownOn, QApplication::instance()->thread());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_TRUE(dlg.checked(1004));
    EXPECT_FALSE(dlg.checked(1003));
    EXPECT_EQ(dlg.text(1005), "12.5");
    EXPECT_TRUE(dlg.checked(1006));
}

// State set on the Dialog before the run must be what the widgets show when they appear; the
// answer only reads them and then cancels.
TEST_F(DialogWindowTest, WidgetsStartFromTheDialogState) {
    Dialog dlg(kTemplate);
    dlg.setCaption("Axes");
    dlg.setText(1005, "3.25");
    // With 1003 cleared, neither radio of its group is checked, and the widgets must show both off
    // rather than forcing one on.
    dlg.setChecked(1003, false);  // a group may show none checked
    dlg.setChecked(1006, true);
    dlg.setEnabled(1007, false);
    struct Seen {
        QString caption, edit, label, ok;
        // Every default is the opposite of the expected value, so an answer that never ran fails
        // each check.
        bool first = true, second = true, keep = false, fillEnabled = true;
    } seen;
    ModalAnswer answer([&](QWidget* w) {
        seen.caption = w->windowTitle();
        seen.edit = child<QLineEdit>(w, "c1005")->text();
        seen.label = child<QLabel>(w, "c1008")->text();
        seen.ok = child<QPushButton>(w, "c1")->text();
        seen.first = child<QRadioButton>(w, "c1003")->isChecked();
        seen.second = child<QRadioButton>(w, "c1004")->isChecked();
        seen.keep = child<QCheckBox>(w, "c1006")->isChecked();
        seen.fillEnabled = child<QPushButton>(w, "c1007")->isEnabled();
        // Cancel carries id 2, which runDialog returns.
        QTest::mouseClick(child<QPushButton>(w, "c2"), Qt::LeftButton);
    });
    EXPECT_EQ(platform.runDialog(dlg), 2);
    EXPECT_EQ(seen.caption, "Axes");
    EXPECT_EQ(seen.edit, "3.25");
    EXPECT_EQ(seen.label, "Value:");  // a label shows no mnemonic marker
    EXPECT_EQ(seen.ok, "&OK");        // buttons keep theirs
    EXPECT_FALSE(seen.first);
    EXPECT_FALSE(seen.second);
    EXPECT_TRUE(seen.keep);
    EXPECT_FALSE(seen.fillEnabled);
}

// Clicking an already checked radio again must not uncheck it, and the other radio of its group
// stays off.
TEST_F(DialogWindowTest, ClickingACheckedRadioKeepsItChecked) {
    Dialog dlg(kTemplate);
    bool afterSecondClick = false;
    ModalAnswer answer([&](QWidget* w) {
        auto* second = child<QRadioButton>(w, "c1004");
        clickBox(second);
        clickBox(second);
        afterSecondClick = second->isChecked() && !child<QRadioButton>(w, "c1003")->isChecked();
        QTest::mouseClick(child<QPushButton>(w, "c1"), Qt::LeftButton);
    });
    EXPECT_EQ(platform.runDialog(dlg), 1);
    EXPECT_TRUE(afterSecondClick);
    EXPECT_TRUE(dlg.checked(1004));
    EXPECT_FALSE(dlg.checked(1003));
}

// Two groups of radios side by side.
const DialogTemplate kTwoGroups{
    102,
    "Groups",
    320,
    160,
    {
        {1003, ControlKind::RadioGroupStart, "&Linear", 20, 20, 100, 20},
        {1004, ControlKind::Radio, "L&og", 20, 45, 100, 20},
        {1005, ControlKind::Radio, "&Both", 20, 70, 100, 20},
        {1006, ControlKind::RadioGroupStart, "&Red", 180, 20, 100, 20},
        {1007, ControlKind::Radio, "&Blue", 180, 45, 100, 20},
        {1, ControlKind::DefaultButton, "&OK", 20, 120, 80, 24},
    },
};

// What the widgets of the radios 1003..1007 show, as "10100".
std::string radioMarks(QWidget* w) {
    // One character per radio in id order 1003 to 1007, '1' where the widget is checked.
    std::string marks;
    for (const char* name : {"c1003", "c1004", "c1005", "c1006", "c1007"})
        marks += child<QRadioButton>(w, name)->isChecked() ? '1' : '0';
    return marks;
}

// Keys and clicks on the radios, with the marks the widgets show after each
// step: one mark a group, the arrow keys move it within the group.
TEST_F(DialogWindowTest, RadiosOfAGroupAreExclusiveAndArrowKeysMoveTheMark) {
    // Only 1007 is set here; the first group starts on its first radio, as the expected "10001"
    // shows.
    Dialog dlg(kTwoGroups);
    dlg.setChecked(1007, true);
    std::vector<std::string> seen;
    ModalAnswer answer([&](QWidget* w) {
        auto* linear = child<QRadioButton>(w, "c1003");
        linear->setFocus();
        seen.push_back(radioMarks(w));
        // Each key goes to whichever widget has focus now, because the arrows move focus with the
        // mark: Down twice from 1003 reaches 1005, then Up comes back to 1004.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            seen.push_back(radioMarks(w));
        }
        // A click in the second group moves its mark from 1007 to 1006 and leaves 1004 in the
        // first group alone.
        clickBox(child<QRadioButton>(w, "c1006"));
        seen.push_back(radioMarks(w));
        // This click moves the first group's mark from 1004 to 1005, giving "00110".
        clickBox(child<QRadioButton>(w, "c1005"));
        seen.push_back(radioMarks(w));
        QTest::mouseClick(child<QPushButton>(w, "c1"), Qt::LeftButton);
    });
    EXPECT_EQ(platform.runDialog(dlg), 1);
    const std::vector<std::string> expected{
        "10001",  // as the program set them
        "01001", "00101", "01001",  // down, down, up: within the first group
        "01010",                    // a click in the second group
        "00110",
    };
    EXPECT_EQ(seen, expected);
    // The Dialog's state after OK follows the last marks the widgets showed.
    EXPECT_TRUE(dlg.checked(1005));
    EXPECT_FALSE(dlg.checked(1004));
    EXPECT_TRUE(dlg.checked(1006));
    EXPECT_FALSE(dlg.checked(1007));
}

// A button with a callback does not close the dialog: the first press changes the state from
// inside the callback and the widgets must show it while still open; the second press calls exit
// with the button's id, so runDialog returns 1007.
TEST_F(DialogWindowTest, ButtonWithCallbackKeepsTheDialogOpenUntilItExits) {
    Dialog dlg(kTemplate);
    int presses = 0;
    QThread* callbackThread = nullptr;
    dlg.setCallback(1007, [&](Dialog& d, int id) {
        callbackThread = QThread::currentThread();
        if (++presses == 1) {
            d.setText(1008, "Filled");
            d.setText(1005, "7");
            d.setChecked(1004, true);
        } else {
            d.exit(id);
        }
    });
    struct Seen {
        bool open = false, second = false, first = true;
        QString label, edit;
    } seen;
    ModalAnswer answer([&](QWidget* w) {
        auto* fill = child<QPushButton>(w, "c1007");
        QTest::mouseClick(fill, Qt::LeftButton);
        seen.open = w->isVisible();
        seen.label = child<QLabel>(w, "c1008")->text();
        seen.edit = child<QLineEdit>(w, "c1005")->text();
        seen.second = child<QRadioButton>(w, "c1004")->isChecked();
        seen.first = child<QRadioButton>(w, "c1003")->isChecked();
        QTest::mouseClick(fill, Qt::LeftButton);
    });
    int result = 0;
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] { result = platform.runDialog(dlg); }));
    EXPECT_EQ(presses, 2);
    // The callback runs on the GUI thread even though runDialog was called from the program
    // thread.
    EXPECT_EQ(callbackThread, QApplication::instance()->thread());
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.label, "Filled");
    EXPECT_EQ(seen.edit, "7");
    EXPECT_TRUE(seen.second);
    EXPECT_FALSE(seen.first);
    EXPECT_EQ(result, 1007);
    EXPECT_EQ(dlg.text(1008), "Filled");
}

// Return in the edit presses the default button, id 1, and the typed text is kept.
TEST_F(DialogWindowTest, ReturnPressesTheDefaultButtonFromAnEdit) {
    Dialog dlg(kTemplate);
    ModalAnswer answer([&](QWidget* w) {
        auto* edit = child<QLineEdit>(w, "c1005");
        edit->setFocus();
        QTest::keyClicks(edit, "42");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(platform.runDialog(dlg), 1);
    EXPECT_EQ(dlg.text(1005), "42");
}

// Both the close box and Escape end the run with 2, the Cancel id, yet the text typed before
// closing still reaches the Dialog.
TEST_F(DialogWindowTest, CloseBoxAndEscapeGiveCancelAndKeepTheValues) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> close;
    } cases[] = {
        {"close box", [](QWidget* w) { w->close(); }},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Dialog per case, so the first case's result and text cannot satisfy the second's
        // checks.
        Dialog dlg(kTemplate);
        ModalAnswer answer([&](QWidget* w) {
            auto* edit = child<QLineEdit>(w, "c1005");
            edit->setFocus();
            QTest::keyClicks(edit, "9");
            c.close(w);
        });
        EXPECT_EQ(platform.runDialog(dlg), 2);
        EXPECT_EQ(dlg.result(), 2);
        EXPECT_EQ(dlg.text(1005), "9");
    }
}

TEST_F(DialogWindowTest, ScriptPlaysTheUserAndEachRunStartsAfresh) {
    Dialog dlg(kTemplate);
    // With a script set, the script plays the user on the Dialog itself; press(1) ends the run
    // with 1.
    platform.script.dialog = [](Dialog& d) {
        d.setChecked(1004, true);
        d.press(1);
    };
    EXPECT_EQ(platform.runDialog(dlg), 1);
    EXPECT_TRUE(dlg.checked(1004));

    // A script that closes nothing: Cancel, even after an earlier OK.
    platform.script.dialog = [](Dialog& d) { d.setText(1005, "x"); };
    // The script presses nothing, so the run gives 2 although the same Dialog returned 1 before;
    // the text it set is kept.
    EXPECT_EQ(platform.runDialog(dlg), 2);
    EXPECT_EQ(dlg.text(1005), "x");
}

}  // namespace

namespace {

using guitest::child;
using guitest::ModalAnswer;

// A picture control shows the bitmap file its text names, from the current
// folder; a file that cannot be read shows nothing.
TEST(DialogWindowPicture, ShowsTheBitmapItsTextNames) {
    plat::QtPlatform platform;
    // The bitmap is written to the build folder and named by that full path in the picture
    // control's text.
    const QString file = QStringLiteral(TEST_BINARY_DIR "/dialog_picture.bmp");
    // Drawn at the control's own size, 19 by 15, with one pixel of another colour, so the shown
    // pixmap can be compared pixel for pixel with what was saved.
    QImage drawn(19, 15, QImage::Format_RGB32);
    drawn.fill(QColor(0xC0, 0xC0, 0xC0));
    drawn.setPixel(3, 4, qRgb(0x80, 0x00, 0x80));
    ASSERT_TRUE(drawn.save(file, "BMP"));
    const plat::DialogTemplate tpl{120, "Pictures", 200, 100,
                                   {{1020, plat::ControlKind::Picture, TEST_BINARY_DIR "/dialog_picture.bmp", 10, 10, 19, 15},
                                    {1021, plat::ControlKind::Picture, TEST_BINARY_DIR "/no_such.bmp", 40, 10, 19, 15},
                                    {2, plat::ControlKind::PushButton, "&Close", 100, 60, 80, 24}}};
    plat::Dialog dlg(tpl);
    QImage shown, missing;
    ModalAnswer answer([&](QWidget* w) {
        // Converted to RGB32 before comparing, since the format the file is loaded in may differ
        // from the saved image's.
        shown = child<QLabel>(w, "c1020")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // The control naming a file that does not exist must hold an empty pixmap, which gives a
        // null image.
        missing = child<QLabel>(w, "c1021")->pixmap().toImage();
        QTest::mouseClick(child<QPushButton>(w, "c2"), Qt::LeftButton);
    });
    EXPECT_EQ(platform.runDialog(dlg), 2);
    // Sizes are checked first so a mismatch stops the test before the pixel comparison.
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(shown, drawn);
    EXPECT_TRUE(missing.isNull());
}

}  // namespace
