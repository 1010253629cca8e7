// The data set: file kind, reading, interior.
#pragma once

#include <optional>

#include "grid/frame/tramora.h"

namespace tramora {

// The flow from the branch on the file kind on: reads the file (the contour
// file named in DATA_FILE_NAME without a dialog when FROM_DIGITIZER is 1),
// asks for the interior, builds it, sets up the view and generates. How the
// request ended, or nothing when the flow starts again from the entry (a
// bad file, Back, a count message).
std::optional<RequestEnd> OPEN_FROM_FILE_KIND(Tramora& t);
// Shows the text of a failed read and gives the focus back.
void showDataFileError(Tramora& t, DataFileError error);
// Request 1 after the entry: the file-kind dialog, then the flow from the
// file kind on, again from the entry whenever it starts over.
RequestEnd OPEN_DATA_SET(Tramora& t);

}  // namespace tramora
