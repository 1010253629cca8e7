// What the digitizing code plugs into the frame. Step routines and commands
// that are not installed leave their actions with the pressed-button
// feedback only, and their menu items without effect.
#include "digitizer/digitizing/digitizing.h"
#include "digitizer/digitizing/mouse.h"

namespace quelvo {

void installDigitizing(Quelvo& q) {
    q.plugins.mouse = [&q](int event, int keys, int x, int y) { MOUSE(q, event, keys, x, y); };
}

}  // namespace quelvo
