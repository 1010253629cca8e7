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

// The control ids of the templates, by dialog. A dialog's answer is the id
// of the button that closed it.
namespace ctl {

// The OK and Cancel (or Close) buttons, and the group box whose text is the
// dialog's title.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kGroup = 1007;

namespace bitmap {
inline constexpr int kNewProject = 1003;
inline constexpr int kExistingProject = 1004;
}  // namespace bitmap

// The Xmin and Ymin dialogs use the first edit box alone.
namespace axis {
inline constexpr int kMin = 1000;
inline constexpr int kMax = 1001;
inline constexpr int kLog = 1002;
}  // namespace axis

namespace check {
inline constexpr int kLimits[4] = {1000, 1001, 1009, 1010};  // Xmin, Xmax, Ymin, Ymax
inline constexpr int kXLog = 1002;
inline constexpr int kYLog = 1008;
}  // namespace check

namespace xy_data {
inline constexpr int kValues = 1000;
inline constexpr int kTab = 1002;
inline constexpr int kComma = 1008;
inline constexpr int kLogX = 1011;
inline constexpr int kLogY = 1012;
inline constexpr int kNextPage = 1013;
inline constexpr int kPreviousPage = 1014;
}  // namespace xy_data

namespace pixel {
inline constexpr int kRight = 1013;
inline constexpr int kLeft = 1014;
inline constexpr int kUp = 1015;
inline constexpr int kDown = 1016;
}  // namespace pixel

}  // namespace ctl

const std::vector<plat::DialogTemplate>& digitizingDialogTemplates();

}  // namespace quelvo
