// The welcome screen shown while no grid is loaded, and the idle states of
// the menu items that go with it.
#include "grid/frame/layout.h"
#include "grid/frame/view_math.h"
#include "platform/runtime.h"

namespace tramora {

// Takes the welcome geometry from the window's current width and height, draws the screen as one
// held sequence, then marks the welcome screen as up and sets the idle menu states; the pause
// waits only when pauses are on.
void LAYOUT(Tramora& t) {
    auto& p = t.p;
    auto& s = p.surface();

    const plat::WindowConfig cfg = p.windowConfig();
    const WelcomeGeometry g = welcomeGeometry(cfg.width, cfg.height);
    t.pause(50);

    {
        // The screen is one drawing sequence; no platform call inside it.
        const plat::Surface::Hold sequence = s.hold();
        s.setColorRgb(0xC0C0C0);
        // A grey bar 30 pixels high and 2000 wide spans any window width; the white line above and
        // the black one below give it a raised edge.
        s.rectangle(true, 0, 0, 2000, 30);
        s.setColorRgb(0xFFFFFF);
        s.moveTo(0, 0);
        s.lineTo(2000, 0);
        s.setColorRgb(0x000000);
        s.moveTo(0, 30);
        s.lineTo(2000, 30);

        static const plat::Rgb kPanel[8] = {0x777777, 0x888888, 0x999999, 0xAAAAAA,
                                             0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE};
        // Eight stripes, darkest on the left; each after the first starts one pixel past the
        // previous stripe's end. With stripe 100, k=2 spans 101..200 and k=8 spans 701..801.
        for (int k = 1; k <= 8; ++k) {
            const int x1 = k == 1 ? 0 : (k - 1) * g.stripe + 1;
            const int x2 = k == 8 ? 8 * g.stripe + 1 : k * g.stripe;
            s.setColorRgb(kPanel[k - 1]);
            s.rectangle(true, x1, 31, x2, 2000);
        }

        // A missing picture leaves the opening empty, without a message.
        if (!t.folders.programDir.empty()) {
            // The picture's name comes from the current language; it sits inside the frame drawn
            // next.
            const std::string name = t.text(Msg::WelcomePicture);
            s.loadBitmap(t.inProgramDir("TB/" + name), g.a + 215, g.b + 10);
        }

        static const plat::Rgb kFrame[10] = {0x777777, 0x777777, 0x888888, 0x999999, 0xAAAAAA,
                                              0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE, 0xFFFFFF};
        // Ten nested outlines, each inset one more pixel, shade from dark to white around the
        // picture.
        for (int k = 0; k < 10; ++k) {
            s.setColorRgb(kFrame[k]);
            s.rectangle(false, g.a + 205 + k, g.b + k, g.a + 554 - k, g.b + 257 - k);
        }

        selectFontChain(s, "h60e");
        // The title is drawn twice, the second copy 3 pixels lower and to the right, for a shadow.
        // Afterwards the h16e font is selected again for later text.
        const int x = g.titleX + (t.portuguese() ? 25 : 45);
        const int y = g.titleY + 250;
        s.setColorIndex(8);
        s.moveTo(x, y);
        s.outText("Tramora");
        s.setColorIndex(7);
        s.moveTo(x + 3, y + 3);
        s.outText("Tramora");
        selectFontChain(s, "h16e");
    }

    t.smoothing.attractionMemory.state = 0;
    t.open.fromDigitizer = 0;
    t.view.legendText = std::string(kLegendLength, ' ');
    // recoverFromFailedRequest and IDIOMA test this flag to know the welcome screen is up.
    t.welcomeShown = 1;

    p.setMenuItemEnabled(kFileMenu, kNewItem, true);
    p.setMenuItemEnabled(kFileMenu, kOpenItem, true);
    // The step of 2 follows the item positions, which alternate with the separators appendCommand
    // adds.
    for (int item = kCleanItem; item <= kZoomItem; item += 2)
        p.setMenuItemEnabled(kActionsMenu, item, false);
    if (t.norvaneMode)
        p.setMenuItemEnabled(kActionsMenu, kNorvaneItem, false);
    // The Preferences title stays enabled, so the language can be changed while the colour item is
    // grey.
    p.setMenuItemEnabled(kPreferencesMenu, 0, true);
    p.setMenuItemEnabled(kPreferencesMenu, kColorItem, false);
}

}  // namespace tramora
