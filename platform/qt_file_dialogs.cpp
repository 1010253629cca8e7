// The open and save file dialogs.
#include "platform/qt_platform.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QRegularExpression>

#include "platform/qt_file_choosers.h"
#include "platform/qt_platform_parts.h"

namespace plat {

using namespace qt_parts;

namespace {

// "*.*" asks for every file; in a Qt filter it would hide names without a dot.
QString filterPatterns(const std::string& patterns) {
    QStringList out;
    for (const QString& p : qs(patterns).split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
        out << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
    return out.join(u' ');
}

}  // namespace

std::optional<std::string> QtPlatform::runFileDialog(const FileDialogSpec& spec, bool save) {
    // A folder that does not exist is no folder to start in; Qt would take
    // its last part for a proposed file name.
    const QString wanted = qs(spec.initialDir);
    const QString dir = !wanted.isEmpty() && QFileInfo(wanted).isDir() ? wanted : QDir::currentPath();
    NameOnlyFileIcons icons;  // outlives the dialog
    QFileDialog dialog(frame_, qs(spec.title), dir);
    // Qt's own dialog, whose lists read no file: before a name is selected.
    listFilesByName(&dialog, icons);
    QStringList filters;
    for (const FileFilter& f : spec.filters)
        filters << QStringLiteral("%1 (%2)").arg(qs(f.name), filterPatterns(f.pattern));
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The programs ask about replacing a file themselves.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Any typed name is handed back: the programs test it and say in
        // their own words when it does not exist.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!spec.defaultExt.empty()) dialog.setDefaultSuffix(qs(spec.defaultExt));
    if (!spec.fileName.empty()) dialog.selectFile(qs(spec.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(files.first()).toStdString();
}

std::optional<std::string> QtPlatform::fileDialog(const FileDialogSpec& spec, bool save) {
    if (ended()) return std::nullopt;
    if (script.fileDialog) return script.fileDialog(spec, save);
    std::optional<std::string> result;
    runOnGuiAsCommand([&] { result = runFileDialog(spec, save); });
    if (ended()) return std::nullopt;
    return result;
}

std::optional<std::string> QtPlatform::openFileDialog(const FileDialogSpec& spec) {
    return fileDialog(spec, false);
}

std::optional<std::string> QtPlatform::saveFileDialog(const FileDialogSpec& spec) {
    return fileDialog(spec, true);
}

}  // namespace plat
