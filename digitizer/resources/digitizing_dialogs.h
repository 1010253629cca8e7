// Templates of the digitizing dialogs: the axis values, the choice between a
// new and an existing project, the export check and xy Data, the adjustment.
#pragma once

#include <vector>

#include "platform/dialog.h"

namespace quelvo {

enum DigitizingDialogId : int {
    kDialogXAxis = 101,   // both X limits and the X scale
    kDialogYAxis = 102,   // both Y limits and the Y scale
    kDialogXmin = 109,    // the value of the Xmin mark
    kDialogYmin = 110,    // the value of the Ymin mark
    kDialogBitmap = 114,  // new or existing project
    kDialogXyData = 105,  // the values of up to 250 points and the save options
    kDialogCheck = 107,   // the calibration checked before an export
    kDialogPixel = 108,   // the one-pixel adjustment of the last mark
    kDialogXyPages = 111, // the xy Data dialog with page buttons
};

const std::vector<plat::DialogTemplate>& digitizingDialogTemplates();

}  // namespace quelvo
