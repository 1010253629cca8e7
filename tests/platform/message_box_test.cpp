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

class MessageBoxTest : public ::testing::Test {
protected:
    QtPlatform platform;
};

TEST_F(MessageBoxTest, ScriptAnswersOnTheCallingThread) {
    std::string text, caption;
    MsgType type = MsgType::Ok;
    QThread* answeredOn = nullptr;
    platform.script.messageBox = [&](const std::string& t, const std::string& c, MsgType m) {
        text = t;
        caption = c;
        type = m;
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
        QMessageBox::Icon icon = QMessageBox::Critical;
        QString title, text;
        qsizetype buttons = 0;
        QWidget* owner = nullptr;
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
        EXPECT_EQ(platform.messageBox("Line one\nline two", "Quelvo", c.type), c.expected);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(title, "Quelvo");
        EXPECT_EQ(text, "Line one\nline two");
        EXPECT_EQ(owner, platform.frame());
    }
}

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
