// The start screens: the splash screen and the grid panel.
#pragma once

#include "digitizer/frame/quelvo.h"

namespace quelvo {

void SPLASH_SCREEN(Quelvo& q, bool startup);
void GRID(Quelvo& q);
int gridPanelStep(int width);

}  // namespace quelvo
