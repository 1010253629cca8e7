// Bit-for-bit comparison of whole grids, naming the first node that differs.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "grid/core/grid.h"

namespace gridcompare {

// First node (over all 500 x 500) whose bits differ, or "" when none does.
inline std::string firstDifference(const tramora::GridArray& a, const tramora::GridArray& b) {
    for (int i = 1; i <= tramora::kMaxLines; ++i)
        for (int j = 1; j <= tramora::kMaxLines; ++j)
            if (std::memcmp(a.row(i) + (j - 1), b.row(i) + (j - 1), sizeof(double)) != 0) {
                char text[160];
                std::snprintf(text, sizeof text, "(%d, %d): %.17g vs %.17g", i, j, a(i, j), b(i, j));
                return text;
            }
    return "";
}

// "" when both coordinate arrays are the same bit for bit, else where not.
inline std::string sameGrids(const tramora::GridData& a, const tramora::GridData& b) {
    const std::string x = firstDifference(a.x, b.x);
    if (!x.empty())
        return "x " + x;
    const std::string y = firstDifference(a.y, b.y);
    return y.empty() ? "" : "y " + y;
}

// Marks every element outside the grid so that a write there shows.
inline void markOutside(tramora::GridData& g) {
    for (int i = 1; i <= tramora::kMaxLines; ++i)
        for (int j = 1; j <= tramora::kMaxLines; ++j)
            if (i > g.nEta || j > g.nQsi) {
                g.x(i, j) = 1000.0 + i;
                g.y(i, j) = -1000.0 - j;
            }
}

}  // namespace gridcompare
