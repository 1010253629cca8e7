// The commands every program has: About, Using Help and Print.
#include "platform/qt_platform.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt_file_choosers.h"
#include "platform/qt_platform_parts.h"

namespace plat {

using namespace qt_parts;

namespace {

constexpr int kAboutTextLimit = 512;

const OwnText kAboutCaption{"Sobre", "About"};
const OwnText kUsingHelpCaption{"Usando a Ajuda", "Using Help"};
const OwnText kUsingHelpText{
    "Todos os comandos estão na barra de menus: clique no título de um menu, ou pressione Alt "
    "junto com a letra sublinhada, e escolha o comando.\n\n"
    "Os diálogos mostram o que cada comando pede; o comando Sobre mostra a versão do programa "
    "e os créditos.",
    "Every command is in the menu bar: click a menu title, or press Alt "
    "together with its underlined letter, then choose the command.\n\n"
    "Dialogs show what each command asks for; the About command shows "
    "the program's version and credits."};

void printImage(const QImage& picture, const std::string& pdfFile, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
    if (!pdfFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qs(pdfFile));
    } else {
        NameOnlyFileIcons icons;  // outlives the dialog
        PrintDialog dialog(&printer, owner, icons);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        qWarning("print: the printer could not be started");
        return;
    }
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), picture);
    painter.end();
}

}  // namespace

void QtPlatform::setAboutText(const std::string& text) {
    const std::string limited = qs(text).left(kAboutTextLimit).toStdString();
    std::lock_guard<std::mutex> lock(mutex_);
    aboutText_ = limited;
}

std::string QtPlatform::aboutText() {
    std::lock_guard<std::mutex> lock(mutex_);
    return aboutText_;
}

// The boxes are commands of the window thread: one asked for while another
// command runs there (its pause, its dialog, a held button) shows once that
// command has ended.
void QtPlatform::showAbout() {
    const std::string text = aboutText();
    runOnGui([&] {
        runAsCommand([this, text] {
            if (script.about) {
                script.about(text);
                return;
            }
            auto* box = new QMessageBox(QMessageBox::NoIcon, kAboutCaption.in(portuguese()), qs(text),
                                        QMessageBox::Ok, frame_);
            box->setTextFormat(Qt::PlainText);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::ApplicationModal);
            box->show();
        });
    });
}

void QtPlatform::showUsingHelp() {
    runOnGui([&] {
        runAsCommand([this] {
            const bool pt = portuguese();
            auto* box = new QMessageBox(QMessageBox::Information, kUsingHelpCaption.in(pt), kUsingHelpText.in(pt),
                                        QMessageBox::Ok, frame_);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::ApplicationModal);
            box->show();
        });
    });
}

void QtPlatform::print() {
    // The picture of this moment is printed, whatever is drawn meanwhile.
    const QImage picture = surface().snapshot();
    const std::string file = printToFile;
    if (onGuiThread()) {
        post([this, picture, file] { runAsCommand([&] { printImage(picture, file, frame_); }); });
        return;
    }
    // The caller holds the window until the printer has been chosen and the
    // page sent, or the print cancelled.
    runOnGuiAsCommand([&] { printImage(picture, file, frame_); });
}

}  // namespace plat
