// The mouse callback of the drawing window.
#pragma once

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// Toolbar hover and press, the pop-up menu, then the capture of marks; does
// nothing while an action runs or a press is tracked (BUSY_FLAG not 0).
void MOUSE(Quelvo& q, int event, int keys, int x, int y);

// The chart's pop-up menu opened at the click (x, y): six rows with the
// descriptions of toolbar buttons 2 to 7, placed by popupCorner.
void openPopupMenu(Quelvo& q, int x, int y);
// Paints the menu over with the work area's colour and repaints the chart
// with its dots.
void closePopupMenu(Quelvo& q);

}  // namespace quelvo
