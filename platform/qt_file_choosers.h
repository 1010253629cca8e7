// Choosing a file without waiting on one: the file dialogs' lists and the
// print dialog's output file.
//
// Qt's file system model asks its icon provider for every listed entry's icon
// and type, on the window thread. Qt's own providers take both from the MIME
// database, which reads a file's first bytes whenever its name is not enough:
// listing /proc read /proc/kmsg, which waits for the next kernel message, and
// the window froze. The provider here decides from the name and the kind of
// entry alone (folder, file, link, drive), so listing a folder costs no more
// than the folder listing itself and never opens a file, a FIFO or a device.
#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>
#include <QPrintDialog>

class QObject;

namespace plat::qt_parts {

class NameOnlyFileIcons : public QAbstractFileIconProvider {
public:
    NameOnlyFileIcons();  // on the window thread: takes the style's icons
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon computer_, desktop_, trashcan_, network_, drive_, folder_, folderLink_, file_, fileLink_;
};

// Gives `root`, when it is a file dialog, and every file system model under
// it (a file dialog's view and its name field's completer, any completer over
// the file system) the provider, which must outlive them. A file dialog gets
// it right after it is made on a folder, before a file is selected in it:
// Qt's own provider has then seen only the folders of that path.
void listFilesByName(QObject* root, NameOnlyFileIcons& icons);

// Qt's print dialog, whose output file field's completer lists by name, whose
// "..." button opens a file dialog that lists by name, and whose Print button
// refuses a FIFO as the output file: Qt opens the file to see that it can be
// written, and opening a FIFO that no one reads waits for a reader. `icons`
// must outlive the dialog.
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent, NameOnlyFileIcons& icons);

private:
    void browseByName();
    void refuseFifoOutput();
};

}  // namespace plat::qt_parts
