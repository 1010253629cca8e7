// The project data file: the calibration and the pixel positions of every
// mark, beside the project's image. Plain text in free format:
//   record 1: X_MIN X_MAX Y_MIN Y_MAX MARK_COUNT X_LOG Y_LOG
//   records 2..MARK_COUNT+1: MARK_X(k) MARK_Y(k)
// Chart values are not stored; they are recomputed from the pixels.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "digitizer/core/marks.h"

namespace quelvo {

// The data file that goes with a project image: the image's name, trailing
// blanks removed, with its last three characters replaced by "dat"
// (chart.bmp gives chart.dat, whatever the extension was).
std::string projectDataName(const std::string& imageName);

// The whole file: record 1 is 76 characters (four 15-character reals, a
// 12-character integer, two 2-character logicals), each mark record 24.
std::string writeProject(const MarkTable& marks, const Calibration& calibration);

// Why a project that reads cleanly cannot be used.
enum class ProjectFault {
    MarkCount,        // fewer than the four axis marks, or more than the table holds
    MarkOutside,      // a mark no click or one-pixel move can put there
    XmarksOrder,      // the Xmax mark not to the right of the Xmin mark
    YmarksOrder,      // the Ymax mark not above the Ymin mark
    AxesShape,        // axes (nearly) parallel, or the Y axis clockwise of the X axis
    LimitNotFinite,   // an axis limit that is NaN or infinite
    XLimits,          // X_MIN not below X_MAX
    YLimits,          // Y_MIN not below Y_MAX
    LogLimits,        // a logarithmic axis with a limit at or below zero
    PointNotFinite,   // a data point whose chart values are not finite
};

// Where a saved mark may lie: a click puts it at x <= 1179 and
// 67 <= y <= 889, a one-pixel move up to the frame lines x = 1180, y = 65
// and y = 890, and no further left than x = 0.
constexpr int kMarkMinX = 0;
constexpr int kMarkMaxX = 1180;
constexpr int kMarkMinY = 65;
constexpr int kMarkMaxY = 890;

// Checks the values read from a project data file with the rules that the
// capture, the value dialogs and the one-pixel adjustment keep: the mark
// count, every mark inside the work area, the pixel order and the shape of
// the axis marks, finite limits in order (positive on a logarithmic axis),
// and finite chart values for every data point. Pure: no file, no window.
std::optional<ProjectFault> checkProjectData(const MarkTable& marks, const Calibration& calibration);

// Reads a project into the table and the calibration. Every entry of the
// table is emptied first; the chart values are left for the caller to
// compute. A file that cannot be read whole (a missing or malformed value, a
// null value, too few mark records), or whose values checkProjectData
// refuses, is refused: the table is left empty with a count of 0 and the
// calibration keeps the values it had.
bool readProject(std::istream& in, MarkTable& marks, Calibration& calibration);

}  // namespace quelvo
