// The grid generator's shared records: the node coordinates with their counts,
// the saved first grid of a data set, and the twelve attraction elements.
//
// Node (i, j) lies on eta line i (1..nEta) and qsi line j (1..nQsi). The
// arrays are 500 x 500 and stored row by row: an eta line i is contiguous in
// j, which is the order of the sweep's inner loop.
#pragma once

#include <array>
#include <cstddef>

namespace tramora {

constexpr int kMaxLines = 500;   // the most eta lines and the most qsi lines
constexpr int kMinLines = 3;     // the fewest a data file may give

// One coordinate of every node, 1-based: a(i, j) with 1 <= i, j <= 500.
class GridArray {
public:
    static constexpr std::size_t kSize = std::size_t(kMaxLines) * kMaxLines;

    static std::size_t index(int i, int j) {
        return std::size_t(i - 1) * kMaxLines + std::size_t(j - 1);
    }
    double& operator()(int i, int j) { return v_[index(i, j)]; }
    double operator()(int i, int j) const { return v_[index(i, j)]; }

    // Eta line i as a contiguous row: row(i)[j - 1] is node (i, j).
    double* row(int i) { return v_.data() + std::size_t(i - 1) * kMaxLines; }
    const double* row(int i) const { return v_.data() + std::size_t(i - 1) * kMaxLines; }

    double* data() { return v_.data(); }
    const double* data() const { return v_.data(); }

    void fill(double value) { v_.fill(value); }

private:
    std::array<double, kSize> v_{};
};

// The grid of the current data set. About 8 MB: hold it on the heap
// (std::make_unique<GridData>()).
struct GridData {
    GridArray x;         // GRID_X
    GridArray y;         // GRID_Y
    GridArray savedX;    // SAVED_GRID_X: the first finished grid of the data set
    GridArray savedY;    // SAVED_GRID_Y
    int nEta = 0;        // N_ETA
    int nQsi = 0;        // N_QSI
    int nEtaSaved = 0;   // N_ETA_SAVED: the counts as read from the data file
    int nQsiSaved = 0;   // N_QSI_SAVED
    int gridSaved = 0;   // GRID_SAVED: 1 once savedX/savedY hold the first finished grid
    int sweepCount = 0;  // SWEEP_COUNT: sweeps done since the data set was opened
    // BOUNDARY_SUM_X/Y: single-precision sums of the boundary points of the
    // last contour file read (the centroid interior uses them).
    float boundarySumX = 0.0f;
    float boundarySumY = 0.0f;

    // Zeroes all four arrays (every 500 x 500 element).
    void clearArrays();
    // The first finish of a data set: copies nodes 1..nEta x 1..nQsi into
    // savedX/savedY and sets gridSaved; later calls change nothing.
    void keepFirstFinishedGrid();
};

// The twelve attraction elements, in the order of the attraction table.
enum AttractionElement : int {
    kQsiLine1, kQsiLine2, kEtaLine1, kEtaLine2,
    kQsiPoint1, kQsiPoint2, kQsiPoint3, kQsiPoint4,
    kEtaPoint1, kEtaPoint2, kEtaPoint3, kEtaPoint4,
    kAttractionElements
};

// One element: amplitude (a or b) and decay (c or d) in single precision, and
// its position in index space. A qsi line uses only `qsi`, an eta line only
// `eta`; a point uses both.
struct Attractor {
    float amplitude = 0.0f;
    float decay = 0.0f;
    int qsi = 1;
    int eta = 1;
};

struct Attraction {
    // e[kQsiLine1] holds A_QSI1, C_QSI1, QSI1; e[kQsiPoint1] B_QSI1, D_QSI1,
    // QSI10, ETA10; e[kEtaPoint1] B_ETA1, D_ETA1, QSI100, ETA100; and so on.
    std::array<Attractor, kAttractionElements> e{};
    int attractionOn = 0;  // ATTRACTION_ON: the terms are used only when non-zero

    bool isQsiElement(int k) const { return k == kQsiLine1 || k == kQsiLine2 || (k >= kQsiPoint1 && k <= kQsiPoint4); }
    bool isLine(int k) const { return k <= kEtaLine2; }

    // The defaults of the generation start: every factor 0, every index 1,
    // except QSI2 = nQsi and ETA2 = nEta; attraction off.
    void setDefaults(int nEta, int nQsi);
};

}  // namespace tramora
