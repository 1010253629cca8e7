// The kernel the wavefront kernel replaced, kept for the benchmark: P and Q
// once per block, four rows swept together in a skewed wave, one node at a
// time on one thread.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "grid/core/sweep.h"

namespace rowwave {

using namespace tramora;

constexpr std::ptrdiff_t kRow = kMaxLines;  // from node (i, j) to node (i+1, j)

// The update of the node at offset o of the arrays (GridArray::index), with
// its P and Q. Returns false when a coordinate came out infinite or NaN.
inline bool updateNode(double* x, double* y, std::ptrdiff_t o, double P, double Q) {
    const double xq = (x[o + 1] - x[o - 1]) / 2;
    const double yq = (y[o + 1] - y[o - 1]) / 2;
    const double xe = (x[o + kRow] - x[o - kRow]) / 2;
    const double ye = (y[o + kRow] - y[o - kRow]) / 2;
    const double alpha = xe * xe + ye * ye;
    const double gamma = xq * xq + yq * yq;
    const double beta = xq * xe + yq * ye;
    const double jac = xq * ye - yq * xe;
    const double j2 = jac * jac;
    const double divisor = (alpha + gamma) * 2;

    const double cJp = P * j2 / 2 + alpha;    // (i, j+1)
    const double cJm = alpha - P * j2 / 2;    // (i, j-1)
    const double cIp = Q * j2 / 2 + gamma;    // (i+1, j)
    const double cIm = gamma - Q * j2 / 2;    // (i-1, j)
    const double cIpJp = -beta / 2;           // (i+1, j+1)
    const double cImJp = beta / 2;            // (i-1, j+1)
    const double cIpJm = beta / 2;            // (i+1, j-1)
    const double cImJm = -beta / 2;           // (i-1, j-1)

    const double nx = (cJm * x[o - 1] + cJp * x[o + 1] + cIp * x[o + kRow] + cIm * x[o - kRow] +
                       cIpJp * x[o + kRow + 1] + cImJp * x[o - kRow + 1] + cIpJm * x[o + kRow - 1] +
                       cImJm * x[o - kRow - 1]) /
                      divisor;
    const double ny = (cJm * y[o - 1] + cJp * y[o + 1] + cIp * y[o + kRow] + cIm * y[o - kRow] +
                       cIpJp * y[o + kRow + 1] + cImJp * y[o - kRow + 1] + cIpJm * y[o + kRow - 1] +
                       cImJm * y[o - kRow - 1]) /
                      divisor;
    x[o] = nx;
    y[o] = ny;
    return std::isfinite(nx) && std::isfinite(ny);
}

// Rows handled together. Node (i, j) needs row i-1 updated up to j+1 and
// row i+1 not yet past j-2, so row i+k can run 2k columns behind row i:
// the nodes of one step are independent and the processor overlaps their
// long dependency chains. Every node still sees exactly the values it sees
// in the row-by-row order.
constexpr int kWave = 4;
constexpr int kLag = 2;
// From a node of one row of the wave to the node of the next row in the same step.
constexpr std::ptrdiff_t kWaveStep = kRow - kLag;

// P and Q are held at the nodes' own offsets (GridArray::index).
template <bool kWithTables>
bool sweepGrid(GridData& g, const double* p, const double* q) {
    const int nEta = g.nEta, nQsi = g.nQsi;
    double* x = g.x.data();
    double* y = g.y.data();
    auto node = [&](std::ptrdiff_t o) {
        if constexpr (kWithTables)
            return updateNode(x, y, o, p[o], q[o]);
        else
            return updateNode(x, y, o, 0.0, 0.0);
    };
    int i0 = 2;
    // Whole waves: the steps where every row has a node run unrolled.
    for (; i0 + kWave - 1 <= nEta - 1; i0 += kWave) {
        const std::ptrdiff_t first = std::ptrdiff_t(GridArray::index(i0, 1));  // node (i0, t - 1) at first + t - 1
        const int lastStep = (nQsi - 1) + kLag * (kWave - 1);
        for (int t = 2; t <= lastStep; ++t) {
            const std::ptrdiff_t o = first + (t - 1);
            bool ok = true;
            if (t >= 2 + kLag * (kWave - 1) && t <= nQsi - 1) {
#pragma GCC unroll 8
                for (int k = 0; k < kWave; ++k) ok &= node(o + k * kWaveStep);
            } else {
                for (int k = 0; k < kWave; ++k) {
                    const int j = t - kLag * k;
                    if (j >= 2 && j <= nQsi - 1) ok &= node(o + k * kWaveStep);
                }
            }
            if (!ok) return false;
        }
    }
    // The rows left over, one after another.
    for (int i = i0; i <= nEta - 1; ++i) {
        const std::ptrdiff_t first = std::ptrdiff_t(GridArray::index(i, 1));
        for (int j = 2; j <= nQsi - 1; ++j)
            if (!node(first + (j - 1))) return false;
    }
    return true;
}

class Block {
public:
    // P and Q as the sweep block builds them, laid out as the grid arrays.
    void start(const GridData& g, const Attraction& a) {
        block_.start(g, a);
        attraction_ = block_.attraction();
        if (!attraction_) return;
        p_.assign(GridArray::kSize, 0.0);
        q_.assign(GridArray::kSize, 0.0);
        for (int i = 2; i <= g.nEta - 1; ++i)
            for (int j = 2; j <= g.nQsi - 1; ++j) {
                p_[GridArray::index(i, j)] = block_.p(i, j);
                q_[GridArray::index(i, j)] = block_.q(i, j);
            }
    }
    bool sweep(GridData& g) {
        const bool ok = attraction_ ? sweepGrid<true>(g, p_.data(), q_.data()) : sweepGrid<false>(g, nullptr, nullptr);
        if (ok) ++g.sweepCount;
        return ok;
    }

private:
    SweepBlock block_;
    bool attraction_ = false;
    std::vector<double> p_, q_;
};

}  // namespace rowwave
