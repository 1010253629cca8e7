/*
 * Tests the digitizer's toolbar and the code around it: the seven buttons' positions and hit
 * areas, the bevel strokes, the description box, bitmap loading, the action dispatcher, and how
 * mouse moves and presses drive highlighting and descriptions. The first three tests build a bare
 * `Toolbar` or surface directly. The rest take a started program from `QuelvoFixture::start()` and
 * read pixels back from the platform surface. Tests swap `q.plugins.steps` entries for recording
 * lambdas, so the dispatcher's path can be watched without running real actions.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include "tests/digitizer/fixture.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/start_screens.h"
#include "digitizer/frame/toolbar.h"

namespace {

using quelvo_test::QuelvoFixture;
namespace fs = std::filesystem;
using quelvo_test::rgbOf;

TEST(Toolbar, ButtonPositionsAndStrictHitAreas) {
    quelvo::Toolbar tb;
    tb.buttonCount = 7;
    tb.extraWidth = -4;
    // The expected positions step by 31, so button k starts at 375 + 31(k - 1); for example,
    // button 7 is at 375 + 186 = 561.
    tb.left = 112 + 263;  // a screen 1024 pixels wide
    const int expected[] = {375, 406, 437, 468, 499, 530, 561};
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(tb.buttonX(k), expected[k - 1]);

    struct Case {
        int x, y;
        int button;  // 0: none
    };
    // The hit area excludes the frame. For button 1, x 375 and 401 miss while 376 and 400 hit, and
    // y 3 and 27 miss while 4 and 26 hit. x 404 lies in the gap, and 407 is inside button 2, which
    // starts at 406.
    const Case cases[] = {{376, 4, 1},  {375, 15, 0}, {401, 15, 0}, {380, 3, 0},
                          {380, 27, 0}, {400, 26, 1}, {404, 15, 0}, {407, 15, 2}};
    for (const auto& c : cases) {
        int hit = 0;
        // `hit` keeps the last matching button, so if two areas overlapped the higher number would
        // show and the case would fail.
        for (int k = 1; k <= 7; ++k)
            if (tb.hit(k, c.x, c.y))
                hit = k;
        EXPECT_EQ(hit, c.button) << c.x << "," << c.y;
    }
}

TEST(Toolbar, DescriptionsShownOnlyForSim) {
    quelvo::Toolbar tb;
    // Only these three spellings turn descriptions on; "sIM" below does not, so the check is not a
    // plain case-insensitive comparison.
    for (const char* on : {"SIM", "Sim", "sim"}) {
        tb.showDescriptions = on;
        EXPECT_TRUE(tb.descriptionsShown()) << on;
    }
    for (const char* off : {"NAO", "sIM", "   "}) {
        tb.showDescriptions = off;
        EXPECT_FALSE(tb.descriptionsShown()) << off;
    }
}

TEST(Toolbar, BevelStrokes) {
    // The background matches the button face, so the centre probe at (x + 5, 10) must stay grey in
    // both states.
    plat::Surface s(60, 40);
    s.setBackgroundRgb(0xC0C0C0);
    s.clear();
    const int x = 10;
    struct Probe {
        int x, y;
        plat::Rgb raised, sunken;
    };
    // Outer frame x..x+26 by 3..27, inner lines at x+1, x+24, x+25 and y 4, 25, 26.
    const Probe probes[] = {
        {x + 5, 3, 0xFFFFFF, 0x000000},  {x, 10, 0xFFFFFF, 0x000000},
        {x + 5, 27, 0x000000, 0xFFFFFF}, {x + 26, 10, 0x000000, 0xFFFFFF},
        {x + 5, 4, 0xD0D0D0, 0x505050},  {x + 1, 10, 0xD0D0D0, 0x505050},
        {x + 5, 26, 0x505050, 0xD0D0D0}, {x + 25, 10, 0x505050, 0xD0D0D0},
        {x + 5, 10, 0xC0C0C0, 0xC0C0C0},
    };
    for (bool raised : {true, false}) {
        // The sunken pass draws over the raised one, so every probe also checks that each stroke
        // is repainted rather than left over. Raised puts the light colours top and left; sunken
        // swaps them.
        quelvo::BUTTON_BEVEL(s, x, -4, 3, 27, raised);
        for (const auto& p : probes)
            EXPECT_EQ(s.pixel(p.x, p.y), raised ? p.raised : p.sunken)
                << (raised ? "raised " : "sunken ") << p.x << "," << p.y;
    }
}

TEST_F(QuelvoFixture, DescriptionBox) {
    auto& q = start();
    // Button 4's description box spans 297..440 by 32..52: a black frame around a pale yellow
    // fill.
    quelvo::DESCRITOR(q, 4);
    auto& s = platform().surface();
    EXPECT_EQ(pixel(297, 32), 0x000000u);
    EXPECT_EQ(pixel(440, 52), 0x000000u);
    EXPECT_EQ(pixel(299, 34), 0xFFFFDDu);
    // "      Undoes" starts at x 330: its first ink stands after the six blanks.
    s.initFonts();
    s.selectFont("t'Arial'h14");
    // The blank width is measured in the box's own font, so the expected first-ink position
    // follows the font rather than a fixed number.
    const int blanks = s.textWidth("      ");
    int firstInk = 10000;
    for (int y = 33; y <= 51; ++y)
        for (int x = 298; x <= 439; ++x)
            if (pixel(x, y) == 0x000000u)
                firstInk = std::min(firstInk, x);
    EXPECT_GE(firstInk, 330 + blanks);
    // The three-pixel allowance covers the space before the first glyph's ink.
    EXPECT_LE(firstInk, 330 + blanks + 3);

    // Code 0 clears the box to the band colour; it is sampled every 13 pixels across its width.
    quelvo::DESCRITOR(q, 0);
    for (int x = 297; x <= 440; x += 13)
        EXPECT_EQ(pixel(x, 40), 0xB0B0B0u);
}

TEST_F(QuelvoFixture, LoadBmpRestoresTheStandardColours) {
    auto& q = start();
    QImage chart(8, 8, QImage::Format_Indexed8);
    // Every table entry is (1, 2, 3), and index 0 fills the image, so each pixel reads 0x010203
    // once drawn.
    QVector<QRgb> table(256, qRgb(1, 2, 3));
    chart.setColorTable(table);
    chart.fill(0);
    ASSERT_TRUE(chart.save(QString::fromStdString((dir() / "chart.bmp").string()), "BMP"));
    EXPECT_EQ(quelvo::LOAD_BMP(q, "chart.bmp      ", 2, 67), 0);  // trailing blanks do not count
    auto& s = platform().surface();
    // After loading, palette entry 12 is red again even though the bitmap's table held (1, 2, 3)
    // there.
    EXPECT_EQ(s.paletteEntry(12), 0xFF0000u);
    s.setColorIndex(12);
    EXPECT_EQ(s.color(), 0xFF0000u);
    EXPECT_EQ(pixel(2, 67), 0x010203u);
    // A missing file returns -1, and entry 0 stays black.
    EXPECT_EQ(quelvo::LOAD_BMP(q, "missing.bmp", 2, 67), -1);
    EXPECT_EQ(s.paletteEntry(0), 0x000000u);
}

TEST_F(QuelvoFixture, IconsAreDrawnByButtonsOnlyOnce) {
    auto& q = start();
    auto& s = platform().surface();
    s.setColorRgb(0x123456);
    // Paints button 1's box before `BUTTONS(q, 1)`; the colour surviving inside it shows the call
    // leaves the icon area untouched.
    s.rectangle(true, 263, 3, 263 + 26, 27);
    quelvo::BUTTONS(q, 1);
    EXPECT_EQ(pixel(263 + 10, 10), 0x123456u);
}

// The dispatcher shows the action's button pressed while the step runs and
// returns everything to rest afterwards.
TEST_F(QuelvoFixture, UndoFromTheFileMenuShowsButtonFourPressed) {
    auto& q = start();
    const int x4 = q.toolbar.buttonX(4);
    const QImage highlighted = picture("TB/Fig4_color.bmp");
    const QImage normal = picture("TB/Fig4.bmp");
    ASSERT_FALSE(highlighted.isNull());
    ASSERT_FALSE(normal.isNull());
    // The two states are told apart by the whole icon.
    ASSERT_GT(quelvo_test::differingPixels(highlighted, normal), 20);
    quelvo::DESCRITOR(q, 4);
    int runs = 0;
    // The step checks the state while it runs: the busy flag and undo code are set, menus 1 and 2
    // are disabled, menu 3 stays enabled, and button 4 is sunken with its highlighted icon.
    q.plugins.steps[quelvo::kUndo] = [&] {
        ++runs;
        EXPECT_EQ(q.flags.busyFlag, quelvo::kBusy);
        EXPECT_EQ(q.flags.actionCode, quelvo::kUndo);
        EXPECT_FALSE(platform().menuItemEnabled(1, 0));
        EXPECT_FALSE(platform().menuItemEnabled(2, 0));
        EXPECT_TRUE(platform().menuItemEnabled(3, 0));
        EXPECT_EQ(pixel(x4, 3), 0x000000u);        // sunken: dark outer top edge
        EXPECT_EQ(pixel(x4 + 26, 27), 0xFFFFFFu);  // light outer bottom-right
        EXPECT_EQ(mismatches(highlighted, x4 + 2, 5), 0);
    };
    platform().triggerMenuItem(1, 4);
    EXPECT_EQ(runs, 1);
    // Afterwards the flags are back to 0, the menus are enabled again, the bevel is gone and the
    // normal icon is back.
    EXPECT_EQ(q.flags.busyFlag, 0);
    EXPECT_EQ(q.flags.actionCode, 0);
    EXPECT_TRUE(platform().menuItemEnabled(1, 0));
    EXPECT_TRUE(platform().menuItemEnabled(2, 0));
    EXPECT_EQ(pixel(x4, 3), 0xC0C0C0u);
    EXPECT_EQ(pixel(x4 + 26, 27), 0xC0C0C0u);
    EXPECT_EQ(mismatches(normal, x4 + 2, 5), 0);
    EXPECT_EQ(pixel(350, 40), 0xB0B0B0u);  // description box cleared
}

TEST_F(QuelvoFixture, EveryActionCallbackRunsItsOwnStep) {
    auto& q = start();
    std::vector<int> ran;
    for (int k = 1; k <= 7; ++k)
        q.plugins.steps[k] = [&ran, &q, k] { ran.push_back(k * 10 + q.flags.actionCode); };
    for (auto* cb : {quelvo::NOVO, quelvo::ABRIR, quelvo::EXEC, quelvo::RESULTADOS, quelvo::PP1, quelvo::PP2,
                     quelvo::PP3})
        cb(q);
    EXPECT_EQ(ran, (std::vector<int>{11, 22, 33, 44, 55, 66, 77}));
}

TEST_F(QuelvoFixture, DispatcherIgnoresUnknownActions) {
    auto& q = start();
    // Codes 0 and 9 lie outside 1..7; the dispatcher must leave the surface and both flags
    // unchanged.
    for (int code : {0, 9}) {
        const QImage before = platform().surface().snapshot();
        q.flags.actionCode = code;
        q.flags.busyFlag = 1;
        quelvo::DO_WHILE(q, code);
        EXPECT_EQ(platform().surface().snapshot(), before) << code;
        EXPECT_EQ(q.flags.actionCode, code);
        EXPECT_EQ(q.flags.busyFlag, 1);
    }
}

// The dispatcher runs the action it is given, whatever the action code
// holds, and leaves the program idle.
TEST_F(QuelvoFixture, DispatcherRunsTheActionItIsGiven) {
    auto& q = start();
    std::vector<int> ran;
    for (int k = 1; k <= 7; ++k)
        q.plugins.steps[k] = [&ran, k] { ran.push_back(k); };
    q.flags.actionCode = quelvo::kClear;
    q.flags.busyFlag = quelvo::kBusy;
    // The argument decides over the `kClear` already held in `actionCode`; afterwards the program
    // is idle with no action.
    quelvo::DO_WHILE(q, quelvo::kUndo);
    EXPECT_EQ(ran, std::vector<int>{quelvo::kUndo});
    EXPECT_EQ(q.flags.actionCode, quelvo::kNoAction);
    EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
}

using ToolbarPress = QuelvoFixture;

TEST_F(ToolbarPress, ReleaseOnAnotherButtonRunsThatButtonsAction) {
    auto& q = start();
    std::vector<int> ran;
    for (int k = 1; k <= 7; ++k)
        q.plugins.steps[k] = [&ran, k] { ran.push_back(k); };
    const QImage normal2 = picture("TB/Fig2.bmp");
    ASSERT_GT(quelvo_test::differingPixels(normal2, picture("TB/Fig2_color.bmp")), 20);
    // Pressing on button 2 and releasing on button 5 runs only step 5, and button 2 returns to
    // rest.
    pressAndRelease(q.toolbar.buttonX(2) + 10, 15, q.toolbar.buttonX(5) + 10, 15);
    EXPECT_EQ(ran, std::vector<int>{5});
    EXPECT_EQ(q.flags.busyFlag, 0);
    const int x2 = q.toolbar.buttonX(2);
    EXPECT_EQ(pixel(x2, 3), 0xC0C0C0u);  // button 2 back at rest
    EXPECT_EQ(mismatches(normal2, x2 + 2, 5), 0);  // the press had highlighted it
}

TEST_F(ToolbarPress, ReleaseOutsideEveryButtonRunsNothing) {
    auto& q = start();
    int runs = 0;
    for (int k = 1; k <= 7; ++k)
        q.plugins.steps[k] = [&runs] { ++runs; };
    // The release at y 27 is on button 3's bottom edge, outside its strict hit area, so nothing
    // runs and every button is left at rest.
    pressAndRelease(q.toolbar.buttonX(3) + 10, 15, q.toolbar.buttonX(3) + 10, 27);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(q.flags.busyFlag, 0);
    EXPECT_EQ(pixel(350, 40), 0xB0B0B0u);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(pixel(q.toolbar.buttonX(k), 3), 0xC0C0C0u) << k;
}

TEST_F(QuelvoFixture, HoverHighlightsAndLeavingRestores) {
    auto& q = start();
    const int x2 = q.toolbar.buttonX(2);
    const int x3 = q.toolbar.buttonX(3);
    // Hovering raises button 2 and shows its description; moving to button 3 lowers 2, raises 3
    // and updates `hover`.
    quelvo::MOUSE(q, plat::MouseMove, 0, x2 + 10, 15);
    EXPECT_EQ(pixel(x2, 3), 0xFFFFFFu);  // raised: light outer top edge
    EXPECT_EQ(pixel(299, 34), 0xFFFFDDu);
    quelvo::MOUSE(q, plat::MouseMove, 0, x3 + 10, 15);
    EXPECT_EQ(pixel(x2, 3), 0xC0C0C0u);
    EXPECT_EQ(pixel(x3, 3), 0xFFFFFFu);
    EXPECT_EQ(q.toolbar.hover[2], 0);
    EXPECT_EQ(q.toolbar.hover[3], 1);
    EXPECT_EQ(pixel(299, 34), 0xFFFFDDu);

    // With descriptions off, hovering still raises the button but the cleared box keeps the band
    // colour.
    q.toolbar.showDescriptions = "NAO";
    quelvo::MOUSE(q, plat::MouseMove, 0, 10, 300);
    quelvo::DESCRITOR(q, 0);
    quelvo::MOUSE(q, plat::MouseMove, 0, x2 + 10, 15);
    EXPECT_EQ(pixel(x2, 3), 0xFFFFFFu);
    EXPECT_EQ(pixel(299, 34), 0xB0B0B0u);
}

// Leaving the toolbar clears the description of the button that was left.
TEST_F(QuelvoFixture, LeavingTheToolbarClearsTheDescription) {
    auto& q = start();
    const int ox = q.settings.originX;
    const int x4 = q.toolbar.buttonX(4);
    quelvo::MOUSE(q, plat::MouseMove, 0, x4 + 10, 15);
    ASSERT_EQ(pixel(ox + 299, 34), 0xFFFFDDu);
    // y 40 is below the button's last row (26) yet still in the band, so the pointer has left the
    // button.
    quelvo::MOUSE(q, plat::MouseMove, 0, x4 + 10, 40);  // below the button, in the band
    EXPECT_EQ(q.toolbar.hover[4], 0);
    EXPECT_EQ(pixel(x4, 3), 0xC0C0C0u);
    int left = 0;  // pixels of the description box not in the band's colour
    for (int y = 32; y <= 52; ++y)
        for (int x = ox + 297; x <= ox + 440; ++x)
            left += pixel(x, y) != q.toolbar.bandColor;
    EXPECT_EQ(left, 0);
}

TEST_F(QuelvoFixture, StartScreens) {
    auto& q = start();
    // Grid panel steps for several window widths.
    const std::pair<int, int> steps[] = {{800, 28}, {1024, 33}, {1280, 49}, {958, 29}, {950, 28}, {810, 37}};
    for (auto [w, step] : steps)
        EXPECT_EQ(quelvo::gridPanelStep(w), step) << w;

    // The splash screen drawn later covers the whole work area.
    auto& s = platform().surface();
    s.setColorRgb(0xFF0000);
    // The red fill makes any pixel the splash screen fails to cover show up.
    s.rectangle(true, 0, 55, 799, 599);
    // (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84 centre an 800 x 600 area.
    q.settings.originX = 112;  // as on a 1024 x 768 screen
    q.settings.originY = 84;
    quelvo::SPLASH_SCREEN(q, false);
    EXPECT_EQ(pixel(5, 580), 0x909090u);
    EXPECT_EQ(pixel(5, 40), 0xB0B0B0u);
    const QImage logo = picture("TB/Logo.bmp");
    ASSERT_FALSE(logo.isNull());
    int logoInk = 0;  // logo pixels that differ from the background
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logoInk += rgbOf(logo, x, y) != 0x909090u;
    // Requiring over 1000 pixels of ink keeps the logo comparison from passing on a plain
    // background.
    ASSERT_GT(logoInk, 1000);
    EXPECT_EQ(mismatches(logo, 422, 284), 0);
    bool white = false;
    // Searches a 48 x 36 window for any white pixel of the title.
    for (int y = 494; y < 530 && !white; ++y)
        for (int x = 212; x < 260 && !white; ++x)
            white = pixel(x, y) == 0xFFFFFFu;
    EXPECT_TRUE(white) << "title not drawn near (212, 494)";
}

}  // namespace
