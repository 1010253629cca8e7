// The digitizing state the steps and the mouse share: the mark table, the
// calibration, the chart being worked on and the flags around them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "digitizer/core/data_export.h"
#include "digitizer/core/marks.h"
#include "digitizer/core/popup_layout.h"

namespace quelvo {

struct DigitizingState {
    MarkTable marks;
    Calibration calibration;
    std::string bitmapFile;       // BITMAP_FILE: the chart's path, kept whole
    float lastClickTime = 0.0f;   // LAST_CLICK_TIME, seconds of the click clock
    int projectSaved = 0;         // 1 once the project has a name
    int xyOptionsKept = 0;        // the xy Data dialog reopens with its options
    int scaleBoxShown = 0;        // 1 while the scale box stands on the screen
    ExportOptions xyOptions;      // the xy Data dialog's kept choices
    PopupCorner popup{0, 0};      // the pop-up menu's upper-left corner

    // Seconds from an arbitrary start; the platform's clock when empty.
    // Tests put their own clock here.
    std::function<double()> clock;
    // The clock's first reading: the click clock counts from it.
    std::optional<double> clockStart;
};

}  // namespace quelvo
