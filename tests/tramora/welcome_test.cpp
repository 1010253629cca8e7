/*
 * Tests the welcome screen that start() draws: the top band and its lines, eight grey stripes down
 * the left, a bevelled frame around the picture, and the shadowed title. Both the picture and the
 * title position depend on the language read from the "idioma" file written before start. The
 * checks go through the fixture's pixel() and snapshot(), and the leftmost helper finds the
 * title's horizontal position by colour. Further tests cover a missing picture, the state that
 * LAYOUT resets, and the menu states it leaves in the variant started with start(true).
 */
#include <gtest/gtest.h>

#include "tests/tramora/fixture.h"
#include "grid/frame/gera.h"
#include "grid/frame/layout.h"

namespace {

using tramora_test::rgbOf;
using tramora_test::TramoraFixture;
namespace fs = std::filesystem;

class Welcome : public TramoraFixture {
protected:
    // Leftmost column of the title's grey shadow (palette 8) and of its
    // light copy (palette 7) in the title band.
    int leftmost(plat::Rgb c) {
        const QImage img = snapshot();
        // Columns form the outer loop, so the first match found is the leftmost column.
        for (int x = 226; x < 700; ++x)
            for (int y = 465; y < 545; ++y)
                if (rgbOf(img, x, y) == c)
                    return x;
        // -1 means the colour is absent, which the callers rule out with ASSERT_GT.
        return -1;
    }
};

// On the 800 x 800 offscreen surface: stripes 28 wide, the frame from
// (345, 140) to (694, 397), the picture at (355, 150), the title from
// (275, 471): its block stands at (800 - 600) / 3 + 155 = 221.
TEST_F(Welcome, KeyInkInEnglish) {
    auto& t = start();
    ASSERT_EQ(t.window.config.width, 800);
    ASSERT_EQ(t.window.config.height, 800);
    // Band and its two lines.
    EXPECT_EQ(pixel(700, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(700, 1), 0xC0C0C0u);
    EXPECT_EQ(pixel(700, 29), 0xC0C0C0u);
    EXPECT_EQ(pixel(700, 30), 0x000000u);
    // Stripes: the first 0..28, stripe k from 28(k-1)+1 to 28k, the eighth to 225.
    const plat::Rgb stripes[8] = {0x777777, 0x888888, 0x999999, 0xAAAAAA, 0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE};
    // For example, stripe 3 runs from 57 to 84. The first stripe starts at 0, and the eighth
    // reaches 225 instead of 224.
    for (int k = 1; k <= 8; ++k) {
        const int x1 = k == 1 ? 0 : 28 * (k - 1) + 1;
        const int x2 = k == 8 ? 225 : 28 * k;
        EXPECT_EQ(pixel(x1, 31), stripes[k - 1]) << k;
        EXPECT_EQ(pixel(x2, 599), stripes[k - 1]) << k;
    }
    EXPECT_EQ(pixel(226, 300), 0xFFFFFFu);
    // The bevelled frame, dark outside to white inside.
    const plat::Rgb frame[10] = {0x777777, 0x777777, 0x888888, 0x999999, 0xAAAAAA,
                                 0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE, 0xFFFFFF};
    // The frame is ten pixels thick on each side. Step k = 0 is the outer edge, at 345, 694, 140
    // and 397, and step 9 is the white ring just outside the picture opening.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(pixel(345 + k, 260), frame[k]) << k;
        EXPECT_EQ(pixel(694 - k, 260), frame[k]) << k;
        EXPECT_EQ(pixel(500, 140 + k), frame[k]) << k;
        EXPECT_EQ(pixel(500, 397 - k), frame[k]) << k;
    }
    // The English picture fills the opening exactly.
    const QImage en = picture("TB/Tramora_e.bmp").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(en.size(), QSize(330, 238));
    // Both images are converted to RGB32 so that only their pixels, not their formats, are
    // compared.
    EXPECT_EQ(snapshot().copy(355, 150, 330, 238).convertToFormat(QImage::Format_RGB32), en);
    // The title: shadow from x 275, its light copy 3 pixels right, nothing
    // of it above y 471.
    const int shadow = leftmost(0x808080);
    const int light = leftmost(0xC0C0C0);
    ASSERT_GT(shadow, 0);
    EXPECT_GE(shadow, 275);
    EXPECT_LE(shadow, 285);
    EXPECT_EQ(light, shadow + 3);
    const QImage img = snapshot();
    // The whole width from the stripes' edge is scanned, so any shadow pixel above y 471 fails the
    // test.
    for (int x = 226; x < 800; ++x)
        for (int y = 400; y < 471; ++y)
            ASSERT_NE(rgbOf(img, x, y), 0x808080u) << x << "," << y;
}

TEST_F(Welcome, PortuguesePictureAndTitleStandFurtherLeft) {
    // Writing "1" to idioma before start selects the Portuguese picture, Tramora_p.bmp, in place
    // of Tramora_e.bmp.
    writeFile("idioma", "1");
    start();
    const QImage pt = picture("TB/Tramora_p.bmp").convertToFormat(QImage::Format_RGB32);
    const QImage en = picture("TB/Tramora_e.bmp").convertToFormat(QImage::Format_RGB32);
    ASSERT_NE(pt, en);
    EXPECT_EQ(snapshot().copy(355, 150, 330, 238).convertToFormat(QImage::Format_RGB32), pt);
    const int shadow = leftmost(0x808080);
    // This range lies 20 pixels left of the English 275 to 285.
    EXPECT_GE(shadow, 255);
    EXPECT_LE(shadow, 265);
}

TEST_F(Welcome, MissingPictureLeavesTheOpeningEmptyWithoutAMessage) {
    fs::remove(dir() / "TB" / "Tramora_e.bmp");
    auto& t = start();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(t.welcomeShown, 1);
    // The frame is still drawn around the opening: dark at its outer edge and white at its inner
    // ring.
    EXPECT_EQ(pixel(345, 260), 0x777777u);
    EXPECT_EQ(pixel(354, 260), 0xFFFFFFu);
    // The opening is sampled every 30 pixels over its 330 x 238 area, and every sample must be
    // white.
    for (int x = 355; x < 685; x += 30)
        for (int y = 150; y < 388; y += 30)
            EXPECT_EQ(pixel(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(Welcome, ResetsTheLegendAndTheDataSetFlags) {
    auto& t = start();
    t.smoothing.attractionMemory.state = 1;
    t.open.fromDigitizer = 1;
    t.view.legendText = tramora::padded("an earlier legend", 500);
    // Clearing welcomeShown makes LAYOUT draw the welcome screen again and perform its resets.
    t.welcomeShown = 0;
    tramora::LAYOUT(t);
    EXPECT_EQ(t.smoothing.attractionMemory.state, 0);
    EXPECT_EQ(t.open.fromDigitizer, 0);
    EXPECT_EQ(t.view.legendText, std::string(500, ' '));
    EXPECT_EQ(t.welcomeShown, 1);
}

TEST_F(Welcome, IdleStatesInTheNorvaneVariant) {
    auto& t = start(true);
    // The open request is replaced by one that builds a 3 x 3 grid and reports it as shown, so the
    // poll leaves the grid-shown menu states.
    t.requests.openDataSet = [](tramora::Tramora& t) {
        rectangularGrid(t, 3, 3, 1.0, 1.0);
        return tramora::RequestEnd::GridShown;
    };
    t.post(tramora::kOpenData);
    tramora::POLL_PASS(t);
    EXPECT_TRUE(platform().menuItemEnabled(2, 19));
    platform().setMenuItemEnabled(3, 0, false);
    // LAYOUT disables item (2, 19) and re-enables the first item of menu 3, which was disabled
    // just before.
    tramora::LAYOUT(t);
    EXPECT_FALSE(platform().menuItemEnabled(2, 19));
    EXPECT_TRUE(platform().menuItemEnabled(3, 0));
    EXPECT_FALSE(platform().menuItemEnabled(3, 1));
    EXPECT_TRUE(platform().menuItemEnabled(1, 1));
    EXPECT_TRUE(platform().menuItemEnabled(1, 3));
}

}  // namespace
