// How the digitizer learns its host mode: from its command line.
#pragma once

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// --host=tramora or --host=zavrex (the grid generator wins when both are
// given); without either the program runs stand-alone. Other arguments are
// ignored.
HostMode hostModeFromArgs(int argc, const char* const* argv);

}  // namespace quelvo
