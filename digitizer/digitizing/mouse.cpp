// The mouse callback of the drawing window: toolbar hover and press, then
// the capture of marks in the work area.
#include "digitizer/digitizing/mouse.h"

#include "digitizer/digitizing/steps.h"

namespace quelvo {

void MOUSE(Quelvo& q, int /*event*/, int keys, int x, int y) {
    if (q.flags.busyFlag != kIdle)
        return;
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
    captureEvent(q, keys, x, y);
}

}  // namespace quelvo
