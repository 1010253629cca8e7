// The start screen of the Zavrex-hosted mode: a picture of the curve-fitting
// program's main window (title box, two-column toolbar, central panel, side
// logo and, on wide screens, a strip of sample plots). Nothing on it reacts
// to the mouse.
#pragma once

#include <functional>
#include <string>

#include "platform/surface.h"

namespace quelvo {

struct Quelvo;

// The look-alike's anchors for a working size W x H (already clamped).
struct ZavAnchors {
    int W = 0, H = 0;
    bool narrow = false;  // the 640 layout
    int A = 0, B = 0, C = 0, D = 0, E = 0, E2 = 0, G = 0;
    int P = 0, Q = 0, R = 0, S = 0, y0 = 0;
};

// The working size of a screen: width at most 800, height 600 when the screen
// is wider than 800.
void zavWorkingSize(int screenWidth, int screenHeight, int& W, int& H);
ZavAnchors zavAnchors(int W, int H);

// The three captions of the central panel's drawn form, and their common x.
struct ZavCaption {
    const char* text;
    int x, y;
};
void zavPanelCaptions(const ZavAnchors& a, ZavCaption out[3]);

// The six letters drawn in place of a missing logo.
struct ZavLetter {
    char letter;
    int x, y;
};
void zavLogoLetters(const ZavAnchors& a, ZavLetter out[6]);

// Everything the screen needs: where it draws, where its pictures are, how it
// pauses, and the screen size it clamps.
struct ZavTarget {
    plat::Surface& surface;
    std::string pictureDir;  // the program folder
    std::function<void(int ms)> pause;
    int& screenWidth;   // in: the real size; out: the working size
    int& screenHeight;
};

// Palette entries the screen sets besides the standard 16.
void zavPaletteReset(plat::Surface& s);

void ZAV3(ZavTarget& t);
void ZAV3(Quelvo& q);
// The title box, for a screen of the given (working) width.
void ZAV3_APAGA_SUP(plat::Surface& s, int screenWidth);
void ZAV3_APAGA_SUP(Quelvo& q);

// The look-alike toolbar. The layout follows the surface's width (640: the
// narrow layout). ZAV_BUTTONS answers whether a caption font was found.
bool ZAV_BUTTONS(plat::Surface& s);
void ZAV_BUTTONUP(plat::Surface& s);

// One button of the look-alike toolbar: the left edge of its box and its row y
// (the box runs from x to x + 30 and from y + 3 to y + 17).
struct ZavButton {
    const char* caption;
    int captionOffset;
    int x, y;
    bool rightColumn;
    int group;  // 1..5
};
constexpr int kZavButtonCount = 28;
// The 28 buttons, in drawing order, for a surface of the given width.
void zavButtons(int surfaceWidth, ZavButton out[kZavButtonCount]);

}  // namespace quelvo
