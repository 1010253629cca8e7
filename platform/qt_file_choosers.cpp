// Choosing a file without waiting on one.
#include "platform/qt_file_choosers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QStyle>

namespace plat::qt_parts {

NameOnlyFileIcons::NameOnlyFileIcons() {
    // Qt's widget provider gives the style's icons for the kinds; it reads
    // no file for them. Taken once here, they are only read afterwards.
    const QFileIconProvider style;
    computer_ = style.icon(Computer);
    desktop_ = style.icon(Desktop);
    trashcan_ = style.icon(Trashcan);
    network_ = style.icon(Network);
    drive_ = style.icon(Drive);
    folder_ = style.icon(Folder);
    file_ = style.icon(File);
    folderLink_ = QApplication::style()->standardIcon(QStyle::SP_DirLinkIcon);
    fileLink_ = QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon);
}

QIcon NameOnlyFileIcons::icon(IconType type) const {
    switch (type) {
    case Computer: return computer_;
    case Desktop: return desktop_;
    case Trashcan: return trashcan_;
    case Network: return network_;
    case Drive: return drive_;
    case Folder: return folder_;
    case File: break;
    }
    return file_;
}

// QFileInfo answers these from the entry's status, which the model has
// already taken when it listed the folder; nothing is opened.
QIcon NameOnlyFileIcons::icon(const QFileInfo& info) const {
    if (info.isRoot()) return drive_;
    if (info.isDir()) return info.isSymLink() ? folderLink_ : folder_;
    return info.isSymLink() ? fileLink_ : file_;
}

QString NameOnlyFileIcons::type(const QFileInfo& info) const {
    if (info.isRoot()) return QGuiApplication::translate("QAbstractFileIconProvider", "Drive");
    if (info.isFile()) {
        // The MIME database's answer from the name's patterns alone.
        const QList<QMimeType> byName = QMimeDatabase().mimeTypesForFileName(info.fileName());
        if (byName.isEmpty()) return QGuiApplication::translate("QAbstractFileIconProvider", "File");
        const QMimeType& mime = byName.first();
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    if (info.isDir()) return QGuiApplication::translate("QAbstractFileIconProvider", "Folder");
    if (info.isSymLink()) return QGuiApplication::translate("QAbstractFileIconProvider", "Shortcut");
    return QGuiApplication::translate("QAbstractFileIconProvider", "Unknown");  // FIFO, device, socket
}

void listFilesByName(QObject* root, NameOnlyFileIcons& icons) {
    if (auto* dialog = qobject_cast<QFileDialog*>(root)) {
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setIconProvider(&icons);  // its list, completer and side bar
    }
    for (QFileSystemModel* model : root->findChildren<QFileSystemModel*>()) model->setIconProvider(&icons);
}

namespace {

// In place of Qt's "..." handler, which opens a file dialog that cannot be
// reached before it looks at the typed name: the same question, asked by a
// dialog that lists by name. Empty when nothing was chosen.
QString askPrintFile(QWidget* parent, const QString& typed) {
    // A relative name is taken from the home folder, as the print dialog does.
    const QFileInfo name(typed.isEmpty() || !QDir::isRelativePath(typed) ? typed : QDir::home().filePath(typed));
    const QString folder = name.isDir() ? name.absoluteFilePath() : name.absolutePath();
    NameOnlyFileIcons icons;
    QFileDialog dialog(parent, QPrintDialog::tr("Print To File ..."),
                       !typed.isEmpty() && QFileInfo(folder).isDir() ? folder : QString());
    listFilesByName(&dialog, icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the print dialog asks
    if (!typed.isEmpty() && !name.isDir()) dialog.selectFile(name.fileName());
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent, NameOnlyFileIcons& icons)
    : QPrintDialog(printer, parent) {
    listFilesByName(this, icons);
    // The controls' names come from Qt's form of the dialog; a Qt without
    // them keeps its own button.
    auto* field = findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* browse = findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    auto* printers = findChild<QComboBox*>(QStringLiteral("printers"));
    if (!field || !browse || !printers) return;
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, field, [field, printers] {
        const QString chosen = askPrintFile(field->window(), field->text());
        if (chosen.isEmpty()) return;
        field->setText(chosen);
        printers->setCurrentIndex(printers->count() - 1);  // the PDF file entry, as Qt's handler
    });
}

}  // namespace plat::qt_parts
