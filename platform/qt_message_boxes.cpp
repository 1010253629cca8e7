// Message boxes and the programs' dialogs.
#include "platform/qt_platform.h"

#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <algorithm>

#include "platform/qt_platform_parts.h"
#include "platform/qt_dialog_window.h"

namespace plat {

using namespace qt_parts;

namespace {

// A message box wraps text wider than about half the screen; the programs'
// texts break their lines themselves. The label is made wide enough for its
// longest line, within the screen.
void keepLinesWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    const int room = screenGeometry().width() - 160;
    label->setMinimumWidth(std::min(widest + 2, std::max(room, 200)));
}

// What a box answers when nobody can: its No, or its only button.
int closedAnswer(MsgType type) { return type == MsgType::YesNo ? MsgNo : MsgOk; }

}  // namespace

int QtPlatform::showMessageBox(const std::string& text, const std::string& caption, MsgType type) {
    QMessageBox box(frame_);
    box.setWindowTitle(qs(caption));
    box.setText(qs(text));
    box.setTextFormat(Qt::PlainText);
    keepLinesWhole(box);
    if (type == MsgType::YesNo) {
        box.setIcon(QMessageBox::NoIcon);
        addYesNo(box, portuguese());
        box.exec();
        return box.clickedButton() == box.button(QMessageBox::Yes) ? MsgYes : MsgNo;
    }
    box.setIcon(type == MsgType::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return MsgOk;
}

bool QtPlatform::ended() {
    if (!aborting()) return false;
    if (!onGuiThread()) throw ProgramAborted();
    return true;
}

int QtPlatform::messageBox(const std::string& text, const std::string& caption, MsgType type) {
    if (ended()) return closedAnswer(type);
    if (script.messageBox) return script.messageBox(text, caption, type);
    int result = MsgOk;
    runOnGuiAsCommand([&] { result = showMessageBox(text, caption, type); });
    // A box closed by the end of the program gave no answer.
    return ended() ? closedAnswer(type) : result;
}

int QtPlatform::runDialog(Dialog& dlg) {
    dlg.resetRun();
    if (ended()) return 2;
    if (script.dialog) {
        script.dialog(dlg);
        return dlg.exitRequested() ? dlg.result() : 2;
    }
    int result = 2;
    runOnGuiAsCommand([&] { result = runDialogWindow(dlg, frame_); });
    return ended() ? 2 : result;
}

}  // namespace plat
