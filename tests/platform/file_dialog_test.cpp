// File dialogs: Qt's own dialog with the programs' filters, folder, proposed
// name and default extension; saving never asks about replacing a file; the
// file lists (the dialogs' and the print dialog's) open none of the files
// they list.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/platform/gui_helpers.h"

namespace {

using guitest::ModalAnswer;
using plat::FileDialogSpec;
using plat::QtPlatform;

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile existing(dir.filePath("chart.bmp"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("BM");
        spec.title = "Save the points";
        spec.initialDir = dir.path().toStdString();
        spec.filters = {{"Text Files", "*.txt"}, {"Bitmap Files", "*.bmp;*.dib"}};
        spec.defaultExt = "txt";
    }

    // Types the name into the dialog's name field in one go and accepts it.
    static void accept(QWidget* w, const QString& name) {
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QtPlatform platform;
    QTemporaryDir dir;
    FileDialogSpec spec;
};

TEST_F(FileDialogTest, SaveDialogShowsTheSpecAndAddsTheExtension) {
    spec.fileName = "points";
    struct Seen {
        QString title, directory, proposed;
        QStringList filters;
        bool native = true, confirms = true;
    } seen;
    ModalAnswer answer([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        seen.title = d->windowTitle();
        seen.directory = d->directory().absolutePath();
        seen.filters = d->nameFilters();
        seen.native = !d->testOption(QFileDialog::DontUseNativeDialog);
        seen.confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
        seen.proposed = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        accept(w, "points");
    });
    std::optional<std::string> chosen;
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] { chosen = platform.saveFileDialog(spec); }));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dir.filePath("points.txt").toStdString());
    EXPECT_EQ(seen.title, "Save the points");
    EXPECT_EQ(seen.directory, QDir(dir.path()).absolutePath());
    EXPECT_EQ(seen.filters, (QStringList{"Text Files (*.txt)", "Bitmap Files (*.bmp *.dib)"}));
    EXPECT_EQ(seen.proposed, "points");
    EXPECT_FALSE(seen.native);
    EXPECT_FALSE(seen.confirms);
}

TEST_F(FileDialogTest, SavingOverAnExistingFileAsksNothing) {
    // A question about replacing would be a message box over the dialog:
    // answer it Yes, and remember that it came.
    bool askedAgain = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            askedAgain = true;
            box->button(QMessageBox::Yes)->click();
        }
    });
    watch.start(10);
    ModalAnswer answer([&](QWidget* w) {
        if (qobject_cast<QFileDialog*>(w)) accept(w, "chart.bmp");
    });
    const std::optional<std::string> chosen = platform.saveFileDialog(spec);
    EXPECT_FALSE(askedAgain);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dir.filePath("chart.bmp").toStdString());
}

TEST_F(FileDialogTest, OpenDialogReturnsTheFileOrNothingOnCancel) {
    spec.defaultExt.clear();
    ModalAnswer pick([&](QWidget* w) { accept(w, "chart.bmp"); });
    std::optional<std::string> chosen = platform.openFileDialog(spec);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dir.filePath("chart.bmp").toStdString());

    ModalAnswer cancel([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    chosen = platform.openFileDialog(spec);
    EXPECT_FALSE(chosen.has_value());
}

// The files the dialog lists as choosable in its current folder so far (its
// model reads the folder in the background).
QStringList listedFiles(QFileDialog* d) {
    auto* model = d->findChild<QFileSystemModel*>();
    if (!model) return {};
    const QModelIndex folder = model->index(d->directory().absolutePath());
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row) {
        const QModelIndex i = model->index(row, 0, folder);
        if (!model->isDir(i) && (model->flags(i) & Qt::ItemIsEnabled)) names << model->fileName(i);
    }
    names.sort();
    return names;
}

// "*.*" means every file, names without a dot included; other patterns keep
// their meaning.
TEST_F(FileDialogTest, AllFilesPatternListsNamesWithoutADot) {
    for (const char* name : {"dt_temp", "idioma", "points.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        std::vector<plat::FileFilter> filters;
        QStringList listed;
        QString shownFilter;
    } cases[] = {
        {{{"All Files", "*.*"}}, {"chart.bmp", "dt_temp", "idioma", "points.txt"}, "All Files (*)"},
        {{{"Text Files", "*.txt"}, {"All Files", "*.*"}}, {"points.txt"}, "Text Files (*.txt)"},
        {{{"Bitmap and all", "*.bmp;*.*"}}, {"chart.bmp", "dt_temp", "idioma", "points.txt"},
         "Bitmap and all (*.bmp *)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownFilter.toStdString());
        spec.filters = c.filters;
        spec.defaultExt.clear();
        QStringList listed;
        QString shown;
        ModalAnswer answer([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            shown = d->selectedNameFilter();
            guitest::spinUntil([&] { return listedFiles(d) == c.listed; }, 5000);
            listed = listedFiles(d);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_FALSE(platform.openFileDialog(spec).has_value());
        EXPECT_EQ(shown.toStdString(), c.shownFilter.toStdString());
        EXPECT_EQ(listed.join(u',').toStdString(), c.listed.join(u',').toStdString());
    }
}

// A typed name that does not exist comes back to the program, which tests
// it and answers in its user's language: Qt says nothing of its own.
TEST_F(FileDialogTest, OpenDialogHandsBackANameThatDoesNotExist) {
    int qtBoxes = 0, dialogs = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            ++qtBoxes;
            box->button(QMessageBox::Ok)->click();
        } else if (qobject_cast<QFileDialog*>(w)) {
            // First the name, then (were the dialog still open) Cancel.
            // The name is accepted after this tick, so the watch keeps
            // ticking through whatever that opens.
            if (dialogs++ == 0)
                QTimer::singleShot(0, w, [w] { accept(w, "missing.bmp"); });
            else
                QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    watch.start(10);
    spec.defaultExt = "bmp";
    const std::optional<std::string> chosen = platform.openFileDialog(spec);
    EXPECT_EQ(qtBoxes, 0);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dir.filePath("missing.bmp").toStdString());
}

// A proposed folder that does not exist: the dialog starts in the current
// folder, its name field holding only the proposed name (none for Open).
TEST_F(FileDialogTest, MissingProposedFolderLeavesTheNameFieldAsProposed) {
    const QString current = QDir::currentPath();
    const struct {
        bool save;
        std::string proposed;
        QString field;
    } cases[] = {{false, "", ""}, {true, "Untitled", "Untitled"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save ? "save" : "open");
        spec.initialDir = dir.filePath("Contour Points").toStdString();
        spec.fileName = c.proposed;
        QString field = QStringLiteral("(not shown)"), folder;
        ModalAnswer look([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            field = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            folder = d->directory().absolutePath();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_FALSE((c.save ? platform.saveFileDialog(spec) : platform.openFileDialog(spec)).has_value());
        EXPECT_EQ(field.toStdString(), c.field.toStdString());
        EXPECT_EQ(folder.toStdString(), current.toStdString());
    }
}

// The names of the files opened in a folder since the watch began. The
// kernel queues the event as the file is opened, so what is read afterwards
// is complete.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool valid() const { return fd_ >= 0; }
    QStringList opened() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (const char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0) names_ << QString::fromLocal8Bit(event->name);  // not the folder itself
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names_;
    }

private:
    int fd_;
    QStringList names_;
};

// A file whose name says nothing of its type (Qt's own lists read such a
// file to name its type, and /proc/kmsg then waits for the next kernel
// message) and a FIFO, whose opening waits for a writer.
class FileListTest : public FileDialogTest {
protected:
    void SetUp() override {
        FileDialogTest::SetUp();
        QFile notes(dir.filePath("notes"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("Some words, no extension.\n");
        notes.close();
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    }

    // The file dialog's list shows `name` with its type.
    static bool listsWithType(QFileDialog* d, const QString& name) {
        auto* model = d->findChild<QFileSystemModel*>();
        if (!model || !listedFiles(d).contains(name)) return false;
        const QModelIndex folder = model->index(d->directory().absolutePath());
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex i = model->index(row, 0, folder);
            if (model->fileName(i) == name) return !model->type(i).isEmpty();
        }
        return false;
    }
};

TEST_F(FileListTest, FileDialogsListAFolderWithoutOpeningItsFiles) {
    spec.filters = {{"All Files", "*.*"}};
    spec.defaultExt.clear();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        OpenWatch watch(dir.path());
        ASSERT_TRUE(watch.valid());
        bool listed = false;
        ModalAnswer answer([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            listed = guitest::spinUntil([&] { return listsWithType(d, "notes"); }, 5000);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_FALSE((save ? platform.saveFileDialog(spec) : platform.openFileDialog(spec)).has_value());
        EXPECT_TRUE(listed);
        EXPECT_EQ(watch.opened().join(u',').toStdString(), "");
    }
}

// The names a completer offers for its prefix so far.
QStringList completions(QCompleter* completer) {
    QStringList names;
    QAbstractItemModel* model = completer->completionModel();
    for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString();
    return names;
}

// Whether the completer offers the path's last name when the path is typed
// as a person types it: each folder's first letter typed once the completer
// has listed the folder above (it lists a folder only when a name in it is
// being typed).
bool completesTo(QCompleter* completer, const QString& path) {
    QString typed;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        const QString prefix = typed + u'/' + part.left(1);
        const bool offered = guitest::spinUntil(
            [&] {
                completer->setCompletionPrefix(prefix);
                return completions(completer).contains(part);
            },
            5000);
        if (!offered) return false;
        typed += u'/' + part;
    }
    return true;
}

// The print dialog's output file field completes names from the folder
// typed, and its "..." button opens a file dialog on the typed name: neither
// opens a file of the folder.
TEST_F(FileListTest, PrintDialogCompletesAndBrowsesWithoutOpeningFiles) {
    OpenWatch watch(dir.path());
    ASSERT_TRUE(watch.valid());
    bool completed = false;
    QString browsedFolder, proposed, chosen;
    ModalAnswer answer([&](QWidget* w) {
        auto* d = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(d, nullptr);
        auto* field = guitest::child<QLineEdit>(w, "filename");
        auto* printers = guitest::child<QComboBox>(w, "printers");
        auto* browse = guitest::child<QAbstractButton>(w, "fileBrowser");
        ASSERT_TRUE(field && printers && browse);
        printers->setCurrentIndex(printers->count() - 1);  // to a PDF file
        ASSERT_NE(field->completer(), nullptr);
        completed = completesTo(field->completer(), dir.filePath("notes"));

        field->setText(dir.filePath("notes"));
        ModalAnswer pick([&](QWidget* f) {
            auto* fd = qobject_cast<QFileDialog*>(f);
            ASSERT_NE(fd, nullptr);
            guitest::spinUntil([&] { return listsWithType(fd, "pipe") || listsWithType(fd, "notes"); }, 5000);
            browsedFolder = fd->directory().absolutePath();
            proposed = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // Selecting a name drops the list's selection of "notes", which
            // would count before the name field.
            fd->selectFile(QStringLiteral("grid.pdf"));
            accept(f, "grid.pdf");
        });
        browse->click();
        chosen = field->text();
        d->reject();
    });
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] { platform.print(); }));
    EXPECT_TRUE(guitest::spinUntil([&] { return answer.answered() && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_TRUE(completed);
    EXPECT_EQ(browsedFolder.toStdString(), QDir(dir.path()).absolutePath().toStdString());
    EXPECT_EQ(proposed.toStdString(), "notes");
    EXPECT_EQ(chosen.toStdString(), dir.filePath("grid.pdf").toStdString());
    EXPECT_EQ(watch.opened().join(u',').toStdString(), "");
}

// Qt opens the print dialog's output file to see that it can be written,
// and opening a FIFO that no one reads waits for a reader: Print refuses a
// FIFO in Qt's words for a file it cannot write, and the dialog stays open.
// Any other name goes through Qt's checks and is printed to.
TEST_F(FileListTest, PrintRefusesAFifoAsTheOutputFile) {
    const QString refusal = QStringLiteral("File %1 is not writable.\nPlease choose a different file name.");
    const struct {
        QString name;
        bool stays;
        QStringList boxes;
        bool printed;
    } cases[] = {
        {"pipe", true, {refusal.arg(dir.filePath("pipe"))}, false},
        {"grid.pdf", false, {}, true},
    };
    // A reader, so that a dialog that does open the FIFO cannot wait on it.
    const int reader = ::open(QFile::encodeName(dir.filePath("pipe")).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        OpenWatch watch(dir.path());
        ASSERT_TRUE(watch.valid());
        QStringList boxes;
        bool stayed = false;
        ModalAnswer answer([&](QWidget* w) {
            auto* d = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(d, nullptr);
            auto* printers = guitest::child<QComboBox>(w, "printers");
            auto* field = guitest::child<QLineEdit>(w, "filename");
            auto* buttons = d->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(printers && field && buttons);
            printers->setCurrentIndex(printers->count() - 1);  // to a PDF file
            field->setText(dir.filePath(c.name));
            QTimer watchBoxes;  // every box over the dialog, read and closed
            QObject::connect(&watchBoxes, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    boxes << box->text();
                    QTest::keyClick(box, Qt::Key_Escape);
                }
            });
            watchBoxes.start(10);
            buttons->button(QDialogButtonBox::Ok)->click();  // Print
            stayed = d->isVisible();
            if (stayed) d->reject();
        });
        ASSERT_TRUE(guitest::runAsProgram(platform, [&] { platform.print(); }));
        EXPECT_TRUE(guitest::spinUntil([&] { return answer.answered() && !QApplication::activeModalWidget(); }, 10000));
        EXPECT_EQ(stayed, c.stays);
        EXPECT_EQ(boxes.join(u'|').toStdString(), c.boxes.join(u'|').toStdString());
        EXPECT_FALSE(watch.opened().contains("pipe"));
        if (c.printed) {
            EXPECT_TRUE(guitest::spinUntil([&] { return QFile(dir.filePath(c.name)).size() > 0; }, 5000));
        }
    }
    ::close(reader);
}

TEST_F(FileDialogTest, ScriptAnswersInPlaceOfTheDialog) {
    bool sawSave = false;
    platform.script.fileDialog = [&](const FileDialogSpec& s, bool save) -> std::optional<std::string> {
        sawSave = save;
        return s.initialDir + "/given.txt";
    };
    EXPECT_EQ(platform.saveFileDialog(spec), spec.initialDir + "/given.txt");
    EXPECT_TRUE(sawSave);
    EXPECT_EQ(platform.openFileDialog(spec), spec.initialDir + "/given.txt");
    EXPECT_FALSE(sawSave);
}

}  // namespace
