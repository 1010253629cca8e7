// The end of the program: the exit modes, the close box and child programs.
#include "platform/qt_platform.h"

#include <QDialog>
#include <QEventLoop>
#include <QMainWindow>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/qt_platform_parts.h"
#include "platform/qt_text_viewer.h"
#include "platform/runtime.h"

namespace plat {

using namespace qt_parts;

namespace {

// Ends a process whose platform has no runner to hand the end to (see
// QtPlatform::setEndHandler): no program thread of the platform's own is
// left to unwind.
[[noreturn]] void endProcess(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

const OwnText kExitQuestion{"Programa terminado. Fechar a janela?", "Program finished. Exit the window?"};

}  // namespace

void QtPlatform::setExitMode(ExitMode mode) { exitMode_ = mode; }

void QtPlatform::endProgram(int code) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        exitCode_ = code;
    }
    if (!endHandler_) endProcess(code);
    if (onGuiThread()) {
        closeFrame();
        return;
    }
    abort();  // the caller's own waits end at once
    post([this] { closeFrame(); });
}

void QtPlatform::askToEnd(int code) {
    QString caption = QCoreApplication::applicationName();
    if (caption.isEmpty()) caption = frame_->windowTitle();
    QMessageBox box(QMessageBox::NoIcon, caption, kExitQuestion.in(portuguese()), QMessageBox::NoButton, frame_);
    addYesNo(box, portuguese());
    box.exec();
    if (aborting()) return;  // the frame was closed meanwhile
    if (box.clickedButton() == box.button(QMessageBox::Yes)) {
        endProgram(code);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    exitCode_ = code;  // the frame stays; closing it ends with this code
}

void QtPlatform::exitProgram(int code) {
    if (exitMode_ == ExitMode::Quiet) {
        endProgram(code);
    } else if (onGuiThread()) {
        askToEnd(code);
    } else {
        runOnGui([&] { askToEnd(code); });
    }
    // Nothing after the call runs: the caller unwinds, on either thread.
    throw ProgramAborted();
}

void QtPlatform::closeFrame() {
    if (closed_) return;
    closed_ = true;
    frame_->hide();
    textViewers_->closeAll();
    abort();
    // Open dialogs and boxes close as their close box would; their callers
    // then see the end and answer for them.
    for (QDialog* dialog : frame_->findChildren<QDialog*>()) {
        if (dialog->isVisible()) dialog->reject();
    }
    if (endHandler_) endHandler_(exitCode());
}

void QtPlatform::frameClosed() { closeFrame(); }

int QtPlatform::startAndWait(const std::string& program, const std::vector<std::string>& args) {
    if (aborting()) throw ProgramAborted();
    const bool gui = onGuiThread();
    const int result = runProgramAndWait(program, args, [this, gui] {
        // On the GUI thread the window keeps being painted meanwhile.
        if (gui) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return aborting();
    });
    if (result == kStoppedWaiting) throw ProgramAborted();
    return result;
}

}  // namespace plat
