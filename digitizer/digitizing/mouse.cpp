// The mouse callback of the drawing window: toolbar hover and press, the
// chart's right-button pop-up menu, then the capture of marks in the work
// area.
#include "digitizer/digitizing/mouse.h"

#include <algorithm>

#include "common/text.h"
#include "digitizer/core/popup_layout.h"
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/toolbar.h"

namespace quelvo {

namespace {

// A click closer than this to the last accepted one counts as no click.
constexpr float kDeadTime = 0.25f;

void (*const kRowCallbacks[kPopupRows + 1])(Quelvo&) = {nullptr, ABRIR, EXEC, RESULTADOS, PP1, PP2, PP3};

void toolbarEvent(Quelvo& q, int keys, int x, int y) {
    auto& s = q.p.surface();
    auto& tb = q.toolbar;
    for (int k = 1; k <= tb.lastButton(); ++k) {
        const int xk = tb.buttonX(k);
        if (tb.hit(k, x, y)) {
            if (tb.hover[k] != 1) {
                BUTTON_BEVEL(s, xk, tb.extraWidth, 3, 27, true);
                drawIcon(q, k, true);
                if (tb.descriptionsShown())
                    DESCRITOR(q, k);
                tb.hover[k] = 1;
            }
            if (keys == plat::KeyLeft) {
                // A move with the left button held counts as a press too.
                BUTTON_BEVEL(s, xk, tb.extraWidth, 3, 27, false);
                EXECUTA(q);
            }
        } else if (tb.hover[k] == 1) {
            restButton(q, k);
            if (tb.descriptionsShown())
                DESCRITOR(q, 0);
            tb.hover[k] = 0;
        }
    }
}

// The pop-up menu's part of an event in the work area; false when the
// event ends here without the scale-box step.
bool popupEvent(Quelvo& q, int keys, int x, int y) {
    auto& d = q.digitizing;
    const float now = clickClock(d);
    if (d.marks.count > 0 && now - d.lastClickTime < kDeadTime)
        return true;  // no button: only the scale-box step
    d.lastClickTime = now;

    if (x > 1179 || y < 67 || y > 889) {
        showWarning(q, Msg::OutOfWorkArea);
        return false;
    }
    if (!q.flags.popupOpen) {
        if (keys == plat::KeyRight)
            openPopupMenu(q, x, y);
        return true;
    }
    if (keys == plat::KeyLeft) {
        const PopupCorner corner = d.popup;
        closePopupMenu(q);
        if (const int row = popupRowAt(corner, x, y))
            kRowCallbacks[row](q);
    }
    return true;
}

}  // namespace

void openPopupMenu(Quelvo& q, int x, int y) {
    auto& s = q.p.surface();
    selectFirstFont(s, fontChain("h14"));
    // A description wider than the 90-pixel face widens the menu, so that
    // everything it draws lies on its face and goes when it closes.
    int widest = 0;
    for (int r = 1; r <= kPopupRows; ++r)
        widest = std::max(widest, s.textWidth(fmtio::trimRight(q.toolbar.description[popupRowAction(r)])));
    const PopupCorner c = popupCorner(x, y, popupWidthFor(widest));
    q.digitizing.popup = c;
    const int l = c.left;
    const int t = c.top;
    const int w = c.width;
    s.setColorRgb(kFaceColor);
    s.rectangle(true, l, t, l + w, t + kPopupHeight);
    s.setColorRgb(0x000000);
    s.moveTo(l + w + 1, t - 1);
    s.lineTo(l + w + 1, t + 121);
    s.lineTo(l - 1, t + 121);
    s.setColorRgb(0xD0D0D0);
    s.lineTo(l - 1, t - 1);
    s.lineTo(l + w + 1, t - 1);
    for (int i = 1; i <= kPopupRows - 1; ++i) {
        s.setColorRgb(0x909090);
        s.moveTo(l + 3, t + 20 * i);
        s.lineTo(l + w - 3, t + 20 * i);
        s.setColorRgb(0xFFFFFF);
        s.moveTo(l + 3, t + 20 * i + 1);
        s.lineTo(l + w - 3, t + 20 * i + 1);
    }
    s.setColorRgb(0x000000);
    for (int r = 1; r <= kPopupRows; ++r) {
        s.moveTo(l + 10, r == 1 ? t + 3 : t + 20 * (r - 1) + 4);
        s.outText(padded(q.toolbar.description[popupRowAction(r)], kDescriptionLength));
    }
    q.flags.popupOpen = true;
}

void closePopupMenu(Quelvo& q) {
    auto& s = q.p.surface();
    const PopupCorner c = q.digitizing.popup;
    s.setColorRgb(kWorkAreaColor);
    s.rectangle(true, c.left - 1, c.top - 1, c.left + c.width + 1, c.top + kPopupHeight + 1);
    REDRAW_CHART(q);
    q.flags.popupOpen = false;
}

void MOUSE(Quelvo& q, int /*event*/, int keys, int x, int y) {
    if (q.flags.busyFlag != kIdle)
        return;
    toolbarEvent(q, keys, x, y);
    if (q.flags.bitmapLoaded <= 0 || y < 55)
        return;
    const bool popupTakes = keys == plat::KeyRight || (keys == plat::KeyLeft && q.flags.popupOpen);
    if (!popupTakes) {
        captureEvent(q, keys, x, y);
        return;
    }
    if (popupEvent(q, keys, x, y))
        scaleBoxStep(q);
}

}  // namespace quelvo
