#include "grid/core/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tramora {

namespace {

// exp(-(root * decay)), root = sqrt(a^2 + b^2): a point element's
// exponential at index distances a and b, as a node computes it.
double pointExponential(long long a, long long b, float decay) {
    // The squares are exact in double for any distance below 2^26.
    const double root = std::sqrt(double(a) * double(a) + double(b) * double(b));
    return std::exp(-(root * double(decay)));
}

bool sameBits(float a, float b) {
    std::uint32_t ua, ub;
    std::memcpy(&ua, &a, sizeof ua);
    std::memcpy(&ub, &b, sizeof ub);
    return ua == ub;
}

// sgn(d) * amplitude as the plain loop forms it: (d / |d|) * amplitude.
double signedAmplitude(long long d, float amplitude) {
    const double sgn = double(d) / double(d < 0 ? -d : d);
    return sgn * double(amplitude);
}

// A line element's term at index distance d (d != 0).
double lineTerm(long long d, const Attractor& e) {
    const long long ad = d < 0 ? -d : d;
    return signedAmplitude(d, e.amplitude) * std::exp(-(double(ad) * double(e.decay)));
}

// out[k] -= amp * e[k], k = 0..n-1: a point element's terms along a row.
void subtractForward(double* __restrict out, const double* __restrict e, int n, double amp) {
    for (int k = 0; k < n; ++k) out[k] -= amp * e[k];
}

// out[k] -= amp * e[-k], k = 0..n-1: the same, towards the element.
void subtractBackward(double* __restrict out, const double* __restrict e, int n, double amp) {
    for (int k = 0; k < n; ++k) out[k] -= amp * e[-k];
}

}  // namespace

void SweepBlock::start(const GridData& g, const Attraction& a) {
    if (g.nEta < kMinLines || g.nEta > kMaxLines || g.nQsi < kMinLines || g.nQsi > kMaxLines)
        throw std::invalid_argument("sweep block: line counts outside 3..500");
    nEta_ = g.nEta;
    nQsi_ = g.nQsi;
    attraction_ = a.attractionOn != 0;
    attractionFailed_ = false;
    layout_.build(nEta_, nQsi_);
    options_.cpus = wavefront::cpusFor(nEta_, nQsi_);
    work_.x.resize(layout_.size());
    work_.y.resize(layout_.size());
    if (attraction_) {
        buildAttraction(a);
        work_.p.resize(layout_.size());
        work_.q.resize(layout_.size());
        // Taken into the diagonal layout by the threads of the first call.
        work_.pToTake = p_.data();
        work_.qToTake = q_.data();
    }
}

double SweepBlock::p(int i, int j) const { return attraction_ ? p_[GridArray::index(i, j)] : 0.0; }

double SweepBlock::q(int i, int j) const { return attraction_ ? q_[GridArray::index(i, j)] : 0.0; }

void SweepBlock::buildAttraction(const Attraction& a) {
    const int nEta = nEta_, nQsi = nQsi_;
    // Laid out as the grid arrays, so that a node finds its P and Q at its
    // own offset.
    p_.resize(GridArray::kSize);
    q_.resize(GridArray::kSize);

    // The two line terms of P depend on j only, those of Q on i only; they
    // come first in each sum, so their partial sums are shared by a column
    // or a row.
    std::vector<double> pLines(std::size_t(nQsi) + 1, 0.0), qLines(std::size_t(nEta) + 1, 0.0);
    for (int j = 2; j <= nQsi - 1; ++j) {
        double P = 0.0;
        for (int k : {kQsiLine1, kQsiLine2}) {
            const Attractor& e = a.e[k];
            if (e.amplitude == 0.0f || j == e.qsi) continue;
            P -= lineTerm(j - (long long)e.qsi, e);
        }
        pLines[j] = P;
    }
    for (int i = 2; i <= nEta - 1; ++i) {
        double Q = 0.0;
        for (int k : {kEtaLine1, kEtaLine2}) {
            const Attractor& e = a.e[k];
            if (e.amplitude == 0.0f || i == e.eta) continue;
            Q -= lineTerm(i - (long long)e.eta, e);
        }
        qLines[i] = Q;
    }

    // A point element's exponential depends only on its decay and on |a|
    // and |b|, the index distances of the node. Elements with the same decay
    // share one table of it, rows a, columns b, filled once; a and b swap
    // freely. An element placed off the grid is computed node by node.
    struct Table {
        float decay;
        int maxA, maxB;
        std::size_t offset;
    };
    struct Point {
        const Attractor* e;
        int table;      // index into `tables`, or -1
        double below;   // sgn * amplitude for a node below the element (d < 0)
        double above;   // and for a node above it (d > 0)
    };
    std::vector<Table> tables;
    std::vector<Point> pPoints, qPoints;
    auto addPoint = [&](std::vector<Point>& to, const Attractor& e) {
        if (e.amplitude == 0.0f) return;
        int table = -1;
        if (e.eta >= 1 && e.eta <= nEta && e.qsi >= 1 && e.qsi <= nQsi) {
            const int maxA = std::max(std::abs(2 - e.eta), std::abs(nEta - 1 - e.eta));
            const int maxB = std::max(std::abs(2 - e.qsi), std::abs(nQsi - 1 - e.qsi));
            for (std::size_t t = 0; t < tables.size() && table < 0; ++t)
                if (sameBits(tables[t].decay, e.decay)) table = int(t);
            if (table < 0) {
                table = int(tables.size());
                tables.push_back({e.decay, 0, 0, 0});
            }
            tables[table].maxA = std::max(tables[table].maxA, maxA);
            tables[table].maxB = std::max(tables[table].maxB, maxB);
        }
        to.push_back({&e, table, signedAmplitude(-1, e.amplitude), signedAmplitude(1, e.amplitude)});
    };
    for (int k = kQsiPoint1; k <= kQsiPoint4; ++k) addPoint(pPoints, a.e[k]);
    for (int k = kEtaPoint1; k <= kEtaPoint4; ++k) addPoint(qPoints, a.e[k]);

    std::size_t total = 0;
    for (Table& t : tables) {
        t.offset = total;
        total += std::size_t(t.maxA + 1) * (t.maxB + 1);
    }
    exps_.resize(total);
    for (const Table& t : tables) {
        double* v = exps_.data() + t.offset;
        const std::size_t cols = std::size_t(t.maxB) + 1;
        for (int ra = 0; ra <= t.maxA; ++ra) {
            double* row = v + std::size_t(ra) * cols;
            for (int b = 0; b <= t.maxB; ++b)
                row[b] = (b < ra && ra <= t.maxB) ? v[std::size_t(b) * cols + ra] : pointExponential(ra, b, t.decay);
        }
    }

    // Row by row, each element in its turn subtracts its term from every
    // node of the row, so that each node gets its terms in sum order.
    auto subtractTerms = [&](const Point& pt, bool qsiPoint, int i, double* row) {
        const int ip = pt.e->eta, jp = pt.e->qsi;
        // The sign follows j for a qsi point, i for an eta point.
        const double left = qsiPoint ? pt.below : (i < ip ? pt.below : pt.above);
        const double right = qsiPoint ? pt.above : left;
        if (pt.table < 0) {
            for (int j = 2; j <= nQsi - 1; ++j) {
                if (qsiPoint && j == jp) continue;
                row[j - 2] -= (j < jp ? left : right) *
                              pointExponential(std::llabs(i - (long long)ip), std::llabs(j - (long long)jp), pt.e->decay);
            }
            return;
        }
        const Table& t = tables[std::size_t(pt.table)];
        const double* e = exps_.data() + t.offset + std::size_t(std::abs(i - ip)) * (std::size_t(t.maxB) + 1);
        const int last = std::min(jp - 1, nQsi - 1);  // nodes j = 2..last lie left of the element
        if (last >= 2) subtractBackward(row, e + (jp - 2), last - 1, left);
        const int from = std::max(jp + 1, 2);  // nodes j = from..nQsi-1 right of it
        if (from <= nQsi - 1) subtractForward(row + (from - 2), e + (from - jp), nQsi - from, right);
        if (!qsiPoint && jp >= 2 && jp <= nQsi - 1) row[jp - 2] -= left * e[0];
    };

    for (int i = 2; i <= nEta - 1; ++i) {
        double* pRow = p_.data() + GridArray::index(i, 2);  // pRow[j - 2] is node (i, j)
        double* qRow = q_.data() + GridArray::index(i, 2);
        for (int j = 2; j <= nQsi - 1; ++j) {
            pRow[j - 2] = pLines[j];
            qRow[j - 2] = qLines[i];
        }
        for (const Point& pt : pPoints) subtractTerms(pt, true, i, pRow);
        for (const Point& pt : qPoints)
            if (i != pt.e->eta) subtractTerms(pt, false, i, qRow);
    }
    // An infinite or NaN P or Q (an exponential that overflowed) spoils a
    // node's coordinates in the first sweep.
    for (int i = 2; i <= nEta - 1; ++i)
        for (int j = 2; j <= nQsi - 1; ++j)
            if (!std::isfinite(p(i, j)) || !std::isfinite(q(i, j))) attractionFailed_ = true;
}

SweepOutcome SweepBlock::sweeps(GridData& g, int n) {
    if (g.nEta != nEta_ || g.nQsi != nQsi_)
        throw std::invalid_argument("sweep block: the grid's line counts changed since the block started");
    if (n <= 0) return SweepOutcome::Completed;
    if (attractionFailed_) return SweepOutcome::MathError;
    if (!team_) team_ = std::make_unique<wavefront::Team>();
    const int done = wavefront::run(g, layout_, work_, attraction_, n, options_, *team_);
    g.sweepCount += done;
    return done == n ? SweepOutcome::Completed : SweepOutcome::MathError;
}

}  // namespace tramora
