// The Zavrex-mode start screen and its look-alike toolbar, drawn on surfaces
// of the sizes the screen distinguishes (640, 800 and wider), with and
// without its pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <climits>
#include <memory>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "digitizer/frame/menus.h"
#include "digitizer/frame/startup.h"
#include "digitizer/frame/zav3.h"
#include "tests/digitizer/fixture.h"

namespace {

namespace fs = std::filesystem;
using plat::Rgb;

constexpr Rgb kStartBackground = 0x909090;
constexpr Rgb kNavy = 0x000080;

const char* const kPictures[] = {"ctt.bmp", "ctt1.bmp", "Zavrex.bmp", "F2D.bmp",  "G2D.bmp",  "F3D.bmp",
                                 "G3D.bmp", "F2DD.bmp", "G2DD.bmp",   "F3DD.bmp", "G3DD.bmp"};

// A program folder with the screen's pictures, and a surface of a screen's
// size cleared to the start background, as the start-up leaves it.
class ZavScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(TEST_BINARY_DIR) / "work" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* name : kPictures)
            fs::copy_file(fs::path(TEST_PROGRAM_FOLDER) / name, dir_ / name);
    }

    // Draws the screen for a screen of width x height; returns the surface.
    plat::Surface& draw(int width, int height) {
        surface_.emplace(width, height);
        surface_->setBackgroundRgb(kStartBackground);
        surface_->clear();
        screenWidth = width;
        screenHeight = height;
        pauses.clear();
        quelvo::ZavTarget t{*surface_, dir_.string(), [this](int ms) { pauses.push_back(ms); }, screenWidth,
                            screenHeight};
        quelvo::ZAV3(t);
        return *surface_;
    }

    QImage picture(const std::string& name) const { return QImage(QString::fromStdString((dir_ / name).string())); }
    void remove(const std::string& name) { fs::remove(dir_ / name); }

    // Pixels of `pic` (upper-left corner at (x, y)) that the surface does not
    // show; parts outside the surface are not compared.
    int mismatches(const QImage& pic, int x, int y) const {
        int count = 0;
        for (int j = 0; j < pic.height(); ++j)
            for (int i = 0; i < pic.width(); ++i) {
                const int sx = x + i, sy = y + j;
                if (sx < 0 || sy < 0 || sx >= surface_->width() || sy >= surface_->height())
                    continue;
                count += surface_->pixel(sx, sy) != (pic.pixel(i, j) & 0xFFFFFFu);
            }
        return count;
    }

    int pauseTotal() const { return std::accumulate(pauses.begin(), pauses.end(), 0); }

    fs::path dir_;
    std::optional<plat::Surface> surface_;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<int> pauses;
};

// Colour of a pixel of the bevelled box (x..x+30, top..bottom) of a button,
// or nothing for pixels inside the inner ring. Strokes drawn later win at the
// corners they share.
std::optional<Rgb> bevelPixel(int i, int j, int x, int top, int bottom, bool raised) {
    const int right = x + 30;
    const Rgb outerLight = raised ? 0xFFFFFF : 0x000000, outerDark = raised ? 0x000000 : 0xFFFFFF;
    const Rgb innerLight = raised ? 0xD0D0D0 : 0x505050, innerDark = raised ? 0x505050 : 0xD0D0D0;
    if (j == bottom || i == right)
        return outerDark;
    if (j == top || i == x)
        return outerLight;
    if (j == bottom - 1 || i == x + 29)
        return innerDark;
    if (j == top + 1 || i == x + 1)
        return innerLight;
    return std::nullopt;
}

struct LayoutCase {
    int width, height;
    // Anchors by hand from the layout's rules.
    int W, H, A, B, C, D, E, E2, G, P, Q, R, S, y0;
};

const LayoutCase kLayouts[] = {
    {800, 600, 800, 600, 670, 665, 360, 211, 82, 420, 640, 140, 540, 372, 127, 70},
    {640, 480, 640, 480, 510, 505, 288, 169, 52, 348, 522, 116, 444, 300, 97, 0},
    {1024, 768, 800, 600, 670, 665, 360, 211, 82, 420, 640, 140, 540, 372, 127, 70},
    {1280, 1024, 800, 600, 670, 665, 360, 211, 82, 420, 640, 140, 540, 372, 127, 70},
    {1024, 576, 800, 600, 670, 665, 360, 211, 82, 420, 640, 140, 540, 372, 127, 70},
    {700, 500, 700, 500, 570, 565, 300, 176, 57, 360, 540, 120, 460, 312, 102, 70},
};

TEST(ZavLayout, WorkingSizeAndAnchors) {
    for (const LayoutCase& c : kLayouts) {
        int W = 0, H = 0;
        quelvo::zavWorkingSize(c.width, c.height, W, H);
        EXPECT_EQ(W, c.W) << c.width;
        EXPECT_EQ(H, c.H) << c.width;
        const quelvo::ZavAnchors a = quelvo::zavAnchors(W, H);
        const int got[] = {a.A, a.B, a.C, a.D, a.E, a.E2, a.G, a.P, a.Q, a.R, a.S, a.y0};
        const int want[] = {c.A, c.B, c.C, c.D, c.E, c.E2, c.G, c.P, c.Q, c.R, c.S, c.y0};
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(got[k], want[k]) << c.width << "x" << c.height << " anchor " << k;
        EXPECT_EQ(a.narrow, c.W == 640);
    }
}

// Where the pictures, the title box and the pressed button land.
struct PlaceCase {
    int width, height;
    const char* panel;
    int panelX, panelY;
    int logoX, logoY;
    int titleLeft, titleTop, titleRight, titleBottom;
    int buttonX, buttonY;  // the pressed button's box: x..x+30, y..y+14
};

const PlaceCase kPlaces[] = {
    {800, 600, "ctt.bmp", 73, 104, 700, 65, 100, 17, 531, 63, 18, 121},
    {640, 480, "ctt1.bmp", 49, 74, 540, -5, 42, 2, 473, 48, 5, 68},
    {1024, 768, "ctt.bmp", 73, 104, 700, 65, 100, 17, 531, 63, 18, 121},
    {1280, 1024, "ctt.bmp", 73, 104, 700, 65, 100, 17, 531, 63, 18, 121},
};

TEST_F(ZavScreen, PicturesTitleBoxAndPressedButtonLandInPlace) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        plat::Surface& s = draw(c.width, c.height);
        EXPECT_EQ(screenWidth, std::min(c.width, 800));
        EXPECT_EQ(screenHeight, c.width > 800 ? 600 : c.height);

        const QImage panel = picture(c.panel);
        ASSERT_FALSE(panel.isNull());
        EXPECT_EQ(mismatches(panel, c.panelX, c.panelY), 0);
        // The panel's inner frame hugs the picture: black, then palette 7.
        EXPECT_EQ(s.pixel(c.panelX - 1, c.panelY - 1), 0x000000u);
        EXPECT_EQ(s.pixel(c.panelX + panel.width(), c.panelY + panel.height()), 0x000000u);
        EXPECT_EQ(s.pixel(c.panelX - 2, c.panelY - 2), 0xC0C0C0u);

        EXPECT_EQ(mismatches(picture("Zavrex.bmp"), c.logoX, c.logoY), 0);

        // Sunken title box: dark top and left, light bottom and right.
        EXPECT_EQ(s.pixel(c.titleLeft, c.titleTop), 0x000000u);
        EXPECT_EQ(s.pixel(c.titleLeft + 1, c.titleTop), 0x000000u);
        EXPECT_EQ(s.pixel(c.titleLeft, c.titleBottom - 1), 0x000000u);
        EXPECT_EQ(s.pixel(c.titleRight, c.titleTop), 0xFFFFFFu);
        EXPECT_EQ(s.pixel(c.titleRight, c.titleBottom), 0xFFFFFFu);
        EXPECT_EQ(s.pixel(c.titleLeft, c.titleBottom), 0xFFFFFFu);
        EXPECT_EQ(s.pixel(c.titleLeft + 1, c.titleTop + 1), 0xC0C0C0u);
        EXPECT_EQ(s.pixel(c.titleRight - 1, c.titleBottom - 1), 0xC0C0C0u);
        EXPECT_EQ(s.pixel(c.titleLeft - 1, c.titleTop + 5), kStartBackground);

        // The first button pressed: sunken outer ring.
        EXPECT_EQ(s.pixel(c.buttonX, c.buttonY), 0x000000u);
        EXPECT_EQ(s.pixel(c.buttonX + 30, c.buttonY + 14), 0xFFFFFFu);
        EXPECT_EQ(s.pixel(c.buttonX + 1, c.buttonY + 1), 0x505050u);
        // Its indicator in palette 14, the screen's pale yellow.
        for (int y = c.buttonY; y <= c.buttonY + 13; ++y)
            for (int x = c.buttonX + 33; x <= c.buttonX + 34; ++x)
                EXPECT_EQ(s.pixel(x, y), 0xFFFFCCu) << x << "," << y;
        EXPECT_EQ(s.paletteEntry(14), 0xFFFFCCu);
        EXPECT_EQ(s.paletteEntry(25), 0x505050u);
        EXPECT_EQ(s.paletteEntry(27), 0x707070u);
        EXPECT_EQ(s.paletteEntry(39), 0xB0B0B0u);
        EXPECT_EQ(pauseTotal(), 650);
    }
}

// Ink of the bands and the central panel, worked out by hand from the
// layout's rules for the two layouts.
TEST_F(ZavScreen, BandsAndPanelInk) {
    struct Ink {
        int width, height, x, y;
        Rgb colour;
        const char* what;
    };
    constexpr Rgb k7 = 0xC0C0C0, kBlack = 0, kWhite = 0xFFFFFF, kLight = 0xBBBBBB, kColumn = 0xA0A0A0,
                  kNotch = 0x909090;
    const Ink inks[] = {
        {800, 600, 670, 300, kColumn, "right column"},
        {800, 600, 668, 40, kNotch, "top notch"},
        {800, 600, 300, 81, k7, "top band edge y 81"},
        {800, 600, 300, 82, kBlack, "top band edge y 82"},
        {800, 600, 300, 83, k7, "top band edge y 83"},
        {800, 600, 300, 84, kBlack, "top band edge y 84"},
        {800, 600, 673, 40, k7, "top band edge x 673"},
        {800, 600, 676, 40, kBlack, "top band edge x 676"},
        {800, 600, 300, 86, kLight, "light strip"},
        {800, 600, 679, 40, kLight, "upright light strip"},
        {800, 600, 682, 40, kWhite, "white upright"},
        {800, 600, 683, 40, kBlack, "black upright"},
        {800, 600, 660, 300, kColumn, "gap column"},
        {800, 600, 300, 90, kBlack, "panel top edge y 90"},
        {800, 600, 300, 91, k7, "panel top edge y 91"},
        {800, 600, 300, 92, kBlack, "panel top edge y 92"},
        {800, 600, 644, 300, kLight, "light strip right of the panel"},
        {800, 600, 647, 300, kWhite, "white line right of the panel"},
        {800, 600, 648, 300, kBlack, "black line right of the panel"},
        {800, 600, 641, 300, kBlack, "panel right edge x 641"},
        {800, 600, 640, 300, k7, "panel right edge x 640"},
        {800, 600, 639, 300, kBlack, "panel right edge x 639"},
        {800, 600, 667, 500, kNotch, "bottom notch"},
        {800, 600, 300, 420, kBlack, "panel bottom edge y 420"},
        {800, 600, 300, 421, k7, "panel bottom edge y 421"},
        {800, 600, 300, 422, kBlack, "panel bottom edge y 422"},
        {800, 600, 660, 421, kBlack, "black line over the bottom band"},
        {800, 600, 660, 422, kWhite, "white line over the bottom band"},
        {800, 600, 300, 425, kLight, "lower light strip"},
        {800, 600, 300, 428, kBlack, "bottom band edge y 428"},
        {800, 600, 300, 429, k7, "bottom band edge y 429"},
        {800, 600, 300, 431, k7, "bottom band edge y 431"},
        {800, 600, 676, 500, kBlack, "bottom band edge x 676"},
        {800, 600, 673, 500, k7, "bottom band edge x 673"},
        {800, 600, 66, 200, kWhite, "panel raised edge, left"},
        {800, 600, 67, 200, k7, "panel raised edge, inner left"},
        {800, 600, 69, 200, kNotch, "panel face"},
        {800, 600, 570, 200, kBlack, "panel raised edge, right"},
        {800, 600, 300, 416, kBlack, "panel raised edge, bottom"},
        {800, 600, 300, 436, 0x808080, "status bar"},
        {800, 600, 300, 439, kBlack, "status bar lower edge"},
        {800, 600, 114, 436, kWhite, "status bar left edge"},
        {640, 480, 300, 51, k7, "top band edge y 51"},
        {640, 480, 300, 52, kBlack, "top band edge y 52"},
        {640, 480, 300, 60, kBlack, "panel top edge y 60"},
        {640, 480, 300, 61, k7, "panel top edge y 61"},
        {640, 480, 523, 200, kBlack, "panel right edge x 523"},
        {640, 480, 522, 200, k7, "panel right edge x 522"},
        {640, 480, 516, 200, kNotch, "notch left of the panel edge"},
        {640, 480, 526, 200, kColumn, "no light strip in the 640 layout"},
        {640, 480, 522, 20, kColumn, "no white upright in the 640 layout"},
        {640, 480, 300, 348, kBlack, "panel bottom edge y 348"},
        {640, 480, 300, 349, k7, "panel bottom edge y 349"},
        {640, 480, 300, 356, kBlack, "bottom band edge y 356"},
        {640, 480, 42, 200, kWhite, "panel raised edge, left"},
        {640, 480, 300, 364, 0x808080, "status bar"},
    };
    int drawnWidth = 0;
    for (const Ink& ink : inks) {
        if (ink.width != drawnWidth) {
            draw(ink.width, ink.height);
            drawnWidth = ink.width;
        }
        EXPECT_EQ(surface_->pixel(ink.x, ink.y), ink.colour)
            << ink.width << ": " << ink.what << " at " << ink.x << "," << ink.y;
    }
}

// The strip of sample plots right of and below the look-alike on screens
// wider than 800.
TEST_F(ZavScreen, WideScreensShowTheSamplePlots) {
    struct Case {
        int width, height;
        std::vector<std::pair<const char*, int>> columns;  // picture, x
    };
    const int rows[] = {0, 157, 329, 482};
    const Case cases[] = {
        {1024, 768, {{"F2D", 851}, {"G2D", 851}, {"F3D", 851}, {"G3D", 851}}},
        {1280, 1024,
         {{"F2D", 876}, {"G2D", 876}, {"F3D", 876}, {"G3D", 876}, {"F2DD", 1071}, {"G2DD", 1071},
          {"F3DD", 1071}, {"G3DD", 1071}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        plat::Surface& s = draw(c.width, c.height);
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            const QImage pic = picture(std::string(c.columns[k].first) + ".bmp");
            ASSERT_FALSE(pic.isNull());
            EXPECT_EQ(mismatches(pic, c.columns[k].second, rows[k % 4]), 0) << c.columns[k].first;
        }
        for (int y : {0, 300, 602}) {
            EXPECT_EQ(s.pixel(846, y), 0x000000u);
            EXPECT_EQ(s.pixel(847, y), 0x000000u);
        }
        for (int x : {0, 400, 847}) {
            EXPECT_EQ(s.pixel(x, 601), 0x000000u);
            EXPECT_EQ(s.pixel(x, 602), 0x000000u);
        }
        EXPECT_EQ(s.pixel(848, 300), 0xB0B0B0u);
        EXPECT_EQ(s.pixel(400, 603), 0xB0B0B0u);
        EXPECT_EQ(s.pixel(c.width - 1, c.height - 1), 0xB0B0B0u);
        // The look-alike's right column runs down to y 600.
        EXPECT_EQ(s.pixel(845, 300), 0xA0A0A0u);
    }

    // The same on a 800-wide screen: nothing right of the column.
    draw(800, 600);
    EXPECT_EQ(surface_->pixel(799, 300), 0xA0A0A0u);
}

TEST_F(ZavScreen, MissingSamplePlotLeavesItsPlaceGrey) {
    remove("G2D.bmp");
    plat::Surface& s = draw(1024, 768);
    const QImage missing = QImage(QString::fromStdString((fs::path(TEST_PROGRAM_FOLDER) / "G2D.bmp").string()));
    for (int y = 157; y < 157 + missing.height(); ++y)
        for (int x = 851; x < 851 + missing.width(); ++x)
            ASSERT_EQ(s.pixel(x, y), 0xB0B0B0u) << x << "," << y;
    EXPECT_EQ(mismatches(picture("F3D.bmp"), 851, 329), 0);
}

// Every pixel of `colour` at (x, y) inside `box` has the pixels of the
// earlier layers of a shadowed text where they were drawn: at (x - dx, y - dy)
// the middle layer or the top one, at (x - 2dx, y - 2dy) any of the three.
void expectShadowed(const plat::Surface& s, int x1, int y1, int x2, int y2, int dx, int dy, int& navyCount,
                    int& top, int& left) {
    navyCount = 0;
    top = INT_MAX;
    left = INT_MAX;
    int broken = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (s.pixel(x, y) != kNavy)
                continue;
            ++navyCount;
            top = std::min(top, y);
            left = std::min(left, x);
            const Rgb middle = s.pixel(x - dx, y - dy);
            const Rgb back = s.pixel(x - 2 * dx, y - 2 * dy);
            broken += !(middle == kNavy || middle == 0x505050u);
            broken += !(back == kNavy || back == 0x505050u || back == 0x707070u);
        }
    EXPECT_EQ(broken, 0);
}

TEST_F(ZavScreen, MissingPicturesAreDrawnInstead) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{800, 600}, Case{640, 480}}) {
        SCOPED_TRACE(c.width);
        remove("ctt.bmp");
        remove("ctt1.bmp");
        remove("Zavrex.bmp");
        plat::Surface& s = draw(c.width, c.height);
        int W = 0, H = 0;
        quelvo::zavWorkingSize(c.width, c.height, W, H);
        const quelvo::ZavAnchors a = quelvo::zavAnchors(W, H);

        // The light-blue panel, inside the panel's black frame.
        const int px1 = a.P - 67, py1 = a.S - 23, px2 = a.Q + 23, py2 = a.R + 37;
        for (auto [x, y] : {std::pair{px1, py1}, {px2, py1}, {px1, py2}, {px2, py2}})
            EXPECT_EQ(s.pixel(x, y), 0xA9CBEDu) << x << "," << y;
        EXPECT_EQ(s.pixel(px1 - 1, py1 - 1), 0x000000u);

        // Three shadowed captions, each with its top layer below its own y.
        const int span = a.R - a.S;
        const int captionY[3] = {a.S + (span - 180) / 4, a.S + (span - 180) / 2 + 60,
                                 a.S + (3 * span - 540) / 4 + 120};
        int navy = 0, top = 0, left = 0;
        expectShadowed(s, px1, py1, px2, py2, 2, 1, navy, top, left);
        EXPECT_GT(navy, 0);
        EXPECT_GE(top, captionY[0] + 2);
        EXPECT_GE(left, a.P - 65 + 4);
        for (int k = 0; k < 3; ++k) {
            int inBand = 0;
            for (int y = captionY[k] + 2; y < captionY[k] + 2 + 40; ++y)
                for (int x = px1; x <= px2; ++x)
                    inBand += s.pixel(x, y) == kNavy;
            EXPECT_GT(inBand, 0) << "caption " << k;
        }

        // The six letters of the logo in the right column, layered by (4, 4).
        const int ly0 = a.y0 - 5;
        expectShadowed(s, a.A + 20, std::max(0, ly0), W - 1, H - 1, 4, 4, navy, top, left);
        EXPECT_GT(navy, 0);
        EXPECT_GE(top, ly0 + 8);
        // Italic capitals lean out to the left of their cell by a few pixels.
        EXPECT_GE(left, a.A + 20);
        quelvo::ZavLetter letters[6];
        quelvo::zavLogoLetters(a, letters);
        for (const auto& l : letters) {
            int inBox = 0;
            for (int y = l.y + 8; y < l.y + 8 + 50; ++y)
                for (int x = l.x + 8; x < l.x + 8 + 60; ++x)
                    inBox += s.pixel(x, y) == kNavy;
            EXPECT_GT(inBox, 0) << l.letter;
        }
        // The letters take 30 ms each and 10 ms between their layers.
        EXPECT_EQ(pauseTotal(), 650 + 300);
    }
}

TEST_F(ZavScreen, PanelPictureAndStandInDiffer) {
    const QImage withPictures = draw(800, 600).snapshot();
    remove("ctt.bmp");
    const QImage without = draw(800, 600).snapshot();
    EXPECT_GT(quelvo_test::differingPixels(withPictures, without), 491 * 306 / 2);
    // Only the panel's opening changed.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if ((withPictures.pixel(x, y) & 0xFFFFFFu) != (without.pixel(x, y) & 0xFFFFFFu)) {
                ASSERT_TRUE(x >= 73 && x <= 563 && y >= 104 && y <= 409) << x << "," << y;
            }
}

// The look-alike toolbar alone, on a blank surface.
std::unique_ptr<plat::Surface> toolbarSurface(int width, bool withEdges) {
    auto s = std::make_unique<plat::Surface>(width, 480);
    s->setBackgroundRgb(kStartBackground);
    s->clear();
    quelvo::ZAV_BUTTONS(*s);
    if (withEdges)
        quelvo::ZAV_BUTTONUP(*s);
    return s;
}

struct ToolbarCase {
    int width;
    int left, right, firstRow;  // column x and first row y
    bool frames;
};
const ToolbarCase kToolbars[] = {{800, 18, 591, 118, true}, {640, 5, 482, 65, false}, {1024, 18, 591, 118, true}};

TEST(ZavToolbar, ButtonsPlatesIndicatorsAndEdges) {
    // Row offsets of the 28 buttons, left column first.
    const int leftRows[] = {0, 18, 36, 54, 72, 90, 108, 152, 170, 188, 206, 224, 242, 260};
    const int rightRows[] = {0, 18, 36, 67, 85, 103, 121, 139, 157, 175, 206, 224, 242, 260};
    for (const ToolbarCase& c : kToolbars) {
        SCOPED_TRACE(c.width);
        const auto drawn = toolbarSurface(c.width, true);
        plat::Surface& s = *drawn;
        int edgeErrors = 0, plateErrors = 0, indicatorErrors = 0;
        for (int column = 0; column < 2; ++column)
            for (int r = 0; r < 14; ++r) {
                const int x = column == 0 ? c.left : c.right;
                const int y = c.firstRow + (column == 0 ? leftRows[r] : rightRows[r]);
                for (int j = y + 3; j <= y + 17; ++j)
                    for (int i = x; i <= x + 30; ++i)
                        if (auto want = bevelPixel(i, j, x, y + 3, y + 17, true))
                            edgeErrors += s.pixel(i, j) != *want;
                plateErrors += s.pixel(x + 2, y + 5) != 0xB0B0B0u;
                if (column == 0) {
                    for (int j = y + 3; j <= y + 16; ++j)
                        indicatorErrors += s.pixel(x + 33, j) != 0x808080u || s.pixel(x + 34, j) != 0x808080u;
                    indicatorErrors += s.pixel(x + 35, y + 10) == 0x808080u;
                } else {
                    for (int j = y + 9; j <= y + 12; ++j)
                        for (int i = x + 33; i <= x + 36; ++i)
                            indicatorErrors += s.pixel(i, j) != 0x808080u;
                    // Neighbours a long caption cannot reach.
                    indicatorErrors += s.pixel(x + 37, y + 10) == 0x808080u;
                    indicatorErrors += s.pixel(x + 36, y + 13) == 0x808080u;
                    indicatorErrors += s.pixel(x + 36, y + 8) == 0x808080u;
                }
            }
        EXPECT_EQ(edgeErrors, 0);
        EXPECT_EQ(plateErrors, 0);
        EXPECT_EQ(indicatorErrors, 0);

        // Group frames: black outline, white outline two pixels out.
        struct Group {
            bool right;
            int firstRow, lastRow;
        };
        const Group groups[] = {{false, 0, 108}, {false, 152, 260}, {true, 0, 36}, {true, 67, 175}, {true, 206, 260}};
        for (const Group& g : groups) {
            const int x = g.right ? c.right : c.left;
            const int yf = c.firstRow + g.firstRow, yl = c.firstRow + g.lastRow;
            const Rgb black = c.frames ? 0x000000u : kStartBackground;
            const Rgb white = c.frames ? 0xFFFFFFu : kStartBackground;
            if (x - 9 < 0)
                continue;
            EXPECT_EQ(s.pixel(x - 7, yf + 10), black);
            EXPECT_EQ(s.pixel(x + 41, yl + 24), black);
            EXPECT_EQ(s.pixel(x + 20, yl + 24), black);
            EXPECT_EQ(s.pixel(x - 9, yf + 10), white);
            EXPECT_EQ(s.pixel(x + 39, yf - 4), white);
            EXPECT_EQ(s.pixel(x - 8, yf + 10), kStartBackground);
        }
    }
    // The wide layout's left frames, as the layout gives them.
    const auto bare = toolbarSurface(800, false);
    const plat::Surface& s = *bare;
    for (auto [x, y] : {std::pair{11, 116}, {59, 250}, {11, 268}, {59, 402}})
        EXPECT_EQ(s.pixel(x, y), 0x000000u) << x << "," << y;
    EXPECT_EQ(s.pixel(20, 123), 0xB0B0B0u);
    EXPECT_EQ(s.pixel(593, 383), 0xB0B0B0u);
    EXPECT_EQ(s.pixel(619, 393), 0xB0B0B0u);
}

// Drawing the captions and plates again leaves the raised edges as they were.
TEST(ZavToolbar, ButtonsAgainKeepTheEdges) {
    for (const ToolbarCase& c : kToolbars) {
        const auto drawn = toolbarSurface(c.width, true);
        plat::Surface& s = *drawn;
        const QImage once = s.snapshot();
        quelvo::ZAV_BUTTONS(s);
        const QImage again = s.snapshot();
        // Without the edges the pictures differ exactly on the 28 rings.
        const QImage bare = toolbarSurface(c.width, false)->snapshot();
        EXPECT_EQ(quelvo_test::differingPixels(once, bare), 28 * (2 * 31 + 2 * 13 + 2 * 29 + 2 * 11));
        // The second pass changes only pixels where a caption runs past its
        // plate onto an edge, and there it shows the caption.
        int changed = 0;
        for (int y = 0; y < again.height(); ++y)
            for (int x = 0; x < again.width(); ++x) {
                const Rgb want = quelvo_test::rgbOf(bare, x, y) == 0x808080u ? 0x808080u : quelvo_test::rgbOf(once, x, y);
                changed += quelvo_test::rgbOf(again, x, y) != want;
            }
        EXPECT_EQ(changed, 0) << c.width;
    }
}

// The pressed first button against the same button at rest, pixel by pixel:
// the rings swap light and dark, the grey caption turns blue where it was
// drawn and nowhere else, and the indicator turns pale yellow.
TEST_F(ZavScreen, PressedFirstButtonAgainstItsRaisedState) {
    struct Case {
        int width, height, x, y;
    };
    for (const Case& c : {Case{800, 600, 18, 118}, Case{640, 480, 5, 65}}) {
        SCOPED_TRACE(c.width);
        plat::Surface up(c.width, c.height);
        up.setBackgroundRgb(kStartBackground);
        up.clear();
        quelvo::ZAV_BUTTONS(up);
        quelvo::ZAV_BUTTONUP(up);
        plat::Surface& down = draw(c.width, c.height);
        // Captions alone: where a long caption reaches onto an edge, the
        // captions drawn again over the pressed edges show there.
        const QImage captions = toolbarSurface(c.width, false)->snapshot();
        auto caption = [&](int i, int j) { return quelvo_test::rgbOf(captions, i, j) == 0x808080u; };

        int ringErrors = 0, faceErrors = 0, captionPixels = 0;
        for (int j = c.y + 3; j <= c.y + 17; ++j)
            for (int i = c.x; i <= c.x + 30; ++i) {
                const auto raised = bevelPixel(i, j, c.x, c.y + 3, c.y + 17, true);
                const auto sunken = bevelPixel(i, j, c.x, c.y + 3, c.y + 17, false);
                if (raised) {
                    const Rgb pressed = caption(i, j) ? 0x0000FFu : *sunken;
                    ringErrors += up.pixel(i, j) != *raised || down.pixel(i, j) != pressed;
                } else if (up.pixel(i, j) == 0x808080u) {
                    ++captionPixels;
                    faceErrors += down.pixel(i, j) != 0x0000FFu;
                } else {
                    faceErrors += down.pixel(i, j) != up.pixel(i, j);
                }
            }
        EXPECT_EQ(ringErrors, 0);
        EXPECT_EQ(faceErrors, 0);
        EXPECT_GT(captionPixels, 10);
        for (int j = c.y + 3; j <= c.y + 16; ++j) {
            EXPECT_EQ(up.pixel(c.x + 33, j), 0x808080u);
            EXPECT_EQ(down.pixel(c.x + 33, j), 0xFFFFCCu);
        }
        // The second button stays up.
        for (int j = c.y + 21; j <= c.y + 35; ++j)
            for (int i = c.x; i <= c.x + 30; ++i)
                if (auto want = bevelPixel(i, j, c.x, c.y + 21, c.y + 35, true)) {
                    EXPECT_EQ(down.pixel(i, j), caption(i, j) ? 0x808080u : *want) << i << "," << j;
                }
    }
}

// The hosted start draws the look-alike before the toolbar strip and runs
// action 1 on top of it.
using quelvo_test::QuelvoFixture;

TEST_F(QuelvoFixture, ZavrexStartDrawsTheLookAlikeThenRunsActionOne) {
    for (const char* name : kPictures)
        fs::copy_file(fs::path(TEST_PROGRAM_FOLDER) / name, dir() / name);
    auto& q = make(quelvo::HostMode::Zavrex);
    quelvo::INITIALSETTINGS(q);
    int calls = 0;
    q.plugins.steps[quelvo::kLoadChart] = [&] {
        ++calls;
        // The offscreen screen is 800 wide: the wide layout, at its height.
        const quelvo::ZavAnchors a = quelvo::zavAnchors(q.settings.screenWidth, q.settings.screenHeight);
        const QImage ctt = picture("ctt.bmp");
        ASSERT_FALSE(ctt.isNull());
        // On a screen higher than 600 the panel grows under the toolbar's
        // right column (frames from x 582): compare the part left of it.
        const int x0 = a.P - 67;
        EXPECT_EQ(mismatches(ctt.copy(0, 0, std::min(ctt.width(), 582 - x0), ctt.height()), x0, a.S - 23), 0);
        EXPECT_EQ(mismatches(picture("Zavrex.bmp"), 700, 65), 0);
        // The toolbar strip and its band cover the top of the title box; the
        // box's lower edge shows below the band.
        EXPECT_EQ(pixel(100, 15), 0xC0C0C0u);
        EXPECT_EQ(pixel(300, 54), 0x000000u);
        EXPECT_EQ(pixel(300, 63), 0xFFFFFFu);
        EXPECT_EQ(pixel(100, 60), 0x000000u);
        EXPECT_EQ(pixel(18, 121), 0x000000u);
        EXPECT_EQ(pixel(48, 135), 0xFFFFFFu);
    };
    quelvo::QUICKWIN_TOOLBAR_MODERNA(q);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aboutShown.empty());
    EXPECT_TRUE(messages.empty());
    const plat::Rect screen = platform().screen();
    int W = 0, H = 0;
    quelvo::zavWorkingSize(screen.width, screen.height, W, H);
    EXPECT_EQ(q.settings.screenWidth, W);
    EXPECT_EQ(q.settings.screenHeight, H);
}

}  // namespace
