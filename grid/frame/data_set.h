// The data set: file kind, reading, interior.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

// How a pass of the flow from the file kind on ended.
enum class FlowStep {
    Restart,   // back to the entry (bad file, Back, a count message)
    Ended,     // cancelled (REQUEST_CODE 0) or a grid has been produced
};
// The flow from the branch on the file kind on: reads the file (the contour
// file named in DATA_FILE_NAME without a dialog when FROM_DIGITIZER is 1),
// asks for the interior, builds it, sets up the view and generates.
FlowStep OPEN_FROM_FILE_KIND(Tramora& t);
// Shows the text of a failed read and gives the focus back.
void showDataFileError(Tramora& t, DataFileError error);
// Request 1 after the entry: the file-kind dialog, then the flow from the
// file kind on, again from the entry whenever it starts over.
void OPEN_DATA_SET(Tramora& t);

}  // namespace tramora
