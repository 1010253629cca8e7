// The toolbar strip with its seven icon buttons, the description box, the
// press follower and the picture loader that restores the standard colours.
#include <exception>

#include "digitizer/frame/toolbar.h"
#include "digitizer/frame/dispatcher.h"
#include "common/text.h"

namespace quelvo {

namespace {

// Indexed by button number; slot 0 is empty so that button k runs entry k in EXECUTA.
void (*const kButtonCallbacks[kToolbarButtons + 1])(Quelvo&) = {
    nullptr, NOVO, ABRIR, EXEC, RESULTADOS, PP1, PP2, PP3};

}  // namespace

// For example, button 3 gives TB/Fig3_color.bmp when highlighted and TB/Fig3.bmp at rest, both in
// the program folder.
std::string iconPath(const Quelvo& q, int k, bool highlighted) {
    return q.inProgramDir("TB/Fig" + std::to_string(k) + (highlighted ? "_color" : "") + ".bmp");
}

// Only the first three characters count, in these three spellings. A shorter or empty text is
// compared whole and gives false.
bool Toolbar::descriptionsShown() const {
    const std::string head = showDescriptions.substr(0, 3);
    return head == "SIM" || head == "Sim" || head == "sim";
}

std::vector<std::string> fontChain(const std::string& style) {
    return {"t'Arial'" + style, "t'times new roman'" + style, "t'courier new'" + style,
            "t'tahoma'" + style, "t'cac futura casual'" + style};
}

std::vector<std::string> titleFontChain() {
    return {"t'Arial'h30w20i", "t'times new roman'h30", "t'courier new'h30", "t'tahoma'h30",
            "t'cac futura casual'h30"};
}

// The font list is initialised on every call. The faces are tried in order, and the first
// non-negative selectFont status stops the search.
bool selectFirstFont(plat::Surface& s, const std::vector<std::string>& chain) {
    s.initFonts();
    for (const auto& options : chain)
        if (s.selectFont(options) >= 0)
            return true;
    return false;
}

void REMAPEAMENTO(Quelvo& q) { q.p.surface().setStandardPalette(); }

// Trailing blanks are cut from the path before loading. The standard palette is restored whether
// or not the load succeeded, and the load's status is returned unchanged.
int LOAD_BMP(Quelvo& q, const std::string& path, int x, int y) {
    const int status = q.p.surface().loadBitmap(fmtio::trimRight(path), x, y);
    REMAPEAMENTO(q);
    return status;
}

void drawIcon(Quelvo& q, int k, bool highlighted) {
    q.p.surface().loadBitmap(iconPath(q, k, highlighted), q.toolbar.buttonX(k) + 2, 5);
}

// Two outlines one pixel apart. With the start-up extraWidth of -4, the outer one runs from xk to
// xk + 26.
void eraseButtonEdge(Quelvo& q, int k) {
    auto& s = q.p.surface();
    const int xk = q.toolbar.buttonX(k);
    const int w = q.toolbar.extraWidth;
    s.setColorRgb(kFaceColor);
    s.rectangle(false, xk, 3, xk + w + 30, 27);
    s.rectangle(false, xk + 1, 4, xk + w + 29, 26);
}

void restButton(Quelvo& q, int k) {
    eraseButtonEdge(q, k);
    drawIcon(q, k, false);
}

// The order is: strip and band, then the white top line and black bottom line, then BUTTONS in
// mode 1 with iconsDrawn cleared so the icons are drawn too. Last come the grooves: one before the
// first button and one after each button, at xk + extraWidth + 32 and 33.
void TOOLBAR_FRAME(Quelvo& q) {
    auto& s = q.p.surface();
    auto& tb = q.toolbar;
    s.setColorRgb(kFaceColor);
    s.rectangle(true, 0, 0, 2000, 30);
    tb.bandColor = kBandColor;
    drawBand(q);
    // The frame is drawn on a window just cleared (the start-up's, the
    // rebuilt one of REFAZ_TELA): the icons are drawn again.
    tb.iconsDrawn = false;
    s.setColorRgb(0xFFFFFF);
    s.moveTo(0, 0);
    s.lineTo(2000, 0);
    s.setColorRgb(0x000000);
    s.moveTo(0, 30);
    s.lineTo(2000, 30);

    BUTTONS(q, 1);

    s.setColorRgb(0x707070);
    s.moveTo(tb.left - 2, 3);
    s.lineTo(tb.left - 2, 27);
    s.setColorRgb(0xFFFFFF);
    s.moveTo(tb.left - 1, 3);
    s.lineTo(tb.left - 1, 27);
    for (int k = 1; k <= tb.lastButton(); ++k) {
        const int xk = tb.buttonX(k);
        s.setColorRgb(0x707070);
        s.moveTo(xk + tb.extraWidth + 32, 3);
        s.lineTo(xk + tb.extraWidth + 32, 27);
        s.setColorRgb(0xFFFFFF);
        s.moveTo(xk + tb.extraWidth + 33, 3);
        s.lineTo(xk + tb.extraWidth + 33, 27);
    }
}

void drawBand(Quelvo& q) {
    auto& s = q.p.surface();
    s.setColorRgb(q.toolbar.bandColor);
    s.rectangle(true, 0, 31, 2000, 53);
    s.setColorRgb(0x000000);
    s.moveTo(0, 54);
    s.lineTo(2000, 54);
}

// Each caption is written twice, one pixel apart: a highlight at xk + 24 and the text at xk + 23.
// In mode 1, and for the current action's button, that is face colour under black; other buttons
// show white under grey. Icons are drawn only on the first call after iconsDrawn is cleared.
void BUTTONS(Quelvo& q, int mode) {
    auto& s = q.p.surface();
    auto& tb = q.toolbar;
    selectFirstFont(s, fontChain("h14"));
    for (int k = 1; k <= tb.lastButton(); ++k) {
        const int xk = tb.buttonX(k);
        const std::string caption = fmtio::trimRight(tb.caption[k]);
        const bool normal = mode == 1 || q.flags.actionCode == k;
        s.setColorRgb(normal ? kFaceColor : 0xFFFFFF);
        s.moveTo(xk + 24, 8);
        s.outText(caption);
        s.setColorRgb(normal ? 0x000000 : 0x808080);
        s.moveTo(xk + 23, 8);
        s.outText(caption);
    }
    if (!tb.iconsDrawn) {
        tb.iconsDrawn = true;
        for (int k = 1; k <= tb.lastButton(); ++k)
            drawIcon(q, k, false);
    }
}

// The busy flag marks a press in progress while the platform waits for the left button's release.
// Each button whose hit test takes the release point runs its callback. Every other button is put
// at rest, and its description box is cleared when descriptions are shown.
void EXECUTA(Quelvo& q) {
    q.flags.busyFlag = kTrackingPress;
    int x = 0;
    int y = 0;
    q.p.waitLeftRelease(x, y);
    // A failing action still lets the other buttons come to rest; its
    // failure passes on afterwards.
    std::exception_ptr failure;
    for (int k = 1; k <= q.toolbar.lastButton(); ++k) {
        if (q.toolbar.hit(k, x, y)) {
            try {
                kButtonCallbacks[k](q);
            } catch (const plat::ProgramAborted&) {
                throw;
            } catch (...) {
                failure = std::current_exception();
            }
        } else {
            restButton(q, k);
            if (q.toolbar.descriptionsShown())
                DESCRITOR(q, 0);
        }
    }
    // The flag returns to idle only when no action was started; otherwise it is left as the action
    // set it.
    if (q.flags.actionCode == kNoAction)
        q.flags.busyFlag = kIdle;
    if (failure)
        std::rethrow_exception(failure);
}

// k 0 clears the box by painting its whole area, outline included, in the band colour. 1 to
// kToolbarButtons draw a pale yellow box with a black outline and the padded description. Any
// other k draws nothing.
void DESCRITOR(Quelvo& q, int k) {
    auto& s = q.p.surface();
    const int ox = q.settings.originX;
    if (k == 0) {
        s.setColorRgb(q.toolbar.bandColor);
        s.rectangle(true, ox + 297, 32, ox + 440, 52);
        return;
    }
    if (k < 1 || k > kToolbarButtons)
        return;
    s.setColorRgb(0xFFFFDD);
    s.rectangle(true, ox + 298, 33, ox + 439, 51);
    s.setColorIndex(0);
    s.rectangle(false, ox + 297, 32, ox + 440, 52);
    selectFirstFont(s, fontChain("h14"));
    s.setColorIndex(0);
    s.moveTo(ox + 330, 35);
    s.outText(padded(q.toolbar.description[k], kDescriptionLength));
}

}  // namespace quelvo
