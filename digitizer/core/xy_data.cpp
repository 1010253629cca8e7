/*
 * Lays out the xy Data dialog: xyDataPage picks the template and mark range of a page,
 * xyDataValues turns those marks into one record, and xyDataCountLine numbers them from the first
 * data point.
 */
#include "digitizer/core/xy_data.h"

#include <algorithm>

#include "common/numfmt.h"

namespace quelvo {

XyDataPage xyDataPage(int markCount, int page) {
    XyDataPage p;
    // Marks that fit on one page keep the single-page template and its defaults, so page is
    // ignored.
    if (markCount <= kAxisMarks + kPointsPerPage) {
        p.last = markCount;
        return p;
    }
    p.dialogTemplate = kPagedTemplate;
    // Page 2 starts 250 marks after kFirstPointMark and ends at markCount or kAxisMarks + 500,
    // whichever is smaller.
    p.first = kFirstPointMark + kPointsPerPage * (page - 1);
    p.last = std::min(markCount, kAxisMarks + kPointsPerPage * page);
    p.previousEnabled = page > 1;
    p.nextEnabled = p.last != markCount;
    return p;
}

std::string xyDataValues(const MarkTable& marks, int first, int last) {
    fmtio::FreeWriter record;
    for (int k = first; k <= last; ++k)
        record.real(marks.pointX[k]).real(marks.pointY[k]);
    std::string text = record.str();
    // A record of only blanks gives npos + 1, which is 0, so it becomes empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string xyDataCountLine(int markCount, int first, int last, int language) {
    const std::string n = std::to_string(markCount - kAxisMarks);
    const std::string from = std::to_string(first - kAxisMarks);
    const std::string to = std::to_string(last - kAxisMarks);
    if (language == 1)
        return n + " pontos. (Mostrando: " + from + " a " + to + ")";
    return n + " points. (Showing: " + from + " up to " + to + ")";
}

}  // namespace quelvo
