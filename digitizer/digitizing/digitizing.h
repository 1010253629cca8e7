// The digitizing code's entry into the frame.
#pragma once

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// Installs the digitizing step routines, menu commands and mouse callback
// into `q.plugins`. Called once, by INITIALSETTINGS, before the menus are
// built.
void installDigitizing(Quelvo& q);

}  // namespace quelvo
