// The frame and its drawing window: configuration, sizes, the status bar,
// the view following the surface, printing and the built-in boxes.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/frame_size.h"
#include "platform/runtime.h"
#include "tests/platform/gui_helpers.h"

namespace {

// The offscreen platform's screen: 800 pixels wide (and, with Qt 6.4, 800
// high).
QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

using plat::QtPlatform;
using plat::Rect;
using plat::WindowConfig;

// Each test gets a fresh QtPlatform from this fixture, so a surface size, title or status bar
// change made in one test does not carry into the next.
class WindowTest : public ::testing::Test {
protected:
    QtPlatform platform;
};

// The width is compared with a fixed 800, but the height is read from the screen so the check
// holds for either screen height. The view is expected to sit one widget below the frame's central
// widget.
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

// Each case passes a size and expects setWindowConfig to write the size in force back into cfg. A
// side of -1 takes the screen's side, so {640, -1} becomes 640 wide by the screen's height. Sizes
// larger than the screen are kept as asked.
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
        bool applied = false;
        // The call goes through runAsProgram, as the program would make it. The ASSERT only checks
        // that the run finished; the call's own result comes back through applied.
        ASSERT_TRUE(guitest::runAsProgram(platform, [&] { applied = platform.setWindowConfig(cfg); }));
        EXPECT_TRUE(applied);
        EXPECT_EQ(cfg.width, c.expectedWidth);
        EXPECT_EQ(cfg.height, c.expectedHeight);
        // textCols and colors are filled in by the call. Their values are not fixed here, only
        // required to be positive.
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
    // Only the final title is checked, since every case sets the same one. The frame shows the
    // application name, " - ", then the configured title.
    EXPECT_EQ(platform.frame()->windowTitle(),
              QCoreApplication::applicationName() + QStringLiteral(" - BITMAP"));
}

// Sizes past the limits are refused: the surface, the title and the
// configuration stay, and the sizes reported are the ones in force.
TEST_F(WindowTest, WindowSizesPastTheLimitsAreRefused) {
    // A size accepted first, which every refusal below must leave in force. The green pixel at the
    // far corner (639,479) shows that a refused call neither clears nor reallocates the picture.
    WindowConfig first;
    first.width = 640;
    first.height = 480;
    first.title = "BITMAP";
    ASSERT_TRUE(platform.setWindowConfig(first));
    platform.surface().setColorRgb(0x00FF00);
    platform.surface().setPixel(639, 479);
    // Each refused size breaks a limit. {side, side} passes the per-side check but not the area
    // limit. In {INT_MAX, -1}, the -1 would mean the screen height, yet the width alone is enough
    // to refuse it.
    const int side = plat::Surface::kMaxSide;
    const struct {
        int width, height;
    } refused[] = {
        {side + 1, 100},
        {100, side + 1},
        {side, side},  // each side allowed, the area not
        {INT_MAX, INT_MAX},
        {INT_MAX, -1},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        WindowConfig cfg;
        cfg.width = c.width;
        cfg.height = c.height;
        cfg.title = "HUGE";
        // applied starts true, so the check also fails if the call never assigns it.
        bool applied = true;
        ASSERT_TRUE(guitest::runAsProgram(platform, [&] { applied = platform.setWindowConfig(cfg); }));
        EXPECT_FALSE(applied);
        // Even a refused call rewrites cfg with the configuration in force, title included.
        EXPECT_EQ(cfg.width, 640);
        EXPECT_EQ(cfg.height, 480);
        EXPECT_EQ(cfg.title, "BITMAP");
        const WindowConfig back = platform.windowConfig();
        EXPECT_EQ(back.width, 640);
        EXPECT_EQ(back.height, 480);
        EXPECT_EQ(platform.surface().pixel(639, 479), 0x00FF00u) << "the picture stays";
        EXPECT_EQ(platform.view()->size(), QSize(640, 480));
    }
    EXPECT_EQ(platform.frame()->windowTitle(),
              QCoreApplication::applicationName() + QStringLiteral(" - BITMAP"));
}

// The length constructor keeps the 14 bytes after the embedded NUL, so the platform itself must
// cut at the NUL and trim the spaces. The application name is set to the same text so the rule for
// equal names applies. It is put back right after the call, before any check can fail.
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

// The surface is changed directly and the view resizes later, hence the polling for up to 2000 ms.
// The filled rectangle covers 10..12 by 20..22, so (11,21) is red and (13,21) lies just outside
// it. This shows the view maps one surface pixel to one screen pixel.
TEST_F(WindowTest, ViewFollowsSurfaceChangesAndPaintsAtOneToOne) {
    platform.surface().resize(300, 200);
    platform.surface().setColorRgb(0xFF0000);
    platform.surface().rectangle(true, 10, 20, 12, 22);
    ASSERT_TRUE(guitest::spinUntil([&] { return platform.view()->size() == QSize(300, 200); }, 2000));
    const QImage shown = platform.view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(11, 21), QColor(0xFF, 0, 0));
    EXPECT_NE(shown.pixelColor(13, 21), QColor(0xFF, 0, 0));
}

// A picture drawn anew after a clear repaints the window only where it
// changed: the paint events cover the changed band, not the whole view.
TEST_F(WindowTest, ViewRepaintsOnlyWhatThePictureChanged) {
    plat::Surface& s = platform.surface();
    platform.frame()->show();
    auto picture = [&](int x) {
        // The test relies on holding the surface for the whole sequence: the clear and the redraw
        // must reach the view as one change against the previous picture, not as a blank picture
        // followed by a new one.
        const plat::Surface::Hold sequence = s.hold();
        s.clear();
        s.setColorRgb(0xFF0000);
        s.rectangle(true, 20, 20, 300, 200);
        s.setColorRgb(0x0000FF);
        s.setPixel(x, 100);
    };
    picture(150);
    // The expected value has an opaque alpha byte in front of blue. The pause afterwards lets
    // paint events left over from the first picture finish before the filter starts counting.
    ASSERT_TRUE(guitest::spinUntil([&] { return platform.shownPicture().pixel(150, 100) == 0xFF0000FFu; }));
    guitest::spinFor(100);

    // Adds up every paint region the view receives. Returning false lets each paint go through as
    // usual.
    struct PaintRegions : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } paints;
    platform.view()->installEventFilter(&paints);
    picture(160);
    ASSERT_TRUE(guitest::spinUntil([&] { return !paints.painted.isEmpty(); }));
    guitest::spinFor(100);
    platform.view()->removeEventFilter(&paints);

    const QRect painted = paints.painted.boundingRect();
    // The blue pixel moves from x=150 to x=160 on row 100. The changed span is therefore 150..160,
    // which is 11 pixels wide and one row high. The height may grow to kChangeBand rows but no
    // further.
    EXPECT_TRUE(painted.contains(QRect(150, 100, 11, 1))) << "both the old and the new pixel";
    EXPECT_LE(painted.width(), 11);
    EXPECT_LE(painted.height(), plat::Surface::kChangeBand);
    const QImage shown = platform.view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(160, 100), QColor(0, 0, 0xFF));
    EXPECT_EQ(shown.pixelColor(150, 100), QColor(0xFF, 0, 0));
}

TEST_F(WindowTest, FrameRectangleAndStatusBar) {
    const Rect max = platform.frameMaxRect();
    EXPECT_GT(max.width, 0);
    EXPECT_LE(max.width, 800);
    // With a maximum width of 800 this asks for 784. The tileWindows call made between setting and
    // reading must not change the size.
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

// Both programs size the frame alike, each with its own pauses: the frame
// ends at all it may take, and a pause of 0 is none.
TEST_F(WindowTest, SizedFrameTakesAllItMayWithThePausesAsked) {
    // Each case gives the pauses passed in and the pauses expected to be made. A 0 pause is left
    // out, so {200, 0, 50} records only 200 and 50. The lambda records each requested pause.
    struct Case {
        plat::FrameSizingPauses pauses;
        std::vector<int> made;
    };
    const Case cases[] = {{{50, 10, 200}, {50, 10, 200}}, {{200, 0, 50}, {200, 50}}};
    for (const Case& c : cases) {
        std::vector<int> made;
        ASSERT_TRUE(guitest::runAsProgram(
            platform, [&] { plat::sizeFrame(platform, c.pauses, [&made](int ms) { made.push_back(ms); }); }));
        const Rect max = platform.frameMaxRect();
        const Rect now = platform.frameRect();
        EXPECT_EQ(now.width, max.width);
        EXPECT_EQ(now.height, max.height);
        EXPECT_EQ(made, c.made);
    }
}

// The printed page, rendered back to pixels, shows the picture as it was
// when print() was called: a green block in the upper left quarter of a
// picture whose left half is red and right half blue, twice as wide as high.
TEST_F(WindowTest, PrintWritesThePictureOfTheMomentToAPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("out.pdf");
    // Print output goes to a PDF in the temporary directory, which is removed when dir goes out of
    // scope.
    platform.printToFile = file.toStdString();
    plat::Surface& s = platform.surface();
    // Rectangle corners are inclusive: red fills x 0..119 and blue fills 120..239. Green then
    // covers 0..59 by 0..59 over the red.
    ASSERT_TRUE(s.resize(240, 120));
    s.setColorRgb(0xFF0000);
    s.rectangle(true, 0, 0, 119, 119);
    s.setColorRgb(0x0000FF);
    s.rectangle(true, 120, 0, 239, 119);
    s.setColorRgb(0x00FF00);
    s.rectangle(true, 0, 0, 59, 59);
    platform.print();  // posted: nothing is written before the loop turns
    EXPECT_FALSE(QFile::exists(file));
    s.setColorRgb(0xFFFF00);
    // Yellow over the whole picture: if it appeared on the page, the print would have used the
    // surface as it was later, not at the call.
    s.rectangle(true, 0, 0, 239, 119);  // drawn after the call: not printed
    // Printing runs whole in one turn of the loop: once the file shows, it is
    // complete.
    ASSERT_TRUE(guitest::spinUntil([&] { return QFile(file).size() > 0; }, 5000));

    const std::string prefix = dir.filePath("page").toStdString();
    // A non-zero exit code, including the tool being absent, fails here. -singlefile names the
    // output prefix + ".png" with no page number.
    ASSERT_EQ(plat::runProgramAndWait("pdftoppm", {"-r", "40", "-singlefile", "-png", file.toStdString(), prefix}), 0)
        << "pdftoppm (poppler-utils) renders the printed page";
    const QImage page(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()) << "a wide picture prints in landscape";

    // The picture is what is not white on the page.
    QRect picture;
    // Grows a bounding box over every pixel that is not white, with the alpha byte masked off. The
    // 240×120 picture should give a ratio of 2 within 0.05.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) picture |= QRect(x, y, 1, 1);
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_NEAR(double(picture.width()) / picture.height(), 2.0, 0.05);
    EXPECT_GT(picture.width(), page.width() / 2) << "scaled up to the page";

    // Allows 40 per channel, because scaling and PDF rendering blur colours near the edges.
    auto near = [](QRgb got, QRgb want) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 40) return false;
        return true;
    };
    // Fractions of the picture's box. (0.12, 0.25) lands in the green block, which spans 0..0.25
    // across and 0..0.5 down. The other points land in the red or blue halves, clear of the green.
    const struct {
        double fx, fy;  // position within the picture
        QRgb colour;
    } samples[] = {
        {0.12, 0.25, 0x00FF00}, {0.37, 0.25, 0xFF0000}, {0.25, 0.75, 0xFF0000},
        {0.62, 0.25, 0x0000FF}, {0.88, 0.75, 0x0000FF},
    };
    for (const auto& p : samples) {
        // For a picture 400 pixels wide, fx 0.62 lands 248 pixels right of its left edge.
        const QPoint at(picture.left() + int(p.fx * picture.width()), picture.top() + int(p.fy * picture.height()));
        EXPECT_TRUE(near(page.pixel(at) & 0xFFFFFF, p.colour))
            << "at " << p.fx << "," << p.fy << ": " << std::hex << (page.pixel(at) & 0xFFFFFF);
    }
}

// The second setAboutText replaces the first. The box is found by polling for the active modal
// widget, and the test waits for it to close so no box outlives the test.
TEST_F(WindowTest, AboutBoxShowsTheTextSetLast) {
    platform.setAboutText("first");
    platform.setAboutText("Quelvo 3.0\nCredits");
    platform.showAbout();  // returns at once, the box staying up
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

// 600 characters are cut to the first 512.
TEST_F(WindowTest, AboutTextIsLimitedTo512Characters) {
    platform.setAboutText(std::string(600, 'a'));
    EXPECT_EQ(platform.aboutText().size(), 512u);
}

// With script.about set, the text goes to the script instead of a box. The pause gives a posted
// box time to appear, so the null check is meaningful.
TEST_F(WindowTest, ScriptedAboutGetsTheText) {
    std::string seen;
    platform.script.about = [&](const std::string& text) { seen = text; };
    platform.setAboutText("Tramora");
    platform.showAbout();
    EXPECT_EQ(seen, "Tramora");
    guitest::spinFor(20);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The text is only checked to be non-empty. The box is closed directly, not through a button.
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

// Targets with a scheme are kept as given. Everything else becomes a file URL, resolved against
// the current directory with trailing spaces dropped: "manual.pdf   " gives the file URL of the
// current directory plus /manual.pdf. Shell characters stay part of the path.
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

// The script receives the target unchanged, and its true result is what openDocument returns.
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
