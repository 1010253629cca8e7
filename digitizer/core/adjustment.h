// The one-pixel adjustment of the last mark: which moves are allowed, the
// move itself, and the texts of its dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "digitizer/core/marks.h"

namespace quelvo {

enum class Move { Right, Left, Up, Down };

enum class MoveRefusal {
    WorkAreaEnd,     // the mark would leave the frame of the work area
    XmaxOntoXmin,    // the Xmax mark would reach or pass the Xmin mark
    YmaxOntoYmin,    // the Ymax mark would reach or pass the Ymin mark
    AxesParallel,    // the axes would be (nearly) parallel
    YAxisClockwise,  // the Y axis would turn clockwise of the X axis
};

// Whether the last mark may move one pixel. The frame lines x = 1180,
// y = 65 and y = 890 may be reached but not passed. An axis mark keeps the
// order the capture checked: Xmax stays right of Xmin, Ymax above Ymin, and
// the axes keep a shape the conversion can use.
std::optional<MoveRefusal> checkMove(const MarkTable& marks, Move move);

// Moves the last mark one pixel (y grows downwards).
void applyMove(MarkTable& marks, Move move);

std::string_view moveRefusalText(MoveRefusal refusal, int language);

// The dialog's group box: "Move mark on Xmin" ... "Move mark on Ymax" for
// marks 1 to 4, "Move mark on P " and the point's number for a data point.
std::string adjustmentTitle(int markCount, int language);

}  // namespace quelvo
