// An annulus-sector contour written as a data file, and the grid the
// program should make of it, computed here with the plain sweep loop.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "grid/core/grid.h"
#include "tests/grid/literal_sweep.h"

namespace tramora_test::annulus {

using tramora::GridData;

// An annulus sector: node (i, j) at radius 1 + i/4, angle 0.15 j.
inline void annulusNode(int i, int j, double& x, double& y) {
    const double r = 1.0 + 0.25 * i, a = 0.15 * j;
    x = r * std::cos(a);
    y = r * std::sin(a);
}

inline std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// A contour file of the annulus sector in the contour order; the values
// are written so that they read back exactly.
inline std::string annulusContour(int nEta, int nQsi) {
    std::ostringstream out;
    out << nEta << " " << nQsi << "  <- number of eta lines and number of qsi lines\n";
    auto rec = [&](int i, int j) {
        double x, y;
        annulusNode(i, j, x, y);
        out << num(x) << " " << num(y) << "\n";
    };
    for (int j = 1; j <= nQsi; ++j) rec(1, j);
    for (int i = 2; i <= nEta - 1; ++i) {
        rec(i, 1);
        rec(i, nQsi);
    }
    for (int j = 1; j <= nQsi; ++j) rec(nEta, j);
    return out.str();
}

// The grid the program should reach: the boundary as written, the interior
// formed by one of the two rules, then `sweeps` plain sweeps without attraction.
inline std::unique_ptr<GridData> expectedGrid(int nEta, int nQsi, bool link, int sweeps) {
    auto g = std::make_unique<GridData>();
    g->nEta = nEta;
    g->nQsi = nQsi;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j)
            if (i == 1 || i == nEta || j == 1 || j == nQsi) annulusNode(i, j, g->x(i, j), g->y(i, j));
    // Single-precision boundary sums: the first and last eta lines point by
    // point, a middle eta line's two ends together in extended precision.
    float sx = 0, sy = 0;
    for (int i : {1})
        for (int j = 1; j <= nQsi; ++j) {
            sx = float((long double)sx + g->x(i, j));
            sy = float((long double)sy + g->y(i, j));
        }
    for (int i = 2; i <= nEta - 1; ++i) {
        sx = float((long double)sx + (long double)g->x(i, 1) + (long double)g->x(i, nQsi));
        sy = float((long double)sy + (long double)g->y(i, 1) + (long double)g->y(i, nQsi));
    }
    for (int j = 1; j <= nQsi; ++j) {
        sx = float((long double)sx + g->x(nEta, j));
        sy = float((long double)sy + g->y(nEta, j));
    }
    for (int i = 2; i <= nEta - 1; ++i)
        for (int j = 2; j <= nQsi - 1; ++j) {
            if (link) {
                g->x(i, j) = (g->x(i, nQsi) - g->x(i, 1)) * (j - 1) / (nQsi - 1) + g->x(i, 1);
                g->y(i, j) = (g->y(nEta, j) - g->y(1, j)) * (i - 1) / (nEta - 1) + g->y(1, j);
            } else {
                g->x(i, j) = double(sx) / (2 * nEta + 2 * nQsi - 4);
                g->y(i, j) = double(sy) / (2 * nEta + 2 * nQsi - 4);
            }
        }
    tramora::Attraction off;
    off.setDefaults(nEta, nQsi);
    for (int k = 0; k < sweeps; ++k) EXPECT_EQ(literal::sweep(*g, off), literal::Result::Completed);
    return g;
}

// Every node bit for bit.
inline ::testing::AssertionResult sameNodes(const GridData& a, const GridData& b) {
    if (a.nEta != b.nEta || a.nQsi != b.nQsi) return ::testing::AssertionFailure() << "counts differ";
    for (int i = 1; i <= a.nEta; ++i)
        for (int j = 1; j <= a.nQsi; ++j)
            if (a.x(i, j) != b.x(i, j) || a.y(i, j) != b.y(i, j))
                return ::testing::AssertionFailure() << "node (" << i << ", " << j << "): " << a.x(i, j) << " "
                                                     << a.y(i, j) << " against " << b.x(i, j) << " " << b.y(i, j);
    return ::testing::AssertionSuccess();
}

}  // namespace tramora_test::annulus
