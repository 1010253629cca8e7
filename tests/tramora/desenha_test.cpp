#include <gtest/gtest.h>

#include "common/text.h"
#include "digitizer/core/data_export.h"
#include "digitizer/core/status_texts.h"
#include <cmath>

#include "grid/frame/view_math.h"
#include "tests/tramora/fixture.h"
#include "grid/frame/desenha.h"
#include "grid/frame/menus.h"

namespace {

using tramora_test::rgbOf;
using tramora_test::TramoraFixture;

// DESENHA on a white surface of the start-up size (800 wide offscreen).
class Picture : public TramoraFixture {
protected:
    tramora::Tramora& ready() {
        auto& t = make();
        auto& s = platform().surface();
        s.setBackgroundRgb(0xFFFFFF);
        s.clear();
        s.initFonts();
        tramora::selectFontChain(s, "h16e");
        return t;
    }
    // Draws with the normal layout at (200, 470), 225 pixels per unit.
    void draw(tramora::Tramora& t, bool axes, float xMin = 0.0f, float yMin = 0.0f) {
        tramora::DESENHA(t, 200, 470, 225.0f, 225.0f, axes, xMin, yMin, tramora::padded("channel", 255));
    }
    // Whether any pixel of the inclusive box has the colour.
    bool anyInk(int x1, int y1, int x2, int y2, plat::Rgb c) {
        const QImage img = snapshot();
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (rgbOf(img, x, y) == c)
                    return true;
        return false;
    }
    int countInk(plat::Rgb c) {
        const QImage img = snapshot();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += rgbOf(img, x, y) == c;
        return n;
    }
};

// A 3 x 3 grid on the square 0..2: nodes at x = 200, 425, 650 and
// y = 470, 245, 20; every line, and nothing inside the cells.
TEST_F(Picture, LinesOfASmallGridAtTheirPixels) {
    auto& t = ready();
    rectangularGrid(t, 3, 3, 1.0, 1.0);
    t.prefs.gridColor = 12;
    draw(t, false);
    const int xs[] = {200, 425, 650};
    const int ys[] = {470, 245, 20};
    for (int k = 0; k < 3; ++k) {
        for (int step = 0; step <= 450; step += 45) {
            EXPECT_EQ(pixel(200 + step, ys[k]), 0xFF0000u) << "eta line " << k + 1 << " at " << step;
            EXPECT_EQ(pixel(xs[k], 470 - step), 0xFF0000u) << "qsi line " << k + 1 << " at " << step;
        }
    }
    // Exactly the twelve segments: 6 lines of 451 pixels sharing 9 nodes.
    EXPECT_EQ(countInk(0xFF0000), 6 * 451 - 9);
    // No axes, no corner values.
    EXPECT_FALSE(anyInk(140, 475, 199, 500, 0x000000));
    EXPECT_FALSE(anyInk(110, 455, 199, 470, 0x000000));
    // The title from (280, 0).
    EXPECT_TRUE(anyInk(280, 0, 360, 18, 0x000000));
    EXPECT_FALSE(anyInk(0, 0, 275, 18, 0x000000));
}

TEST_F(Picture, CirclesAtIntersectionsAndCellCentres) {
    struct Case {
        int intersections, nodes, zoom;
        int radius;
    };
    for (const Case c : {Case{1, 0, 0, 1}, Case{0, 1, 0, 1}, Case{1, 1, 1, 2}, Case{0, 0, 0, 0}}) {
        auto& t = ready();
        rectangularGrid(t, 3, 3, 1.0, 1.0);
        t.prefs.circlesAtIntersections = c.intersections;
        t.prefs.circlesAtNodes = c.nodes;
        t.enlarged.zoomOn = c.zoom;
        draw(t, false);
        // The node (2, 2) at (425, 245): the circle's box, off the lines.
        const int r = c.radius;
        if (c.intersections) {
            EXPECT_EQ(pixel(425 + r, 245 + r - (r == 2 ? 1 : 0)), 0u) << r;
            EXPECT_EQ(pixel(425 + r + 1, 245 + 1), 0xFFFFFFu) << r;
        } else {
            EXPECT_EQ(pixel(426, 246), 0xFFFFFFu);
        }
        // The centre of cell (1, 1): (0.5, 0.5) -> (313, 357), four cells.
        for (const auto& [cx, cy] : {std::pair{313, 357}, std::pair{538, 357}, std::pair{313, 132},
                                     std::pair{538, 132}}) {
            if (c.nodes) {
                EXPECT_EQ(pixel(cx - r, cy), 0u) << cx << "," << cy;
                EXPECT_EQ(pixel(cx + r, cy), 0u) << cx << "," << cy;
                EXPECT_EQ(pixel(cx - r - 1, cy), 0xFFFFFFu) << cx << "," << cy;
                EXPECT_EQ(pixel(cx, cy + r + 1), 0xFFFFFFu) << cx << "," << cy;
            } else {
                EXPECT_EQ(pixel(cx, cy), 0xFFFFFFu) << cx << "," << cy;
            }
        }
        resetPlatform();
    }
}

TEST_F(Picture, AxesAndCornerValues) {
    auto& t = ready();
    rectangularGrid(t, 3, 3, 1.0, 1.0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            t.grid().x(i, j) -= 1.5;
    t.prefs.gridColor = 9;
    draw(t, true, -1.5f, 0.0f);
    // The axes from (200, 5) down to (200, 470) and on to (665, 470), in
    // black over the blue grid lines they share.
    EXPECT_EQ(pixel(200, 5), 0x000000u);
    EXPECT_EQ(pixel(200, 4), 0xFFFFFFu);
    EXPECT_EQ(pixel(200, 300), 0x000000u);
    EXPECT_EQ(pixel(665, 470), 0x000000u);
    EXPECT_EQ(pixel(666, 470), 0xFFFFFFu);
    EXPECT_EQ(pixel(425, 300), 0x0000FFu);
    // The dot of radius 2 at the origin.
    EXPECT_EQ(pixel(198, 470), 0x000000u);
    EXPECT_EQ(pixel(200, 472), 0x000000u);
    // -.1500E+01 from (170, 475), 0.0000E+00 from (120, 460).
    EXPECT_TRUE(anyInk(170, 475, 260, 495, 0x000000));
    EXPECT_TRUE(anyInk(120, 460, 195, 469, 0x000000));
    EXPECT_FALSE(anyInk(100, 455, 118, 495, 0x000000));
}

TEST_F(Picture, LegendStripIsErasedAndTheLegendDrawn) {
    auto& t = ready();
    rectangularGrid(t, 3, 3, 1.0, 1.0);
    auto& s = platform().surface();
    s.setColorRgb(0x00FF00);
    s.rectangle(true, 0, 480, 799, 540);
    t.view.legendText = tramora::padded("Legend text", 500);
    draw(t, false);
    // The strip (190, 490)-(1050, 525) is white but for the legend's ink.
    EXPECT_EQ(pixel(190, 490), 0xFFFFFFu);
    EXPECT_EQ(pixel(799, 525), 0xFFFFFFu);
    EXPECT_EQ(pixel(189, 490), 0x00FF00u);
    EXPECT_EQ(pixel(300, 526), 0x00FF00u);
    EXPECT_EQ(pixel(300, 489), 0x00FF00u);
    EXPECT_TRUE(anyInk(200, 500, 300, 520, 0x000000));
}

TEST_F(Picture, TitleStandsLowerWhenTheOriginIsAt500) {
    auto& t = ready();
    rectangularGrid(t, 3, 3, 1.0, 1.0);
    tramora::DESENHA(t, 200, 500, 200.0f, 200.0f, false, 0.0f, 0.0f, tramora::padded("channel", 255));
    EXPECT_FALSE(anyInk(280, 0, 400, 19, 0x000000));
    EXPECT_TRUE(anyInk(280, 20, 400, 38, 0x000000));
}

TEST_F(Picture, FarAwayNodesAreClampedAndStillDrawnTowards) {
    auto& t = ready();
    rectangularGrid(t, 3, 3, 1.0, 1.0);
    auto& g = t.grid();
    g.x(1, 3) = 1e30;   // far right on eta line 1
    g.y(3, 1) = -1e300; // far below on qsi line 1
    draw(t, false);
    // The first eta line runs from (425, 470) to the right edge.
    EXPECT_EQ(pixel(600, 470), 0u);
    EXPECT_EQ(pixel(799, 470), 0u);
    // Qsi line 1 from (200, 245) downwards off the surface.
    EXPECT_EQ(pixel(200, 300), 0u);
    EXPECT_EQ(pixel(200, 599), 0u);
    // Nothing to the left of the grid.
    EXPECT_FALSE(anyInk(0, 40, 190, 460, 0x000000));
}

TEST_F(Picture, EnlargedLayoutForPrintingAndZoom) {
    auto& t = ready();
    plat::WindowConfig big;
    big.width = 2401;
    big.height = 1801;
    big.title = "Tramora";
    platform().setWindowConfig(big);
    auto& s = platform().surface();
    s.setBackgroundRgb(0xFFFFFF);
    s.clear();
    rectangularGrid(t, 3, 3, 1.0, 1.0);
    t.prefs.circlesAtNodes = 1;
    t.view.legendText = tramora::padded("Legend", 500);
    const QFont before = s.font();
    tramora::DESENHA(t, 600, 1470, 562.5f, 562.5f, true, 0.0f, 0.0f, tramora::padded("annulus", 255), true);
    // Grid: nodes 562.5 -> 563 pixels apart.
    EXPECT_EQ(pixel(1163, 1000), 0u);
    EXPECT_EQ(pixel(1725, 1000), 0u);  // 1125 exactly
    // Radius 2 while printing: cell centre (281.25 -> 281) at (881, 1189).
    EXPECT_EQ(pixel(879, 1189), 0u);
    EXPECT_EQ(pixel(878, 1189), 0xFFFFFFu);
    // Axes of 1162 pixels.
    EXPECT_EQ(pixel(600, 308), 0u);
    EXPECT_EQ(pixel(600, 307), 0xFFFFFFu);
    EXPECT_EQ(pixel(1762, 1470), 0u);
    // The title in the 40-pixel font from (690, 220); legend from (600, 1530).
    EXPECT_TRUE(anyInk(690, 220, 900, 262, 0x000000));
    EXPECT_TRUE(anyInk(600, 1530, 750, 1570, 0x000000));
    EXPECT_FALSE(anyInk(800, 1480, 1000, 1529, 0x000000));
    // Back to the text font.
    EXPECT_EQ(s.font(), before);
}

// Numbers read the same wherever the programs show or store them: the
// corner values of the grid picture, the digitizer's value box and its data
// file, exact decimal ties included.
struct Shown {
    float value;
    const char* dataField;  // E10.4, as the data file and the picture's corners write it
    const char* valueBox;   // E9.3, the digitizer's value box
};

// Exact ties in the kept digits go away from zero; zero has no sign.
const Shown kShown[] = {
    {1.0625f, "0.1063E+01", "0.106E+01"},
    {-1.0625f, "-.1063E+01", "-.106E+01"},
    {1.3125f, "0.1313E+01", "0.131E+01"},
    {1.125f, "0.1125E+01", "0.113E+01"},
    {-1.125f, "-.1125E+01", "-.113E+01"},
    {-0.0f, "0.0000E+00", "0.000E+00"},
};

class OneNotation : public Picture {
protected:
    // The picture of a grid whose nodes all lie far outside the window, so
    // only the strip, the axes, the corner values and the title show.
    QImage cornerPicture(float xMin, float yMin, bool axes) {
        auto& t = ready();
        rectangularGrid(t, 3, 3, 1.0, 1.0);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                t.grid().x(i, j) = 1e30;
                t.grid().y(i, j) = -1e30;
            }
        tramora::DESENHA(t, 200, 470, 225.0f, 225.0f, axes, xMin, yMin, tramora::padded("far", 255));
        return snapshot();
    }
    // The same picture without axes, with the axes and the two texts drawn
    // here: the dot at the origin, the two axis lines, x from (170, 475) and
    // y from (120, 460).
    QImage expectedPicture(float value, const std::string& xText, const std::string& yText) {
        cornerPicture(value, value, false);
        auto& s = platform().surface();
        s.setColorRgb(0x000000);
        s.ellipse(true, 198, 468, 202, 472);
        s.moveTo(200, 470 - 465);
        s.lineTo(200, 470);
        s.lineTo(200 + 465, 470);
        s.moveTo(170, 475);
        s.outText(xText);
        s.moveTo(120, 460);
        s.outText(yText);
        return snapshot();
    }
};

TEST_F(OneNotation, PictureCornersValueBoxAndDataFileAgree) {
    for (const Shown& c : kShown) {
        const std::string line = quelvo::exportFirstLine(c.value, -c.value);
        ASSERT_EQ(line.size(), 22u);
        const std::string x = fmtio::trimBlanks(line.substr(1, 10));
        const std::string y = fmtio::trimBlanks(line.substr(12, 10));
        EXPECT_EQ(x, c.dataField) << c.value;

        EXPECT_EQ(quelvo::valueBoxText(c.value, c.value),
                  std::string("(") + c.valueBox + " ; " + c.valueBox + ")")
            << c.value;

        // The picture's corners write x and y as the data file does.
        const QImage shown = cornerPicture(c.value, -c.value, true);
        const QImage expected = expectedPicture(c.value, x, y);
        EXPECT_TRUE(shown == expected) << c.value << ": the corners do not read " << x << " and " << y;
    }
}

// The picture tells the two texts apart: a corner value one unit of the
// last digit away does not give the same picture.
TEST_F(OneNotation, PictureComparisonSeesTheLastDigit) {
    EXPECT_FALSE(cornerPicture(1.0625f, 1.0f, true) == expectedPicture(1.0625f, "0.1062E+01", "0.1000E+01"));
    EXPECT_TRUE(cornerPicture(1.0625f, 1.0f, true) == expectedPicture(1.0625f, "0.1063E+01", "0.1000E+01"));
}

// The grid drawn segment by segment and circle by circle in DESENHA's
// order, each end converted anew in extended precision: the picture as it
// was before each node was converted once and each line drawn whole.
void segmentBySegment(const tramora::GridData& g, plat::Surface& s, int ox, int oy, float sx, float sy, float xMin,
                      float yMin, bool atIntersections, bool atNodes, int r) {
    auto px = [&](double x) { return ox + int(tramora::pixelOffsetExtended(x, xMin, sx)); };
    auto py = [&](double y) { return oy - int(tramora::pixelOffsetExtended(y, yMin, sy)); };
    auto circle = [&](int x, int y) { s.ellipse(true, x - r, y - r, x + r, y + r); };
    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi - 1; ++j) {
            if (atIntersections) circle(px(g.x(i, j)), py(g.y(i, j)));
            s.moveTo(px(g.x(i, j)), py(g.y(i, j)));
            s.lineTo(px(g.x(i, j + 1)), py(g.y(i, j + 1)));
            if (atIntersections && j == g.nQsi - 1) circle(px(g.x(i, j + 1)), py(g.y(i, j + 1)));
        }
    for (int j = 1; j <= g.nQsi; ++j)
        for (int i = 1; i <= g.nEta - 1; ++i) {
            s.moveTo(px(g.x(i, j)), py(g.y(i, j)));
            s.lineTo(px(g.x(i + 1, j)), py(g.y(i + 1, j)));
        }
    if (atNodes)
        for (int i = 1; i <= g.nEta - 1; ++i)
            for (int j = 1; j <= g.nQsi - 1; ++j) {
                const float xc = float((g.x(i, j) + g.x(i, j + 1) + g.x(i + 1, j) + g.x(i + 1, j + 1)) / 4.0);
                const float yc = float((g.y(i, j) + g.y(i, j + 1) + g.y(i + 1, j) + g.y(i + 1, j + 1)) / 4.0);
                circle(px(xc), py(yc));
            }
}

// A bent, uneven grid whose lines run at every slope, some nodes off the
// surface: DESENHA's grid pixels are those of the segment-by-segment
// drawing, with and without circles, on the screen and zoomed.
TEST_F(Picture, WholeGridAsDrawnSegmentBySegment) {
    struct Case {
        int intersections, nodes, zoom;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 1, 0}, Case{1, 1, 1}}) {
        auto& t = ready();
        auto& g = t.grid();
        g.nEta = 37;
        g.nQsi = 53;
        for (int i = 1; i <= g.nEta; ++i)
            for (int j = 1; j <= g.nQsi; ++j) {
                const double r = 0.4 + 0.05 * i + 0.01 * ((i * 7 + j * 3) % 5), a = 0.06 * j + 0.002 * (i % 3);
                g.x(i, j) = 1.3 * r * std::cos(a) - 0.7;
                g.y(i, j) = r * std::sin(a) - 0.2;
            }
        g.x(5, 9) = 40.0;  // far off to the right
        t.prefs.gridColor = 12;
        t.prefs.circlesAtIntersections = c.intersections;
        t.prefs.circlesAtNodes = c.nodes;
        t.enlarged.zoomOn = c.zoom;
        const float scale = 187.3f, xMin = -0.7f, yMin = -0.2f;
        tramora::DESENHA(t, 200, 470, scale, scale, false, xMin, yMin, tramora::padded("bent", 255));
        const QImage picture = snapshot();

        plat::Surface before(picture.width(), picture.height());
        before.setBackgroundRgb(0xFFFFFF);
        before.clear();
        before.setColorRgb(0xFF0000);
        segmentBySegment(g, before, 200, 470, scale, scale, xMin, yMin, c.intersections != 0, c.nodes != 0,
                         c.zoom ? 2 : 1);
        int red = 0, different = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool mine = rgbOf(picture, x, y) == 0xFF0000, theirs = before.pixel(x, y) == 0xFF0000;
                red += theirs;
                different += mine != theirs;
            }
        EXPECT_GT(red, 5000);
        EXPECT_EQ(different, 0) << c.intersections << c.nodes << c.zoom;
        resetPlatform();
    }
}

// The view set-up: title, origin, extents and scales, the Initial Grid and
// Y-scale dialogs and their checks.
class ViewSetUp : public TramoraFixture {
protected:
    tramora::Tramora& startWithData(const char* fileName) {
        auto& t = start();
        t.open.dataFileName = tramora::padded(fileName, 512);
        rectangularGrid(t, 3, 3, 2.0, 1.0);  // 4 wide, 2 high
        return t;
    }
    // Answers the dialogs in turn: for the Initial Grid dialog a button, for
    // the Y-scale dialog a text (its button is pressed).
    struct Step {
        int dialog;
        int button;
        const char* text;
    };
    void play(std::vector<Step> steps) {
        platform().script.dialog = [this, steps](plat::Dialog& d) mutable {
            ASSERT_LT(turn, steps.size()) << "unexpected dialog " << d.tpl().id;
            const Step step = steps[turn++];
            ASSERT_EQ(d.tpl().id, step.dialog) << "turn " << turn;
            captions.push_back(d.caption());
            if (step.dialog == 103) {
                shownFactors.push_back(d.text(1004));
                groupTexts.push_back(d.text(1033));
                d.setText(1004, step.text);
            } else {
                groupTexts.push_back(d.text(1033));
                pictures.push_back(snapshot());
            }
            if (step.button)
                d.press(step.button);
        };
    }
    std::size_t turn = 0;
    std::vector<std::string> captions, shownFactors, groupTexts;
    std::vector<QImage> pictures;
};

TEST_F(ViewSetUp, CalculateAfterAYScaleOfTwo) {
    auto& t = startWithData("/data/Grid/annulus.txt");
    play({{104, 1003, ""}, {103, 2, "abc"}, {103, 2, "2.01"}, {103, 2, ""}, {103, 2, "2"}, {104, 1, ""}});
    EXPECT_TRUE(tramora::VIEW_SETUP(t));
    EXPECT_EQ(turn, 6u);
    EXPECT_EQ(tramora::trimRight(t.view.pictureTitle), "annulus");
    EXPECT_EQ(t.view.plotOriginX, 200);
    EXPECT_EQ(t.view.plotOriginY, 470);
    EXPECT_EQ(t.view.scaleX, 112.5f);
    EXPECT_EQ(t.view.scaleY0, 112.5f);
    EXPECT_EQ(t.view.yScaleFactor, 2.0f);
    EXPECT_EQ(t.view.scaleY, 225.0f);
    EXPECT_EQ(captions, (std::vector<std::string>{"Initial Grid", "Attention", "Attention", "Attention",
                                                  "Attention", "Initial Grid"}));
    EXPECT_EQ(groupTexts[0], "The selected grid is drawn on the screen");
    EXPECT_EQ(groupTexts[1], "Y Scale");
    // The factor shown: 1 at first, kept after a read error, the rejected
    // factor after a range error.
    EXPECT_EQ(shownFactors,
              (std::vector<std::string>{"1.000000", "1.000000", "2.010000", "2.010000"}));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Attention: Error reading a value. Please inform again!",
                                        "Attention: The scale factor must be among 0.5 and 2.0. Please write it again.!",
                                        "Attention: Error reading a value. Please inform again!"}));
    EXPECT_EQ(messageTypes,
              (std::vector<plat::MsgType>{plat::MsgType::Warning, plat::MsgType::Ok, plat::MsgType::Warning}));
    // First picture: 450 x 225 pixels; after the factor 2: 450 x 450.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(rgbOf(pictures[0], 400, 245), 0u);
    EXPECT_EQ(rgbOf(pictures[0], 400, 20), 0xFFFFFFu);
    EXPECT_EQ(rgbOf(pictures[1], 400, 20), 0u);
    EXPECT_EQ(rgbOf(pictures[1], 400, 245), 0u);  // the middle eta line
    EXPECT_EQ(rgbOf(pictures[1], 650, 100), 0u);
}

// The rejected factor is shown in free format without its blanks, an exact
// tie in the seventh digit rounded away from zero as in the files.
TEST_F(ViewSetUp, RejectedFactorIsShownInTheFilesNotation) {
    auto& t = startWithData("/data/Grid/annulus.txt");
    play({{104, 1003, ""}, {103, 2, "1234566.5"}, {103, 2, "-0.0"}, {103, 2, "1"}, {104, 1, ""}});
    EXPECT_TRUE(tramora::VIEW_SETUP(t));
    EXPECT_EQ(shownFactors, (std::vector<std::string>{"1.000000", "1234567.", "0.000000"}));
}

TEST_F(ViewSetUp, PortugueseMessagesCarryNoIcon) {
    writeFile("idioma", "1");
    auto& t = startWithData("C:\\grids\\airfoil.data");
    play({{104, 1003, ""}, {103, 2, "x"}, {103, 2, "0.49"}, {103, 2, "0.5"}, {104, 1, ""}});
    EXPECT_TRUE(tramora::VIEW_SETUP(t));
    EXPECT_EQ(tramora::trimRight(t.view.pictureTitle), "airfoil.data");
    EXPECT_EQ(groupTexts[0], "A malha selecionada está desenhada na tela");
    EXPECT_EQ(groupTexts[1], "Escala Y");
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Atenção: Erro lendo um valor. Por favor reescreva!",
                                        "Atenção: O fator de escala deve estar entre 0.5 e 2.0. Por favor reescreva!"}));
    EXPECT_EQ(messageTypes, (std::vector<plat::MsgType>{plat::MsgType::Ok, plat::MsgType::Ok}));
    EXPECT_EQ(t.view.scaleY, 56.25f);
}

TEST_F(ViewSetUp, CancelDiscardsTheDataSetAndShowsTheWelcomeScreen) {
    for (int button : {2, 0}) {  // the Cancel button, the close box
        resetPlatform();
        auto& t = make();
        tramora::INITIALSETTINGS(t);
        rectangularGrid(t, 3, 3, 2.0, 1.0);
        t.grid().savedY(3, 3) = 4.0;
        turn = 0;
        play({{104, button, ""}});
        EXPECT_FALSE(tramora::VIEW_SETUP(t));
        EXPECT_EQ(t.grid().x(1, 3), 0.0);
        EXPECT_EQ(t.grid().savedY(3, 3), 0.0);
        EXPECT_TRUE(posted().empty());
        EXPECT_EQ(t.welcomeShown, 1);
        EXPECT_EQ(pixel(400, 15), 0xC0C0C0u);
        EXPECT_FALSE(platform().menuItemEnabled(2, 1));
    }
}

}  // namespace
