// The Zavrex-mode start screen: bands and panels of the look-alike window,
// its pictures (or their drawn stand-ins), the title box, the toolbar with
// its first button pressed, and the sample plots of a wide screen.
#include "digitizer/frame/zav3.h"

#include <string>
#include <vector>

#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/toolbar.h"

namespace quelvo {

namespace {

constexpr plat::Rgb kBlack = 0x000000;
constexpr plat::Rgb kWhite = 0xFFFFFF;
constexpr plat::Rgb kColumnGrey = 0xA0A0A0;
constexpr plat::Rgb kNotchGrey = 0x909090;
constexpr plat::Rgb kLightStrip = 0xBBBBBB;

// The screen's own copy of the 16 standard colours.
const plat::Rgb kZavStandard[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                    0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                    0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Truncation towards zero of a single-precision result.
int truncf32(float v) { return static_cast<int>(v); }

void line(plat::Surface& s, int x1, int y1, int x2, int y2) {
    s.moveTo(x1, y1);
    s.lineTo(x2, y2);
}

void fill(plat::Surface& s, plat::Rgb c, int x1, int y1, int x2, int y2) {
    s.setColorRgb(c);
    s.rectangle(true, x1, y1, x2, y2);
}

// Black, palette 7, black, palette 7 ... by stroke number.
void edgeColor(plat::Surface& s, int k, bool blackFirst) {
    // With blackFirst false the strokes go palette 7, black, palette 7, black.
    if ((k % 2 == 0) == blackFirst)
        s.setColorRgb(kBlack);
    else
        s.setColorIndex(7);
}

// Lays out a grey column right of B, an upper band near E and a lower one at E2. Each is edged by
// strokes that move one pixel per pass, so their alternating colours form a bevel. A wide layout
// adds white and black highlight lines and a grey column at G. A narrow one (W 640) instead fills
// a grey notch left of G.
void drawBands(plat::Surface& s, const ZavAnchors& a) {
    const int B = a.B, C = a.C, E = a.E, E2 = a.E2, G = a.G;
    const bool wide = !a.narrow;

    fill(s, kColumnGrey, B + 3, 0, B + 180, C + 240);
    fill(s, kNotchGrey, B - 1, 0, B + 9, E);
    for (int k = 0; k <= 3; ++k) {
        edgeColor(s, k, false);
        line(s, 0, E - 1 + k, B + 8 + k, E - 1 + k);
        line(s, B + 8 + k, E - 1 + k, B + 8 + k, 0);
    }
    fill(s, kLightStrip, 0, E + 3, B + 16, E + 7);
    fill(s, kLightStrip, B + 12, 0, B + 16, E + 7);
    if (wide) {
        s.setColorRgb(kWhite);
        s.moveTo(B + 17, 0);
        s.lineTo(B + 17, E + 7);
        s.lineTo(B - 18, E + 7);
        s.setColorRgb(kBlack);
        s.moveTo(B + 18, 0);
        s.lineTo(B + 18, E + 8);
        s.lineTo(B - 18, E + 8);
        fill(s, kColumnGrey, G - 1, E + 9, G + 36, C + 59);
    }
    for (int k = 0; k <= 2; ++k) {
        edgeColor(s, k, true);
        line(s, 0, E + 8 + k, G - 1 + k, E + 8 + k);
    }
    if (wide) {
        fill(s, kLightStrip, G + 2, E + 8, G + 6, C + 62);
        s.setColorRgb(kWhite);
        line(s, G + 7, E + 8, G + 7, C + 62);
        s.setColorRgb(kBlack);
        line(s, G + 8, E + 9, G + 8, C + 61);
    }
    for (int k = 0; k <= 2; ++k) {
        edgeColor(s, k, true);
        line(s, G + 1 - k, E + 8 + k, G + 1 - k, C + 62 - k);
    }
    if (!wide)
        fill(s, kNotchGrey, G - 16, E + 11, G - 2, C + 59);
    fill(s, kNotchGrey, B - 1, E2 + 10, B + 9, E2 + 180);
    for (int k = 0; k <= 2; ++k) {
        edgeColor(s, k, true);
        line(s, 0, E2 + k, G - 1 + k, E2 + k);
    }
    fill(s, kLightStrip, 0, E2 + 3, B + 16, E2 + 7);
    fill(s, kLightStrip, B + 12, E2 + 3, B + 16, E2 + 180);
    if (wide) {
        s.setColorRgb(kWhite);
        s.moveTo(B - 18, E2 + 2);
        s.lineTo(B + 17, E2 + 2);
        s.lineTo(B + 17, E2 + 180);
        s.setColorRgb(kBlack);
        s.moveTo(B - 17, E2 + 1);
        s.lineTo(B + 18, E2 + 1);
        s.lineTo(B + 18, E2 + 180);
    }
    for (int k = 0; k <= 3; ++k) {
        edgeColor(s, k, true);
        s.moveTo(0, E2 + 8 + k);
        s.lineTo(B + 11 - k, E2 + 8 + k);
        s.lineTo(B + 11 - k, E2 + 180);
    }
}

// Draws a raised panel from (P - 74, S - 30) to (Q + 30, R + 44), which is 66,97 to 570,416 at 800
// x 600, with two inner outlines, then a raised bar under it. The labels beside the bar are
// written only when one of the fonts is accepted.
void drawCentralPanel(plat::Surface& s, const ZavAnchors& a) {
    const int P = a.P, Q = a.Q, R = a.R, S = a.S;
    fill(s, kNotchGrey, P - 74, S - 30, Q + 30, R + 44);
    s.setColorIndex(7);
    s.rectangle(false, P - 69, S - 25, Q + 25, R + 39);
    s.setColorRgb(kBlack);
    s.rectangle(false, P - 68, S - 24, Q + 24, R + 38);

    s.setColorRgb(kBlack);
    s.moveTo(P - 74, R + 44);
    s.lineTo(Q + 30, R + 44);
    s.lineTo(Q + 30, S - 30);
    s.moveTo(P - 73, R + 43);
    s.lineTo(Q + 29, R + 43);
    s.lineTo(Q + 29, S - 29);
    s.setColorIndex(7);
    s.moveTo(P - 73, R + 43);
    s.lineTo(P - 73, S - 29);
    s.lineTo(Q + 29, S - 29);
    s.setColorRgb(kWhite);
    s.moveTo(P - 74, R + 44);
    s.lineTo(P - 74, S - 30);
    s.lineTo(Q + 30, S - 30);

    fill(s, 0x808080, P - 25, R + 62, Q - 20, R + 66);
    s.setColorRgb(kBlack);
    s.moveTo(P - 26, R + 67);
    s.lineTo(Q - 19, R + 67);
    s.lineTo(Q - 19, R + 62);
    s.setColorRgb(kWhite);
    s.lineTo(P - 26, R + 62);
    s.lineTo(P - 26, R + 67);

    if (selectFirstFont(s, {"t'times new roman'h13e", "t'Arial'h13e", "t'courier new'h13e",
                            "t'Tahoma'h13e", "t'CAC FUTURA CASUAL'h13e"})) {
        s.setColorRgb(0x606060);
        s.moveTo(P - 80, R + 58);
        s.outText("Zavrex");
        s.moveTo(Q - 5, R + 58);
        s.outText("Software");
    }
}

// Text in three layers: palette 27, 25 and 1, each moved by (dx, dy).
void shadowedText(plat::Surface& s, const std::string& text, int x, int y, int dx, int dy,
                  const std::function<void(int)>& between) {
    const int layers[3] = {27, 25, 1};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && between)
            between(10);
        s.setColorIndex(layers[i]);
        s.moveTo(x + i * dx, y + i * dy);
        s.outText(text);
    }
}

// Runs after the panel picture's load returned a non-zero status. The area inside the inner
// outline turns light blue, and the three captions follow only if a font is accepted.
void drawPanelStandIn(plat::Surface& s, const ZavAnchors& a) {
    fill(s, 0xA9CBED, a.P - 67, a.S - 23, a.Q + 23, a.R + 37);
    if (!selectFirstFont(s, {"t'times new roman'h55", "t'Arial'h50", "t'courier new'h40", "t'Tahoma'h50",
                             "t'CAC FUTURA CASUAL'h60"}))
        return;
    ZavCaption captions[3];
    zavPanelCaptions(a, captions);
    for (const ZavCaption& c : captions)
        shadowedText(s, c.text, c.x, c.y, 2, 1, nullptr);
}

// Six letters, each preceded by a 30 ms pause. Without a font nothing is written, but each letter
// still costs a further 20 ms.
void drawLogoStandIn(ZavTarget& t, const ZavAnchors& a) {
    plat::Surface& s = t.surface;
    const bool font = selectFirstFont(s, {"t'Arial'h65w41i", "t'times new roman'h65w41i", "t'courier new'h65w41i",
                                          "t'Tahoma'h65w41i", "t'CAC FUTURA CASUAL'h65w41i"});
    ZavLetter letters[6];
    zavLogoLetters(a, letters);
    for (const ZavLetter& l : letters) {
        t.pause(30);
        if (font)
            shadowedText(s, std::string(1, l.letter), l.x, l.y, 4, 4, t.pause);
        else
            t.pause(20);
    }
}

// Needs palette entry 39 set beforehand, which ZAV3 does. The areas right of x 845 and below y 601
// take that grey, closed off by double black lines at x 846-847 and y 601-602. Four rows of
// pictures go at x 851 up to width 1024; above that they go at 876, with a second column at 1071.
// Load statuses are ignored, and the palette is reset after all the loads.
void drawSamplePlots(ZavTarget& t, int realWidth) {
    plat::Surface& s = t.surface;
    s.setColorIndex(39);
    s.rectangle(true, 845, 0, 1600, 1200);
    s.rectangle(true, 0, 601, 1600, 1200);
    s.setColorRgb(kBlack);
    line(s, 0, 601, 847, 601);
    line(s, 0, 602, 847, 602);
    line(s, 846, 0, 846, 602);
    line(s, 847, 0, 847, 602);

    static const int kRowsY[4] = {0, 157, 329, 482};
    static const char* const kFirst[4] = {"F2D.bmp", "G2D.bmp", "F3D.bmp", "G3D.bmp"};
    static const char* const kSecond[4] = {"F2DD.bmp", "G2DD.bmp", "F3DD.bmp", "G3DD.bmp"};
    // A slash is added only when the folder is not empty and lacks one.
    const std::string dir = t.pictureDir.empty() || t.pictureDir.back() == '/' ? t.pictureDir : t.pictureDir + "/";
    const int firstX = realWidth <= 1024 ? 851 : 876;
    for (int i = 0; i < 4; ++i)
        s.loadBitmap(dir + kFirst[i], firstX, kRowsY[i]);
    if (realWidth > 1024)
        for (int i = 0; i < 4; ++i)
            s.loadBitmap(dir + kSecond[i], 1071, kRowsY[i]);
    zavPaletteReset(s);
}

}  // namespace

// Any screen wider than 800 works in 800 x 600, whatever its height; narrower ones keep their own
// size.
void zavWorkingSize(int screenWidth, int screenHeight, int& W, int& H) {
    W = screenWidth > 800 ? 800 : screenWidth;
    H = screenWidth > 800 ? 600 : screenHeight;
}

// Float results truncate toward zero. At 800 x 600: A 670, B 665, C 360, D 211, E 82, E2 420, G
// 640, P 140, Q 540, R 372, S 127, y0 70. At 640 x 480 (narrow): B 505, C 288, E 52, E2 348, G
// 522, y0 0.
ZavAnchors zavAnchors(int W, int H) {
    ZavAnchors a;
    a.W = W;
    a.H = H;
    a.narrow = W == 640;
    a.A = W - 130;
    a.B = W - 135;
    a.C = truncf32(0.6f * float(H));
    a.D = truncf32(float(a.C) / 1.7f);
    a.E = a.C - a.D - 67;
    a.E2 = a.C + 60;
    a.G = a.narrow ? a.B + 17 : a.B - 25;
    a.P = truncf32(0.2f * float(H) + 20.0f);
    a.Q = truncf32(0.8f * float(H) + 60.0f);
    a.R = truncf32(0.6f * float(H) + 12.0f);
    a.S = truncf32(0.25f * float(H) - 23.0f);
    a.y0 = a.narrow ? 0 : 70;
    return a;
}

// At 800 x 600 the span is 245 and x is 75, so with integer division the captions go at y 143, 219
// and 295.
void zavPanelCaptions(const ZavAnchors& a, ZavCaption out[3]) {
    const int span = a.R - a.S;
    const int x = a.P - 65;
    out[0] = {"Curve fitting", x, a.S + (span - 180) / 4};
    out[1] = {"Treatment of data", x, a.S + (span - 180) / 2 + 60};
    out[2] = {"Tools", x, a.S + (3 * span - 540) / 4 + 120};
}

// The Z lands where ZAV3 loads Zavrex.bmp (A + 30, y0 - 5). At 800 x 600 the letters run from
// (700, 65) down to (690, 375).
void zavLogoLetters(const ZavAnchors& a, ZavLetter out[6]) {
    const int A = a.A, y0 = a.y0;
    out[0] = {'Z', A + 30, y0 - 5};
    out[1] = {'A', A + 20, y0 + 50};
    out[2] = {'V', A + 20, y0 + 105};
    out[3] = {'R', A + 20, y0 + 195};
    out[4] = {'E', A + 35, y0 + 250};
    out[5] = {'X', A + 20, y0 + 305};
}

// The sixteen standard entries come first. Then 27 and 25 get the greys shadowedText uses, 39 the
// sample-plot grey, and 14 is changed from the table's yellow to a pale yellow.
void zavPaletteReset(plat::Surface& s) {
    for (int i = 0; i < 16; ++i)
        s.setPaletteEntry(i, kZavStandard[i]);
    s.setPaletteEntry(27, 0x707070);
    s.setPaletteEntry(25, 0x505050);
    s.setPaletteEntry(39, 0xB0B0B0);
    s.setPaletteEntry(14, 0xFFFFCC);
}

void ZAV3(ZavTarget& t) {
    plat::Surface& s = t.surface;
    const int realWidth = t.screenWidth;
    int W = 0, H = 0;
    zavWorkingSize(t.screenWidth, t.screenHeight, W, H);
    t.screenWidth = W;
    t.screenHeight = H;
    const ZavAnchors a = zavAnchors(W, H);
    s.setPaletteEntry(39, 0xB0B0B0);
    t.pause(100);

    if (realWidth > 800)
        drawSamplePlots(t, realWidth);
    t.pause(100);

    drawBands(s, a);
    drawCentralPanel(s, a);

    const std::string dir = t.pictureDir.empty() || t.pictureDir.back() == '/' ? t.pictureDir : t.pictureDir + "/";
    // The narrow layout takes ctt1.bmp. The picture's corner is the inner outline's corner.
    const int panel = s.loadBitmap(dir + (a.narrow ? "ctt1.bmp" : "ctt.bmp"), a.P - 67, a.S - 23);
    t.pause(100);
    zavPaletteReset(s);
    t.pause(100);
    if (panel != 0)
        drawPanelStandIn(s, a);

    t.pause(50);
    const int logo = s.loadBitmap(dir + "Zavrex.bmp", a.A + 30, a.y0 - 5);
    t.pause(100);
    zavPaletteReset(s);
    t.pause(100);
    if (logo != 0)
        drawLogoStandIn(t, a);

    ZAV3_APAGA_SUP(s, W);

    ZAV_BUTTONS(s);
    ZAV_BUTTONUP(s);

    // In a wide layout the pressed button sits at bx 18, by 118; in a narrow one at 5, 65.
    const int x1 = a.narrow ? 0 : 13;
    const int y1 = a.narrow ? 0 : 53;
    const int bx = x1 + 5;
    const int by = y1 + 65;
    BUTTON_BEVEL(s, bx, 0, by + 3, by + 17, false);
    // Only the result of this second ZAV_BUTTONS call decides whether the caption is written.
    if (ZAV_BUTTONS(s)) {
        s.setColorRgb(0x0000FF);
        s.moveTo(bx + 3, by + 4);
        s.outText("New");
    }
    s.setColorIndex(14);
    s.rectangle(true, bx + 33, by + 3, bx + 34, by + 16);
}

// Pauses go through Quelvo::pause, so a run with pauses off draws without waiting. The target's
// size starts as the screen size from the settings.
void ZAV3(Quelvo& q) {
    ZavTarget t{q.p.surface(), q.dir(), [&q](int ms) { q.pause(ms); }, q.settings.screenWidth,
                q.settings.screenHeight};
    ZAV3(t);
}

// At width 640, dx is 0 and the box is not shifted; at 800, dx is 80 - 22 = 58 and dy is 15. The
// box is drawn sunken, with palette 0 on left and top and 15 on right and bottom. The title is
// written only if a font is accepted.
void ZAV3_APAGA_SUP(plat::Surface& s, int screenWidth) {
    int dx = (screenWidth - 640) / 2;
    int dy = 0;
    if (dx != 0) {
        dx -= 22;
        dy = 15;
    }
    fill(s, 0xC0C0C0, dx + 43, dy + 3, dx + 472, dy + 47);
    s.setColorIndex(0);
    s.moveTo(dx + 42, dy + 48);
    s.lineTo(dx + 42, dy + 2);
    s.lineTo(dx + 473, dy + 2);
    s.setColorIndex(15);
    s.lineTo(dx + 473, dy + 48);
    s.lineTo(dx + 42, dy + 48);
    if (selectFirstFont(s, {"t'Arial'h20e", "t'times new roman'h20e", "t'courier new'h20e", "t'Tahoma'h20e",
                            "t'CAC FUTURA CASUAL'h20e"})) {
        s.setColorRgb(0xA0A0A0);
        s.moveTo(dx + 125, dy + 17);
        s.outText("Zavrex Curve Fitting Software");
    }
}

// The width is the settings' screen width as it stands, not the working width that ZAV3 passes.
void ZAV3_APAGA_SUP(Quelvo& q) { ZAV3_APAGA_SUP(q.p.surface(), q.settings.screenWidth); }

}  // namespace quelvo
