// The digitizing code's entry into the frame. The digitizing code builds on
// the frame; the frame knows it only through the PlugIns slots.
#pragma once

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// Installs the digitizing step routines, menu commands and mouse callback
// into `q.plugins`. Called once, by the program's entry point, before
// INITIALSETTINGS builds the menus.
void installDigitizing(Quelvo& q);

}  // namespace quelvo
