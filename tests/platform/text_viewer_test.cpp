// The text viewer: read-only monospaced windows of the platform's own, one
// per file, showing a file whole, from either thread.
#include <QFile>
#include <QFontInfo>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/gui_helpers.h"

namespace {

using plat::QtPlatform;

class TextViewerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return dir.filePath(name).toStdString();
    }
    QList<QPlainTextEdit*> windows() {
        QList<QPlainTextEdit*> open;
        for (QPlainTextEdit* w : platform.frame()->findChildren<QPlainTextEdit*>(QStringLiteral("textViewer")))
            if (w->isVisible()) open << w;
        return open;
    }
    QPlainTextEdit* windowTitled(const QString& title) {
        for (QPlainTextEdit* w : windows())
            if (w->windowTitle() == title) return w;
        return nullptr;
    }

    QtPlatform platform;
    QTemporaryDir dir;
};

// A file of the size a 500 x 500 grid gives: a header in Portuguese, then
// one line per node.
QByteArray bigGridFile() {
    QByteArray text = "Coordenadas dos nós da malha (x, y)\n";
    text.reserve(16 * 1024 * 1024);
    for (int i = 1; i <= 500; ++i)
        for (int j = 1; j <= 500; ++j)
            text += QByteArray::number(i) + "  " + QByteArray::number(j) + "  " +
                    QByteArray::number(0.123456789012345 * i * j, 'E', 14) + "  " +
                    QByteArray::number(-0.5 / (i + j), 'E', 14) + "\n";
    return text;
}

TEST_F(TextViewerTest, EachFileInItsOwnReadOnlyMonospacedWindowShownWhole) {
    const QByteArray big = bigGridFile();
    const std::string bigPath = write("grid.txt", big);
    const std::string smallPath = write("grid_qsi_eta.txt", "1 1 0.5 0.25\n2 1 1.5 0.75\n");

    EXPECT_TRUE(platform.showTextFile(bigPath));
    // Asked for by the program thread, as the programs' main routines may.
    bool shown = false;
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] { shown = platform.showTextFile(smallPath); }));
    EXPECT_TRUE(shown);
    ASSERT_EQ(windows().size(), 2);
    QPlainTextEdit* bigWindow = windowTitled(QStringLiteral("grid.txt"));
    QPlainTextEdit* smallWindow = windowTitled(QStringLiteral("grid_qsi_eta.txt"));
    ASSERT_NE(bigWindow, nullptr);
    ASSERT_NE(smallWindow, nullptr);
    EXPECT_EQ(bigWindow->toPlainText(), QString::fromUtf8(big));
    EXPECT_EQ(smallWindow->toPlainText(), QStringLiteral("1 1 0.5 0.25\n2 1 1.5 0.75\n"));
    for (QPlainTextEdit* w : {bigWindow, smallWindow}) {
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isReadOnly());
        EXPECT_EQ(w->windowModality(), Qt::NonModal);
        EXPECT_TRUE(QFontInfo(w->font()).fixedPitch()) << QFontInfo(w->font()).family().toStdString();
        EXPECT_EQ(w->lineWrapMode(), QPlainTextEdit::NoWrap);
    }
    // The frame stays usable meanwhile.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Shown again after a change: the same window, the file read anew.
    write("grid_qsi_eta.txt", "3 3 9.5 9.25\n");
    EXPECT_TRUE(platform.showTextFile(smallPath));
    EXPECT_EQ(windows().size(), 2);
    EXPECT_EQ(windowTitled(QStringLiteral("grid_qsi_eta.txt")), smallWindow);
    EXPECT_EQ(smallWindow->toPlainText(), QStringLiteral("3 3 9.5 9.25\n"));

    // Its close box closes it; showing the file later opens a new window.
    ASSERT_TRUE(smallWindow->close());
    guitest::spinUntil([&] { return windows().size() == 1; }, 2000);
    EXPECT_EQ(windows().size(), 1);
    EXPECT_TRUE(platform.showTextFile(smallPath));
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windowTitled(QStringLiteral("grid_qsi_eta.txt"))->toPlainText(), QStringLiteral("3 3 9.5 9.25\n"));
}

TEST_F(TextViewerTest, FileThatCannotBeReadShowsNothing) {
    EXPECT_FALSE(platform.showTextFile(dir.filePath("node.txt").toStdString()));
    EXPECT_FALSE(platform.showTextFile(dir.path().toStdString()));  // a folder
    EXPECT_TRUE(windows().isEmpty());
}

// Bytes that are no UTF-8 (a file written by another program) are taken as
// Latin-1, not shown as replacement characters.
TEST_F(TextViewerTest, TextThatIsNoUtf8IsReadAsLatin1) {
    const std::string path = write("node.txt", QByteArray("n\xf3s\n"));
    EXPECT_TRUE(platform.showTextFile(path));
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows().first()->toPlainText(), QStringLiteral("n\u00f3s\n"));
}

}  // namespace
