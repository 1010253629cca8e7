// What the xy Data dialog shows: the data points 250 to a page, their
// values as one free-format record, and the count line.
#pragma once

#include <string>

#include "digitizer/core/marks.h"

namespace quelvo {

constexpr int kPointsPerPage = 250;
constexpr int kSinglePageTemplate = 105;
constexpr int kPagedTemplate = 111;

struct XyDataPage {
    int dialogTemplate = kSinglePageTemplate;
    int first = kFirstPointMark;  // mark numbers shown, first..last
    int last = kFirstPointMark;
    bool previousEnabled = false;  // "<<", paged template only
    bool nextEnabled = false;      // ">>", paged template only
};

// Page p (from 1) of the data points 5..markCount.
XyDataPage xyDataPage(int markCount, int page);

// POINT_X(first), POINT_Y(first), ... POINT_Y(last), each in its
// 15-character free-format field, trailing blanks removed.
std::string xyDataValues(const MarkTable& marks, int first, int last);

// "300 points. (Showing: 251 up to 300)" and its Portuguese form.
std::string xyDataCountLine(int markCount, int first, int last, int language);

}  // namespace quelvo
