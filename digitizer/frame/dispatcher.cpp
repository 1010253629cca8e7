// The action callbacks and the dispatcher that runs every step action with
// the pressed-button feedback and the busy guard.
#include "digitizer/frame/quelvo.h"

namespace quelvo {

void SOM(const std::string&) {}

void setMenusEnabled(Quelvo& q, int lastMenu, bool enabled) {
    for (int m = 1; m <= lastMenu; ++m)
        q.p.setMenuItemEnabled(m, 0, enabled);
}

void requestAction(Quelvo& q, int action) {
    setMenusEnabled(q, 2, false);
    q.busyFlag = kBusy;
    q.actionCode = action;
    DO_WHILE(q);
}

void NOVO(Quelvo& q) { requestAction(q, kLoadChart); }
void ABRIR(Quelvo& q) { requestAction(q, kAxesPrompt); }
void EXEC(Quelvo& q) { requestAction(q, kPointsPrompt); }
void RESULTADOS(Quelvo& q) { requestAction(q, kUndo); }
void PP1(Quelvo& q) { requestAction(q, kSaveData); }
void PP2(Quelvo& q) { requestAction(q, kClear); }
void PP3(Quelvo& q) { requestAction(q, kAdjust); }

void BUTTON_BEVEL(plat::Surface& s, int x, int w, int top, int bottom, bool raised) {
    const int right = x + w + 30;
    const plat::Rgb light = raised ? 0xD0D0D0 : 0x505050;
    const plat::Rgb dark = raised ? 0x505050 : 0xD0D0D0;
    const plat::Rgb outerLight = raised ? 0xFFFFFF : 0x000000;
    const plat::Rgb outerDark = raised ? 0x000000 : 0xFFFFFF;

    s.setColorRgb(light);
    s.moveTo(x + 1, bottom - 2);
    s.lineTo(x + 1, top + 1);
    s.lineTo(x + w + 28, top + 1);

    s.setColorRgb(dark);
    s.moveTo(x + 1, bottom - 1);
    s.lineTo(x + w + 29, bottom - 1);
    s.lineTo(x + w + 29, top + 1);

    s.setColorRgb(outerLight);
    s.moveTo(x, top);
    s.lineTo(right, top);
    s.moveTo(x, top);
    s.lineTo(x, bottom);

    s.setColorRgb(outerDark);
    s.lineTo(right, bottom);
    s.lineTo(right, top);
}

void DO_WHILE(Quelvo& q) {
    auto& s = q.p.surface();
    const int w = q.toolbar.extraWidth;
    const int code = q.actionCode;

    if (code >= kLoadChart && code <= kAdjust) {
        const int xk = q.toolbar.buttonX(code);
        BUTTONS(q, 0);
        BUTTON_BEVEL(s, xk, w, 3, 27, false);
        drawIcon(q, code, true);
        q.pause(100);
        if (q.steps[code])
            q.steps[code]();
        q.pause(100);
        setMenusEnabled(q, 2, true);
        q.busyFlag = kIdle;
        q.actionCode = kNoAction;
        BUTTONS(q, 1);
        eraseButtonEdge(q, code);
        LOAD_BMP(q, iconPath(q, code, false), xk + 2, 5);
        if (q.toolbar.descriptionsShown())
            DESCRITOR(q, 0);
    } else if (code == kLanguageChange) {
        BUTTONS(q, 0);
        q.pause(100);
        LANGUAGE_CHANGE(q);
        q.pause(100);
        setMenusEnabled(q, 3, true);
        q.busyFlag = kIdle;
        q.actionCode = kNoAction;
        BUTTONS(q, 1);
    }
}

}  // namespace quelvo
