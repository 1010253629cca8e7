// The text viewer: read-only monospaced windows of the platform's own, one
// per file, showing a file whole, from either thread, each new window down
// and right of the one before.
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "platform/qt_text_viewer.h"
#include "tests/platform/big_grid_file.h"
#include "tests/platform/gui_helpers.h"

namespace {

using plat::QtPlatform;
using plat::TextView;

class TextViewerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return dir.filePath(name).toStdString();
    }
    QList<TextView*> windows() {
        QList<TextView*> open;
        for (TextView* w : platform.frame()->findChildren<TextView*>(QStringLiteral("textViewer")))
            if (w->isVisible()) open << w;
        return open;
    }
    TextView* windowTitled(const QString& title) {
        for (TextView* w : windows())
            if (w->windowTitle() == title) return w;
        return nullptr;
    }

    QtPlatform platform;
    QTemporaryDir dir;
};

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
    TextView* bigWindow = windowTitled(QStringLiteral("grid.txt"));
    TextView* smallWindow = windowTitled(QStringLiteral("grid_qsi_eta.txt"));
    ASSERT_NE(bigWindow, nullptr);
    ASSERT_NE(smallWindow, nullptr);
    EXPECT_EQ(bigWindow->toPlainText(), QString::fromUtf8(big));
    EXPECT_EQ(smallWindow->toPlainText(), QStringLiteral("1 1 0.5 0.25\n2 1 1.5 0.75\n"));
    // Lines as the file has them, none wrapped (the last one is empty).
    EXPECT_EQ(bigWindow->lineCount(), 500 * 500 + 2);
    EXPECT_EQ(smallWindow->lineCount(), 3);
    for (TextView* w : {bigWindow, smallWindow}) {
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isReadOnly());
        EXPECT_EQ(w->windowModality(), Qt::NonModal);
        EXPECT_TRUE(QFontInfo(w->font()).fixedPitch()) << QFontInfo(w->font()).family().toStdString();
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

// The viewport's pixels in the band line `index` is painted in.
QImage band(const QImage& picture, const QRect& lineRect) { return picture.copy(lineRect); }

// What the viewer should show of a line: its text in the viewer's font and
// colours, at the viewer's left text edge, on the base colour.
QImage expectedBand(TextView* view, int index, const QString& text) {
    QImage picture(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(view->palette().color(QPalette::Base));
    QPainter p(&picture);
    p.setFont(view->font());
    p.setPen(view->palette().color(QPalette::Text));
    const QRect r = view->lineRect(index);
    p.drawText(QPointF(view->columnX(0), r.top() + QFontMetrics(view->font()).ascent()), text);
    p.end();
    return band(picture, r);
}

QImage shown(TextView* view) {
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// True when the line is in sight and painted as its text.
::testing::AssertionResult paintsLine(TextView* view, int index, const QString& text) {
    const QRect r = view->lineRect(index);
    if (!view->viewport()->rect().contains(r))
        return ::testing::AssertionFailure() << "line " << index << " is out of sight, first line "
                                             << view->firstVisibleLine();
    if (band(shown(view), r) != expectedBand(view, index, text))
        return ::testing::AssertionFailure() << "line " << index << " is not painted as " << text.toStdString();
    return ::testing::AssertionSuccess();
}

// Every line of a big file can be brought into sight, with the keys, the wheel
// or the scroll bars, and is painted there as its text; long lines scroll
// sideways to their last character.
TEST_F(TextViewerTest, EveryLineCanBeScrolledToAndIsPaintedAsItsText) {
    QByteArray bytes = bigGridFile();
    const QByteArray wide = "wide " + QByteArray(300, 'x') + " end";
    bytes += wide + "\n" + "last line\n";
    ASSERT_TRUE(platform.showTextFile(write("grid.txt", bytes)));
    ASSERT_EQ(windows().size(), 1);
    TextView* view = windows().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    ASSERT_EQ(view->lineCount(), lines.size());
    const int last = int(lines.size()) - 2;  // "last line"; the empty one follows
    ASSERT_TRUE(paintsLine(view, 0, lines[0]));
    ASSERT_TRUE(paintsLine(view, 1, lines[1]));
    // The check tells lines apart.
    ASSERT_FALSE(paintsLine(view, 1, lines[2]));

    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(paintsLine(view, last, QStringLiteral("last line")));
    EXPECT_TRUE(view->lineRect(last + 1).bottom() <= view->viewport()->height()) << "the final empty line in sight";
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->firstVisibleLine(), 0);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_TRUE(paintsLine(view, last, QStringLiteral("last line")));
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(view->firstVisibleLine(), 0);

    // One line, a page, and the wheel.
    const int page = view->verticalScrollBar()->pageStep();
    ASSERT_GT(page, 5);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->firstVisibleLine(), 1);
    EXPECT_TRUE(paintsLine(view, 1, lines[1]));
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(view->firstVisibleLine(), 1 + page);
    EXPECT_TRUE(paintsLine(view, 1 + page, lines[1 + page]));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(view->firstVisibleLine(), 1 + 2 * page);
    QTest::keyClick(view, Qt::Key_PageUp);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(view->firstVisibleLine(), page);
    const QPoint middle = view->viewport()->rect().center();
    QWheelEvent down(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &down);
    EXPECT_GT(view->firstVisibleLine(), page);

    // A line in the middle, by the scroll bar.
    const int mid = 125000;
    view->verticalScrollBar()->setValue(mid - 3);
    EXPECT_TRUE(paintsLine(view, mid, lines[mid]));
    EXPECT_FALSE(paintsLine(view, mid, lines[mid + 1]));

    // The wide line: not wrapped; its end comes into sight sideways.
    const int wideLine = last - 1;
    view->verticalScrollBar()->setValue(wideLine);
    EXPECT_TRUE(paintsLine(view, wideLine, QString::fromLatin1(wide)));
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    const double endX = view->columnX(int(wide.size()));
    EXPECT_LE(endX, view->viewport()->width());
    EXPECT_GT(endX, view->viewport()->width() / 2);
    EXPECT_TRUE(paintsLine(view, wideLine, QString::fromLatin1(wide)));
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_LT(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->maximum());
}

// What the viewer offered before it painted its own lines: the mouse selects,
// Ctrl+C copies, Ctrl+A selects all, Ctrl+wheel changes the font size.
TEST_F(TextViewerTest, MouseSelectsAndTheKeysCopy) {
    const QByteArray bytes = "Coordenadas dos nos\n1  1  0.5E+00\n2  1  1.5E+00\n";
    ASSERT_TRUE(platform.showTextFile(write("node.txt", bytes)));
    ASSERT_EQ(windows().size(), 1);
    TextView* view = windows().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QWidget* port = view->viewport();
    // Points a quarter of a character right of where a column starts.
    auto at = [&](int line, int column) {
        return QPoint(int(view->columnX(column) + QFontMetricsF(view->font()).horizontalAdvance(u'0') / 4),
                      view->lineRect(line).center().y());
    };

    QTest::mousePress(port, Qt::LeftButton, {}, at(1, 3));
    QTest::mouseMove(port, at(2, 5));
    QTest::mouseRelease(port, Qt::LeftButton, {}, at(2, 5));
    EXPECT_EQ(view->selectedText(), QStringLiteral("1  0.5E+00\n2  1 "));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1  0.5E+00\n2  1 "));
    // The selection is painted in the highlight colour.
    EXPECT_TRUE(shown(view).pixelColor(at(1, 4)) == view->palette().color(QPalette::Highlight));
    EXPECT_FALSE(shown(view).pixelColor(at(0, 4)) == view->palette().color(QPalette::Highlight));

    // Shift+click extends it.
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, at(0, 12));
    EXPECT_EQ(view->selectedText(), QStringLiteral("dos nos\n1  "));

    QTest::mouseDClick(port, Qt::LeftButton, {}, at(0, 3));
    EXPECT_EQ(view->selectedText(), QStringLiteral("Coordenadas"));

    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(bytes));

    // A new reading of the file drops the selection.
    ASSERT_TRUE(platform.showTextFile(write("node.txt", "x\n")));
    EXPECT_EQ(view->selectedText(), QString());

    const int size = QFontInfo(view->font()).pixelSize();
    QWheelEvent zoom(port->rect().center(), port->mapToGlobal(port->rect().center()), QPoint(), QPoint(0, 240),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(port, &zoom);
    EXPECT_EQ(QFontInfo(view->font()).pixelSize(), size + 2);
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
}

// "\r\n" and a lone "\r" end lines as "\n" does; a tab moves to the next
// multiple of eight columns.
TEST_F(TextViewerTest, LineEndsAndTabs) {
    ASSERT_TRUE(platform.showTextFile(write("grid.txt", "a\r\nb\rc\n\tx\n")));
    ASSERT_EQ(windows().size(), 1);
    TextView* view = windows().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_EQ(view->toPlainText(), QStringLiteral("a\nb\nc\n\tx\n"));
    ASSERT_EQ(view->lineCount(), 5);
    EXPECT_EQ(view->line(1), QStringLiteral("b"));
    EXPECT_EQ(view->line(3), QStringLiteral("\tx"));
    EXPECT_TRUE(paintsLine(view, 3, QStringLiteral("        x")));
    EXPECT_FALSE(paintsLine(view, 3, QStringLiteral("x")));
}

// Windows opened in a row cascade down and right, each wholly on the screen.
TEST_F(TextViewerTest, WindowsOpenedInARowDoNotCoverEachOther) {
    ASSERT_TRUE(platform.showTextFile(write("grid.txt", "1\n")));
    ASSERT_TRUE(platform.showTextFile(write("grid_qsi_eta.txt", "2\n")));
    TextView* first = windowTitled(QStringLiteral("grid.txt"));
    TextView* second = windowTitled(QStringLiteral("grid_qsi_eta.txt"));
    ASSERT_TRUE(first && second);
    const QRect screen = first->screen()->availableGeometry();
    EXPECT_NE(first->frameGeometry().topLeft(), second->frameGeometry().topLeft());
    EXPECT_EQ(second->frameGeometry().topLeft() - first->frameGeometry().topLeft(), QPoint(30, 30));
    for (TextView* w : {first, second})
        EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->windowTitle().toStdString();

    // Shown again, a window stays where it is.
    const QPoint was = first->pos();
    ASSERT_TRUE(platform.showTextFile(write("grid.txt", "3\n")));
    EXPECT_EQ(first->pos(), was);
}

// The cascade on the screens the programs are used on, with the window size
// the viewer opens at: a long run of windows, each on screen and away from
// the one before.
TEST(TextViewerCascade, EveryWindowOfALongRunStaysOnScreen) {
    struct Case {
        QRect screen;
        QSize frame;
    };
    for (const Case& c : {Case{QRect(0, 0, 1920, 1080), QSize(845, 750)},
                          Case{QRect(0, 0, 1600, 1200), QSize(845, 830)},
                          Case{QRect(0, 24, 1600, 1176), QSize(1200, 784)},
                          Case{QRect(1920, 0, 1600, 1200), QSize(845, 830)}}) {
        SCOPED_TRACE(::testing::Message() << c.screen.width() << "x" << c.screen.height() << "+" << c.screen.x());
        std::optional<QPoint> previous;
        for (int i = 0; i < 60; ++i) {
            const QPoint at = plat::cascadePosition(c.screen, c.frame, previous);
            if (previous) {
                EXPECT_NE(at, *previous) << "window " << i;
            } else {
                EXPECT_EQ(at, c.screen.topLeft());
            }
            EXPECT_TRUE(c.screen.contains(QRect(at, c.frame))) << "window " << i;
            previous = at;
        }
    }
    // A window larger than the screen goes to its top left.
    EXPECT_EQ(plat::cascadePosition(QRect(0, 0, 800, 600), QSize(900, 700), QPoint(30, 30)), QPoint(0, 0));
}

}  // namespace
