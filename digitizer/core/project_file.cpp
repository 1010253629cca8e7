#include "digitizer/core/project_file.h"

#include <algorithm>
#include <cmath>

#include "common/numfmt.h"
#include "digitizer/core/axis_checks.h"
#include "digitizer/core/pixel_to_chart.h"

namespace quelvo {

std::string projectDataName(const std::string& imageName) {
    std::string name = imageName;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    name.erase(name.size() - std::min<std::size_t>(3, name.size()));
    return name + "dat";
}

std::string writeProject(const MarkTable& marks, const Calibration& c) {
    fmtio::FreeWriter record;
    record.real(c.xMin).real(c.xMax).real(c.yMin).real(c.yMax);
    record.integer(marks.count).logical(c.xLog).logical(c.yLog);
    std::string text = record.str() + '\n';
    for (int k = 1; k <= marks.count; ++k) {
        record.clear();
        record.integer(marks.x[k]).integer(marks.y[k]);
        text += record.str() + '\n';
    }
    return text;
}

std::optional<ProjectFault> checkProjectData(const MarkTable& m, const Calibration& c) {
    if (m.count < kAxisMarks || m.count > kMarkCapacity)
        return ProjectFault::MarkCount;
    for (int k = 1; k <= m.count; ++k)
        if (m.x[k] < kMarkMinX || m.x[k] > kMarkMaxX || m.y[k] < kMarkMinY || m.y[k] > kMarkMaxY)
            return ProjectFault::MarkOutside;
    if (m.x[kXminMark] >= m.x[kXmaxMark])
        return ProjectFault::XmarksOrder;
    if (m.y[kYmaxMark] >= m.y[kYminMark])
        return ProjectFault::YmarksOrder;
    if (checkAxesShape(m))
        return ProjectFault::AxesShape;
    for (float limit : {c.xMin, c.xMax, c.yMin, c.yMax})
        if (!std::isfinite(limit))
            return ProjectFault::LimitNotFinite;
    if (const auto refusal = checkCalibration(true, c)) {
        switch (*refusal) {
        case AxisMessage::XmaxNotGreater: return ProjectFault::XLimits;
        case AxisMessage::YmaxNotGreater: return ProjectFault::YLimits;
        default: return ProjectFault::LogLimits;
        }
    }
    if (m.count > kAxisMarks) {
        const ChartConversion cv = prepareConversion(m, c);
        for (int k = kFirstPointMark; k <= m.count; ++k) {
            const ChartValue v = PIXEL_TO_CHART(cv, m.x[k], m.y[k]);
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                return ProjectFault::PointNotFinite;
        }
    }
    return std::nullopt;
}

bool readProject(std::istream& in, MarkTable& marks, Calibration& calibration) {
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
    if (count < kAxisMarks || count > kMarkCapacity)
        return false;
    for (int k = 1; k <= count; ++k) {
        int x = 0, y = 0;
        if (reader.read(x, y) != fmtio::ReadStatus::Ok || reader.assigned() != 2) {
            marks.clear();
            return false;
        }
        marks.x[k] = x;
        marks.y[k] = y;
    }
    marks.count = count;
    if (checkProjectData(marks, read)) {
        marks.clear();
        return false;
    }
    calibration = read;
    return true;
}

}  // namespace quelvo
