// A contour digitized with the digitizer program.
#pragma once

#include <string>

#include "grid/frame/tramora.h"

namespace tramora {

// Request 6: the counts, the digitizer started and waited for, its points
// confirmed and saved as a contour file, and the open flow on that file.
// Back to the poll when it ended before the file was written, else as the
// open flow ended.
RequestEnd CONTOUR_HANDOFF(Tramora& t);
// The digitizer's program file: in the program folder, else beside this
// program's executable; "" when neither holds one.
std::string digitizerPath(const Tramora& t);

}  // namespace tramora
