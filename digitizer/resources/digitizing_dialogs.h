// Templates of the digitizing dialogs: the axis values and the choice
// between a new and an existing project.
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
};

const std::vector<plat::DialogTemplate>& digitizingDialogTemplates();

}  // namespace quelvo
