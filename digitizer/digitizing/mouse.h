// The mouse callback of the drawing window.
#pragma once

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// Toolbar hover and press, then the capture of marks; does nothing while an
// action runs or a press is tracked (BUSY_FLAG not 0).
void MOUSE(Quelvo& q, int event, int keys, int x, int y);

}  // namespace quelvo
