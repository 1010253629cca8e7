// File dialogs: Qt's own dialog with the programs' filters, folder, proposed
// name and default extension; saving never asks about replacing a file.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractButton>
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
