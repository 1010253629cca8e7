// Message boxes: the scripted answer, and the real box with its icon, buttons
// and the answers 1, 6 and 7.
#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/gui_helpers.h"

namespace {

using guitest::ModalAnswer;
using plat::MsgType;
using plat::QtPlatform;

// Each test gets a fresh QtPlatform, so a script set in one test does not carry over to the next.
class MessageBoxTest : public ::testing::Test {
protected:
    QtPlatform platform;
};

TEST_F(MessageBoxTest, ScriptAnswersOnTheCallingThread) {
    std::string text, caption;
    MsgType type = MsgType::Ok;
    QThread* answeredOn = nullptr;
    // The script takes the place of the real box: it records what messageBox passed and returns 7
    // with no widget, which the last check confirms by finding no modal widget open.
    platform.script.messageBox = [&](const std::string& t, const std::string& c, MsgType m) {
        text = t;
        caption = c;
        type = m;
        // Recording the thread lets the test compare it with the thread that called messageBox,
        // showing the script answers there and is not handed to the GUI thread.
        answeredOn = QThread::currentThread();
        return 7;
    };
    QThread* programThread = nullptr;
    int answer = 0;
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] {
        programThread = QThread::currentThread();
        answer = platform.messageBox("Save the points?", "Attention", MsgType::YesNo);
    }));
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(text, "Save the points?");
    EXPECT_EQ(caption, "Attention");
    EXPECT_EQ(type, MsgType::YesNo);
    EXPECT_EQ(answeredOn, programThread);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MessageBoxTest, RealBoxShowsTheKindAndReturnsTheAnswer) {
    // Each case pairs a box kind with a user action and the code it must give: Yes gives 6, No or
    // closing a Yes/No box gives 7, and Ok or closing an Ok box gives 1.
    enum Action { ClickYes, ClickNo, ClickOk, CloseBox };
    const struct {
        const char* name;
        MsgType type;
        Action action;
        int expected;
        QMessageBox::Icon icon;
        int buttons;
    } cases[] = {
        {"Yes", MsgType::YesNo, ClickYes, 6, QMessageBox::NoIcon, 2},
        {"No", MsgType::YesNo, ClickNo, 7, QMessageBox::NoIcon, 2},
        {"Yes/No closed", MsgType::YesNo, CloseBox, 7, QMessageBox::NoIcon, 2},
        {"warning", MsgType::Warning, ClickOk, 1, QMessageBox::Warning, 1},
        {"plain OK closed", MsgType::Ok, CloseBox, 1, QMessageBox::NoIcon, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The start values match no expected value (a Critical icon, zero buttons), so a box that
        // is never read fails the checks instead of passing by default.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QString title, text;
        qsizetype buttons = 0;
        QWidget* owner = nullptr;
        // The handler reads all of the box's state first, because the click or close that follows
        // answers the box.
        ModalAnswer answer([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            buttons = box->buttons().size();
            owner = box->parentWidget();
            switch (c.action) {
            case ClickYes: QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); break;
            case ClickNo: QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); break;
            case ClickOk: QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); break;
            case CloseBox: box->close(); break;
            }
        });
        // The two-line text and the caption must reach the box unchanged, and the box's parent
        // must be the platform's frame.
        EXPECT_EQ(platform.messageBox("Line one\nline two", "Quelvo", c.type), c.expected);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(title, "Quelvo");
        EXPECT_EQ(text, "Line one\nline two");
        EXPECT_EQ(owner, platform.frame());
    }
}

// With no script set, a real box opens for a call made on the program thread, and the Yes click
// must come back to that thread as 6.
TEST_F(MessageBoxTest, ProgramThreadWaitsForTheUsersAnswer) {
    ModalAnswer answer([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    int result = 0;
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] {
        result = platform.messageBox("Replace the file?", "Attention", MsgType::YesNo);
    }));
    EXPECT_EQ(result, 6);
}

}  // namespace

namespace {

// The platform's own texts follow the language the program sets: the
// question buttons, the About caption and the closing question, and the
// toolkit's translation comes and goes with Portuguese.
TEST(PlatformLanguage, OwnTextsFollowTheLanguage) {
    QtPlatform platform;
    platform.frame()->show();
    struct Seen {
        QStringList buttons;
        QString text;
    };
    // Reads a question box and answers No.
    auto readAndAnswerNo = [](Seen& seen) {
        // The handler keeps seen by reference, so seen must outlive the ModalAnswer that holds it.
        // Sorting the button texts makes the check independent of the order the buttons are laid
        // out in.
        return [&seen](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text();
            seen.buttons.sort();
            seen.text = box->text();
            box->button(QMessageBox::No)->click();
        };
    };
    auto question = [&](const char* text) {
        Seen seen;
        ModalAnswer answer(readAndAnswerNo(seen));
        // answered() confirms the handler really ran, so the No result comes from the click.
        EXPECT_EQ(platform.messageBox(text, "Atenção", MsgType::YesNo), plat::MsgNo);
        EXPECT_TRUE(answer.answered());
        return seen;
    };
    // The default is English: the buttons show the toolkit's own texts with their accelerator
    // marks.
    EXPECT_FALSE(platform.portuguese());
    EXPECT_EQ(question("?").buttons, (QStringList{"&No", "&Yes"}));

    // Switching to Portuguese also installs the toolkit's translation, which is checked through
    // strings of two other dialogs.
    platform.setLanguage(true);
    EXPECT_TRUE(platform.portuguese());
    EXPECT_TRUE(platform.toolkitTranslated());
    EXPECT_EQ(question("?").buttons, (QStringList{QString::fromUtf8("&Não"), "&Sim"}));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Procurar em:");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Imprimir");

    // The closing question of a default end.
    platform.setEndHandler([](int) {});
    Seen closing;
    {
        // The ModalAnswer goes out of scope before the checks, so the closing question has been
        // read by then.
        ModalAnswer answer(readAndAnswerNo(closing));
        guitest::runAsProgram(platform, [&] {
            try {
                platform.exitProgram(0);
            } catch (const plat::ProgramAborted&) {
            }
        });
    }
    EXPECT_EQ(closing.text, QString::fromUtf8("Programa terminado. Fechar a janela?"));
    EXPECT_EQ(closing.buttons, (QStringList{QString::fromUtf8("&Não"), "&Sim"}));

    // Switching back removes the toolkit translation, so toolkit strings and the button texts
    // return to English.
    platform.setLanguage(false);
    EXPECT_FALSE(platform.toolkitTranslated());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    EXPECT_EQ(question("?").buttons, (QStringList{"&No", "&Yes"}));
    // Closes the frame shown at the start, so no top-level window is left behind.
    platform.frame()->close();
}

}  // namespace
