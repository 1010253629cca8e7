// The frame and its drawing window: configuration, sizes, the status bar,
// the view following the surface, printing and the built-in boxes.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/gui_helpers.h"

namespace {

// The offscreen platform's screen: 800 pixels wide (and, with Qt 6.4, 800
// high).
QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

using plat::QtPlatform;
using plat::Rect;
using plat::WindowConfig;

class WindowTest : public ::testing::Test {
protected:
    QtPlatform platform;
};

TEST_F(WindowTest, StartsWithAScreenSizedSurfaceAndAStatusBar) {
    const Rect screen = platform.screen();
    EXPECT_EQ(screen.width, 800);
    EXPECT_EQ(screen.height, screenSize().height());
    EXPECT_EQ(platform.surface().width(), 800);
    EXPECT_EQ(platform.surface().height(), screenSize().height());
    EXPECT_FALSE(platform.frame()->statusBar()->isHidden());
    EXPECT_EQ(platform.view()->objectName(), "surfaceView");
    EXPECT_EQ(platform.view()->parentWidget()->parentWidget(), platform.frame()->centralWidget());
}

TEST_F(WindowTest, WindowConfigurationSizesTheSurface) {
    const int screenHeight = screenSize().height();
    const struct {
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {-1, -1, 800, screenHeight},
        {1200, 910, 1200, 910},
        {2401, 1801, 2401, 1801},  // larger than the screen
        {640, -1, 640, screenHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        WindowConfig cfg;
        cfg.width = c.width;
        cfg.height = c.height;
        cfg.title = "BITMAP";
        ASSERT_TRUE(guitest::runAsProgram(platform, [&] { platform.setWindowConfig(cfg); }));
        EXPECT_EQ(cfg.width, c.expectedWidth);
        EXPECT_EQ(cfg.height, c.expectedHeight);
        EXPECT_GT(cfg.textCols, 0);
        EXPECT_GT(cfg.colors, 0);
        EXPECT_EQ(platform.surface().width(), c.expectedWidth);
        EXPECT_EQ(platform.surface().height(), c.expectedHeight);
        const WindowConfig back = platform.windowConfig();
        EXPECT_EQ(back.width, c.expectedWidth);
        EXPECT_EQ(back.height, c.expectedHeight);
        EXPECT_EQ(back.title, "BITMAP");
        EXPECT_EQ(platform.view()->size(), QSize(c.expectedWidth, c.expectedHeight));
    }
    EXPECT_EQ(platform.frame()->windowTitle(),
              QCoreApplication::applicationName() + QStringLiteral(" - BITMAP"));
}

TEST_F(WindowTest, TitleStopsAtNulAndDropsPadding) {
    WindowConfig cfg;
    const QString program = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Tramora"));
    cfg.title = std::string("Tramora\0      ", 14);
    platform.setWindowConfig(cfg);
    QCoreApplication::setApplicationName(program);
    EXPECT_EQ(cfg.title, "Tramora");
    // A title equal to the program's name stands alone.
    EXPECT_EQ(platform.frame()->windowTitle(), "Tramora");
}

TEST_F(WindowTest, ViewFollowsSurfaceChangesAndPaintsAtOneToOne) {
    platform.surface().resize(300, 200);
    platform.surface().setColorRgb(0xFF0000);
    platform.surface().rectangle(true, 10, 20, 12, 22);
    ASSERT_TRUE(guitest::spinUntil([&] { return platform.view()->size() == QSize(300, 200); }, 2000));
    const QImage shown = platform.view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(11, 21), QColor(0xFF, 0, 0));
    EXPECT_NE(shown.pixelColor(13, 21), QColor(0xFF, 0, 0));
}

TEST_F(WindowTest, FrameRectangleAndStatusBar) {
    const Rect max = platform.frameMaxRect();
    EXPECT_GT(max.width, 0);
    EXPECT_LE(max.width, 800);
    const Rect wanted{max.x, max.y, max.width * 98 / 100, max.height * 89 / 100};
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] {
        platform.setFrameRect(wanted);
        platform.tileWindows();
        platform.toggleStatusBar();
    }));
    const Rect now = platform.frameRect();
    EXPECT_EQ(now.width, wanted.width);
    EXPECT_EQ(now.height, wanted.height);
    EXPECT_TRUE(platform.frame()->statusBar()->isHidden());
    platform.toggleStatusBar();
    EXPECT_FALSE(platform.frame()->statusBar()->isHidden());
}

TEST_F(WindowTest, PrintWritesThePictureOfTheMomentToAPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("out.pdf");
    platform.printToFile = file.toStdString();
    platform.surface().resize(240, 120);
    platform.print();  // posted: nothing is written before the loop turns
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_TRUE(guitest::spinUntil([&] { return QFile(file).size() > 0; }, 5000));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST_F(WindowTest, AboutBoxShowsTheTextSetLast) {
    platform.setAboutText("first");
    platform.setAboutText("Quelvo 3.0\nCredits");
    platform.showAbout();  // posted: returns before the box shows
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QMessageBox* box = nullptr;
    ASSERT_TRUE(guitest::spinUntil([&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box != nullptr;
    }));
    EXPECT_EQ(box->windowTitle(), "About");
    EXPECT_EQ(box->text(), "Quelvo 3.0\nCredits");
    EXPECT_EQ(box->parentWidget(), platform.frame());
    EXPECT_EQ(box->buttons().size(), 1);
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(guitest::spinUntil([] { return QApplication::activeModalWidget() == nullptr; }));
}

TEST_F(WindowTest, AboutTextIsLimitedTo512Characters) {
    platform.setAboutText(std::string(600, 'a'));
    EXPECT_EQ(platform.aboutText().size(), 512u);
}

TEST_F(WindowTest, ScriptedAboutGetsTheText) {
    std::string seen;
    platform.script.about = [&](const std::string& text) { seen = text; };
    platform.setAboutText("Tramora");
    platform.showAbout();
    EXPECT_EQ(seen, "Tramora");
    guitest::spinFor(20);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowTest, UsingHelpShowsAnInformationBox) {
    platform.showUsingHelp();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(guitest::spinUntil([&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box != nullptr;
    }));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_FALSE(box->text().isEmpty());
    box->close();
    EXPECT_TRUE(guitest::spinUntil([] { return QApplication::activeModalWidget() == nullptr; }));
}

TEST(DocumentUrlTest, SchemesGoAsAddressesEverythingElseAsLocalPaths) {
    const QString here = QDir::currentPath();
    const struct {
        const char* target;
        QString expected;
    } cases[] = {
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"http://example.org/manual.html", "http://example.org/manual.html"},
        {"manual.pdf   ", QUrl::fromLocalFile(here + "/manual.pdf").toString()},
        {"docs/read me.txt", QUrl::fromLocalFile(here + "/docs/read me.txt").toString()},
        {"/tmp/x; rm -rf y", QUrl::fromLocalFile("/tmp/x; rm -rf y").toString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(QtPlatform::documentUrl(c.target).toString(), c.expected);
    }
}

TEST_F(WindowTest, ScriptedOpenDocumentGetsTheTarget) {
    std::string seen;
    platform.script.openDocument = [&](const std::string& t) {
        seen = t;
        return true;
    };
    EXPECT_TRUE(platform.openDocument("Manual.pdf"));
    EXPECT_EQ(seen, "Manual.pdf");
}

}  // namespace
