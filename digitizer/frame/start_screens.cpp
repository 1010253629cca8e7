// The stand-alone splash screen and the start screen shown when the grid
// generator hosts the digitizer.
#include <cstdlib>

#include "digitizer/frame/start_screens.h"
#include "digitizer/frame/toolbar.h"

namespace quelvo {

namespace {

const char* const kTitle = "Quelvo Graph Digitizer";

// Draws the title twice: first in palette colour 15, then in dark grey two pixels right and down,
// so the grey copy sits over the first as a shadow. With pauses set, it waits 100 ms between the
// copies and 50 ms after them. Quelvo::pause skips both waits when the run has pauses off.
void drawSplashTitle(Quelvo& q, bool pauses) {
    auto& s = q.p.surface();
    s.setColorIndex(15);
    s.moveTo(q.settings.originX + 100, q.settings.originY + 410);
    s.outText(kTitle);
    if (pauses)
        q.pause(100);
    s.setColorRgb(0x505050);
    s.moveTo(q.settings.originX + 102, q.settings.originY + 412);
    s.outText(kTitle);
    if (pauses)
        q.pause(50);
}

}  // namespace

// With startup set, the logo and title go straight onto the window as it is, in the current font.
// QUICKWIN_TOOLBAR_MODERNA clears the window and selects the title font before this call.
// Otherwise everything below the toolbar strip is repainted in the splash colour, the band is
// redrawn and the font is chosen here, with no pauses.
void SPLASH_SCREEN(Quelvo& q, bool startup) {
    auto& s = q.p.surface();
    const std::string logo = q.inProgramDir("TB/Logo.bmp");
    if (startup) {
        LOAD_BMP(q, logo, q.settings.originX + 310, q.settings.originY + 200);
        q.pause(100);
        drawSplashTitle(q, true);
        return;
    }
    s.setColorRgb(kSplashBackground);
    s.rectangle(true, 0, 55, 2000, 1500);
    drawBand(q);
    LOAD_BMP(q, logo, q.settings.originX + 310, q.settings.originY + 200);
    selectFirstFont(s, titleFontChain());
    drawSplashTitle(q, false);
}

// Example: width 800 gives d 5 and (448 + 8) / 16 = 28; width 1280 gives d 170 and 786 / 16 = 49.
int gridPanelStep(int width) {
    const int d = width == 800 ? 5 : std::abs(width - 950) / 2 + 5;
    // (d + 219) / 8 rounded half away from zero; d + 219 is positive.
    return (2 * (d + 219) + 8) / 16;
}

void GRID(Quelvo& q) {
    auto& s = q.p.surface();
    const int width = q.p.windowConfig().width;
    const int step = gridPanelStep(width);

    s.setColorRgb(0xF5F5F5);
    s.rectangle(true, 0, 55, 2000, 1500);
    drawBand(q);

    static const plat::Rgb kPanel[8] = {0x777777, 0x888888, 0x999999, 0xAAAAAA,
                                         0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE};
    // Eight panels, dark to light, each step wide and starting at y 31, so they cover the left
    // part of the band just drawn. With step 28 they span x 0-28, 29-56, ... 197-225.
    for (int j = 1; j <= 8; ++j) {
        const int x1 = j == 1 ? 0 : (j - 1) * step + 1;
        const int x2 = j == 8 ? 8 * step + 1 : j * step;
        s.setColorRgb(kPanel[j - 1]);
        s.rectangle(true, x1, 31, x2, 2000);
    }

    selectFirstFont(s, fontChain("h55i"));
    s.setColorIndex(8);
    s.moveTo(q.settings.originX + 360, q.settings.originY + 400);
    s.outText("Quelvo");
    s.setColorIndex(7);
    s.moveTo(q.settings.originX + 362, q.settings.originY + 402);
    s.outText("Quelvo");

    LOAD_BMP(q, q.inProgramDir("Points.bmp"), q.settings.originX + 255, q.settings.originY + 130);

    static const plat::Rgb kFrame[10] = {0x777777, 0x777777, 0x888888, 0x999999, 0xAAAAAA,
                                          0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE, 0xFFFFFF};
    // Ten nested outlines around the picture, each one pixel further in, darkest outside and white
    // innermost.
    for (int i = 0; i < 10; ++i) {
        s.setColorRgb(kFrame[i]);
        s.rectangle(false, q.settings.originX + 245 + i, q.settings.originY + 120 + i, q.settings.originX + 704 - i,
                    q.settings.originY + 389 - i);
    }
}

}  // namespace quelvo
