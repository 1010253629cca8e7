// Boundaries of a few grids for the kernel's tests and benchmark: a channel
// with a wavy wall, an annulus sector and a C shape around an airfoil-like
// body. Only the boundary nodes are set; the interior is the caller's.
#pragma once

#include <cmath>
#include <memory>

#include "grid/core/grid.h"

namespace shapes {

enum class Shape { Channel, AnnulusSector, CShape };

// Node (i, j) of the boundary of `shape`, s = (j-1)/(nQsi-1), t = (i-1)/(nEta-1).
inline void point(Shape shape, double s, double t, double& x, double& y) {
    const double pi = 3.14159265358979323846;
    switch (shape) {
    case Shape::Channel:
        x = 4.0 * s;
        y = t * (1.0 + 0.25 * std::sin(pi * s)) - 0.1 * std::sin(2 * pi * s) * (1 - t);
        break;
    case Shape::AnnulusSector: {
        const double r = 1.0 + 1.5 * t, a = 0.2 + 1.9 * s;
        x = r * std::cos(a);
        y = r * std::sin(a);
        break;
    }
    case Shape::CShape: {
        // Inner line: a thin body wrapped from its trailing edge round its
        // nose and back; outer line: a wider C.
        const double a = 2 * pi * s;
        const double xi = 0.5 * (1 + std::cos(a)), yi = -0.12 * std::sin(a) * (1.2 - xi);
        const double xo = 0.5 + 1.8 * std::cos(a), yo = -1.5 * std::sin(a);
        x = xi + (xo - xi) * t;
        y = yi + (yo - yi) * t;
        break;
    }
    }
}

// A grid with the boundary of `shape` and the boundary sums a contour
// reader would leave (summed the reader's way is not needed here).
inline std::unique_ptr<tramora::GridData> boundary(Shape shape, int nEta, int nQsi) {
    auto g = std::make_unique<tramora::GridData>();
    g->nEta = nEta;
    g->nQsi = nQsi;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j) {
            if (i != 1 && i != nEta && j != 1 && j != nQsi) continue;
            point(shape, double(j - 1) / (nQsi - 1), double(i - 1) / (nEta - 1), g->x(i, j), g->y(i, j));
        }
    float sx = 0.0f, sy = 0.0f;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j)
            if (i == 1 || i == nEta || j == 1 || j == nQsi) {
                sx = float(sx + g->x(i, j));
                sy = float(sy + g->y(i, j));
            }
    g->boundarySumX = sx;
    g->boundarySumY = sy;
    return g;
}

// The boundary grid of `shape` with every interior node on the shape too.
inline std::unique_ptr<tramora::GridData> whole(Shape shape, int nEta, int nQsi) {
    auto g = boundary(shape, nEta, nQsi);
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j)
            point(shape, double(j - 1) / (nQsi - 1), double(i - 1) / (nEta - 1), g->x(i, j), g->y(i, j));
    return g;
}

// All twelve elements active, spread over the grid: lines at a boundary and
// inside, points near corners and in the middle, a shared and a distinct
// decay, one negative amplitude.
inline tramora::Attraction allTwelve(int nEta, int nQsi) {
    using namespace tramora;
    Attraction a;
    a.setDefaults(nEta, nQsi);
    auto set = [&](int k, float amp, float decay, int qsi, int eta) {
        a.e[k] = Attractor{amp, decay, qsi, eta};
    };
    set(kQsiLine1, 2.0f, 0.5f, 1, 1);
    set(kQsiLine2, 1.5f, 0.3f, nQsi / 2, 1);
    set(kEtaLine1, 2.0f, 0.5f, 1, 1);
    set(kEtaLine2, -0.75f, 0.2f, 1, nEta);
    set(kQsiPoint1, 2.0f, 0.5f, 2, 2);
    set(kQsiPoint2, 1.0f, 0.25f, nQsi / 3, nEta / 2);
    set(kQsiPoint3, 2.0f, 0.5f, nQsi - 1, nEta / 4 + 1);
    set(kQsiPoint4, 0.5f, 0.1f, (2 * nQsi) / 3, nEta - 1);
    set(kEtaPoint1, 2.0f, 0.5f, nQsi / 2, nEta / 2);
    set(kEtaPoint2, 1.25f, 0.4f, 1, nEta);
    set(kEtaPoint3, 2.0f, 0.5f, nQsi, 1);
    set(kEtaPoint4, 0.8f, 0.05f, nQsi / 4 + 1, (3 * nEta) / 4);
    a.attractionOn = 2;
    return a;
}

}  // namespace shapes
