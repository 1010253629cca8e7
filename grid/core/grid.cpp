/*
 * Zeroes the grid arrays, keeps the first finished grid once per data set (guarded by gridSaved),
 * and resets the attraction elements to their start values.
 */
#include "grid/core/grid.h"

namespace tramora {

void GridData::clearArrays() {
    x.fill(0.0);
    y.fill(0.0);
    savedX.fill(0.0);
    savedY.fill(0.0);
}

void GridData::keepFirstFinishedGrid() {
    // mathErrorAbort clears gridSaved, which lets the next finish be kept.
    if (gridSaved != 0) return;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j) {
            savedX(i, j) = x(i, j);
            savedY(i, j) = y(i, j);
        }
    gridSaved = 1;
}

void Attraction::setDefaults(int nEta, int nQsi) {
    for (Attractor& a : e) a = Attractor{};
    e[kQsiLine2].qsi = nQsi;
    e[kEtaLine2].eta = nEta;
    attractionOn = 0;
}

}  // namespace tramora
