// Choosing a file without waiting on one.
#include "platform/qt_file_choosers.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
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
    browseByName();
    refuseFifoOutput();
}

// The controls' names come from Qt's form of the dialog; a Qt without them
// keeps its own button.
void PrintDialog::browseByName() {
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

// Qt's Print button runs Qt's checks of the fields, which open the output
// file to see that it can be written, and accepts. A FIFO is refused before
// them, in Qt's own words for a file it cannot write. Qt opens the name as
// typed (a relative one from the current folder), then prints to it (a
// relative one in the home folder): both are looked at. A Qt whose button
// runs other checks keeps them as they are.
void PrintDialog::refuseFifoOutput() {
    auto* field = findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    const char* qtChecks = "_q_checkFields()";
    if (!field || !buttons || metaObject()->indexOfSlot(qtChecks) < 0) return;
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this, field] {
        const QString file = field->text();
        auto isFifo = [](const QString& path) {
            struct stat status {};
            return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
        };
        // The field is enabled when the print goes to a file.
        if (field->isEnabled() && !file.isEmpty() &&
            (isFifo(file) || (QDir::isRelativePath(file) && isFifo(QDir::home().filePath(file))))) {
            QMessageBox::warning(this, windowTitle(),
                                 QPrintDialog::tr("File %1 is not writable.\nPlease choose a different file name.")
                                     .arg(file));
            return;
        }
        QMetaObject::invokeMethod(this, "_q_checkFields");
    });
}

}  // namespace plat::qt_parts
