/*
 * Reads and writes the project data file as free-format records and derives its name from the
 * image name. readProject commits the count and the calibration only once every record has been
 * read.
 */
#include "digitizer/core/project_file.h"

#include <algorithm>

#include "common/numfmt.h"

namespace quelvo {

std::string projectDataName(const std::string& imageName) {
    std::string name = imageName;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // Drops the last three characters, or the whole name if it is shorter: "ab" gives just "dat".
    name.erase(name.size() - std::min<std::size_t>(3, name.size()));
    return name + "dat";
}

std::string writeProject(const MarkTable& marks, const Calibration& c) {
    fmtio::FreeWriter record;
    record.real(c.xMin).real(c.xMax).real(c.yMin).real(c.yMax);
    record.integer(marks.count).logical(c.xLog).logical(c.yLog);
    std::string text = record.str() + '\n';
    // Each mark record holds only its pixel position, so chart values must be recomputed after
    // reading.
    for (int k = 1; k <= marks.count; ++k) {
        record.clear();
        record.integer(marks.x[k]).integer(marks.y[k]);
        text += record.str() + '\n';
    }
    return text;
}

bool readProject(std::istream& in, MarkTable& marks, Calibration& calibration) {
    // Clearing first means every refusal below leaves an empty table with count 0.
    marks.clear();
    fmtio::FreeReader reader(in);
    Calibration read;
    int count = 0;
    // A null value or a slash would leave a variable unset: only reads that
    // filled every argument count.
    if (reader.read(read.xMin, read.xMax, read.yMin, read.yMax, count, read.xLog, read.yLog) !=
            fmtio::ReadStatus::Ok ||
        reader.assigned() != 7)
        return false;
    // Fewer than four marks would lack the axis marks, and more than kMarkCapacity would overrun
    // the arrays.
    if (count < kAxisMarks || count > kMarkCapacity)
        return false;
    for (int k = 1; k <= count; ++k) {
        int x = 0, y = 0;
        if (reader.read(x, y) != fmtio::ReadStatus::Ok || reader.assigned() != 2) {
            // Marks already copied are wiped again, so a short file leaves no partial table.
            marks.clear();
            return false;
        }
        marks.x[k] = x;
        marks.y[k] = y;
    }
    // The count and the calibration are set only here, so a refused file keeps the caller's
    // calibration.
    marks.count = count;
    calibration = read;
    return true;
}

}  // namespace quelvo
