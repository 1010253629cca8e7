/*
 * Sets up a grid before sweeping: fills the interior nodes from the boundary, starts a generation
 * with the default attraction, and wipes the grid after a math error.
 */
#include "grid/core/sweep.h"

namespace tramora {

void initialInterior(GridData& g, bool linkBoundary) {
    const int nEta = g.nEta, nQsi = g.nQsi;
    if (linkBoundary) {
        for (int i = 2; i <= nEta - 1; ++i)
            for (int j = 2; j <= nQsi - 1; ++j) {
                // x is interpolated along eta line i between its ends, and y along qsi line j;
                // with nQsi = 5 and j = 3, x lies halfway between x(i, 1) and x(i, 5).
                g.x(i, j) = ((g.x(i, nQsi) - g.x(i, 1)) * double(j - 1)) / double(nQsi - 1) + g.x(i, 1);
                g.y(i, j) = ((g.y(nEta, j) - g.y(1, j)) * double(i - 1)) / double(nEta - 1) + g.y(1, j);
            }
        return;
    }
    // The centroid comes from the boundary sums of the last contour file read; for a 4 x 5 grid,
    // points is 14.
    const double points = double(2 * nEta + 2 * nQsi - 4);
    const double cx = double(g.boundarySumX) / points;
    const double cy = double(g.boundarySumY) / points;
    for (int i = 2; i <= nEta - 1; ++i)
        for (int j = 2; j <= nQsi - 1; ++j) {
            g.x(i, j) = cx;
            g.y(i, j) = cy;
        }
}

int generationStart(const GridData& g, Attraction& a) {
    a.setDefaults(g.nEta, g.nQsi);
    return kFirstBlockSweeps;
}

void mathErrorAbort(GridData& g, Attraction& a) {
    g.clearArrays();
    g.gridSaved = 0;
    a.attractionOn = 0;
}

}  // namespace tramora
