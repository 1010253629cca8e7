// The project data file: the calibration and the pixel positions of every
// mark, beside the project's image. Plain text in free format:
//   record 1: X_MIN X_MAX Y_MIN Y_MAX MARK_COUNT X_LOG Y_LOG
//   records 2..MARK_COUNT+1: MARK_X(k) MARK_Y(k)
// Chart values are not stored; they are recomputed from the pixels.
#pragma once

#include <istream>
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

// Reads a project into the table and the calibration. Every entry of the
// table is emptied first; the chart values are left for the caller to
// compute. A file that cannot be read whole (a missing or malformed value, a
// null value, too few mark records) or whose mark count lies outside
// 4..kMarkCapacity is refused: the table is left empty with a count of 0 and
// the calibration keeps the values it had.
bool readProject(std::istream& in, MarkTable& marks, Calibration& calibration);

}  // namespace quelvo
