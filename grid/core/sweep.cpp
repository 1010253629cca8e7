#include "grid/core/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tramora {

namespace {

// exp(-(sqrt(s) * decay)) for a point element, s the squared index distance.
// Many nodes share a distance (and elements often share a decay), so each
// value is computed once, by the same expression the node would use.
class PointExponentials {
public:
    // maxS: the largest squared distance between a node of the grid and an
    // element placed on it; an element placed off the grid is computed
    // without the table.
    PointExponentials(float decay, long long maxS)
        : decay_(decay), value_(std::size_t(maxS) + 1), known_(std::size_t(maxS) + 1, 0) {}
    float decay() const { return decay_; }

    double operator()(long long s) {
        if (s < 0 || std::size_t(s) >= known_.size()) return compute(s);
        if (!known_[std::size_t(s)]) {
            value_[std::size_t(s)] = compute(s);
            known_[std::size_t(s)] = 1;
        }
        return value_[std::size_t(s)];
    }

private:
    double compute(long long s) const {
        const double root = std::sqrt(double(s));
        return std::exp(-(root * double(decay_)));
    }
    float decay_;
    std::vector<double> value_;
    std::vector<unsigned char> known_;
};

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

// Rows i-1, i and i+1 of both coordinates, each pointing at node (row, 1).
struct Rows {
    const double* xm;
    double* x0;
    const double* xp;
    const double* ym;
    double* y0;
    const double* yp;
};

// The update of one node, c = j - 1. Returns false when a coordinate came out
// infinite or NaN.
inline bool updateNode(const Rows& r, int c, double P, double Q) {
    const double xq = (r.x0[c + 1] - r.x0[c - 1]) / 2;
    const double yq = (r.y0[c + 1] - r.y0[c - 1]) / 2;
    const double xe = (r.xp[c] - r.xm[c]) / 2;
    const double ye = (r.yp[c] - r.ym[c]) / 2;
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

    const double nx = (cJm * r.x0[c - 1] + cJp * r.x0[c + 1] + cIp * r.xp[c] + cIm * r.xm[c] +
                       cIpJp * r.xp[c + 1] + cImJp * r.xm[c + 1] + cIpJm * r.xp[c - 1] +
                       cImJm * r.xm[c - 1]) /
                      divisor;
    const double ny = (cJm * r.y0[c - 1] + cJp * r.y0[c + 1] + cIp * r.yp[c] + cIm * r.ym[c] +
                       cIpJp * r.yp[c + 1] + cImJp * r.ym[c + 1] + cIpJm * r.yp[c - 1] +
                       cImJm * r.ym[c - 1]) /
                      divisor;
    r.x0[c] = nx;
    r.y0[c] = ny;
    return std::isfinite(nx) && std::isfinite(ny);
}

// Rows handled together. Node (i, j) needs row i-1 updated up to j+1 and
// row i+1 not yet past j-2, so row i+k can run 2k columns behind row i:
// the nodes of one step are independent and the processor overlaps their
// long dependency chains. Every node still sees exactly the values it sees
// in the row-by-row order.
constexpr int kWave = 4;
constexpr int kLag = 2;

template <bool kWithTables>
bool sweepGrid(GridData& g, const double* pTable, const double* qTable) {
    const int nEta = g.nEta, nQsi = g.nQsi;
    const int inner = nQsi - 2;  // interior nodes per row
    for (int i0 = 2; i0 <= nEta - 1; i0 += kWave) {
        const int rows = std::min(kWave, nEta - 1 - i0 + 1);
        Rows r[kWave];
        const double* pr[kWave] = {};
        const double* qr[kWave] = {};
        for (int k = 0; k < rows; ++k) {
            const int i = i0 + k;
            r[k] = Rows{g.x.row(i - 1), g.x.row(i), g.x.row(i + 1),
                        g.y.row(i - 1), g.y.row(i), g.y.row(i + 1)};
            if constexpr (kWithTables) {
                pr[k] = pTable + std::size_t(i - 2) * inner;  // pr[k][j - 2]
                qr[k] = qTable + std::size_t(i - 2) * inner;
            }
        }
        const int lastStep = (nQsi - 1) + kLag * (rows - 1);
        for (int t = 2; t <= lastStep; ++t) {
            bool ok = true;
            for (int k = 0; k < rows; ++k) {
                const int j = t - kLag * k;
                if (j < 2 || j > nQsi - 1) continue;
                const int c = j - 1;
                if constexpr (kWithTables)
                    ok &= updateNode(r[k], c, pr[k][c - 1], qr[k][c - 1]);
                else
                    ok &= updateNode(r[k], c, 0.0, 0.0);
            }
            if (!ok) return false;
        }
    }
    return true;
}

}  // namespace

SweepBlock::SweepBlock(const GridData& g, const Attraction& a)
    : nEta_(g.nEta), nQsi_(g.nQsi), attraction_(a.attractionOn != 0) {
    if (attraction_) buildAttraction(a);
}

double SweepBlock::p(int i, int j) const {
    return attraction_ ? p_[std::size_t(i - 2) * (nQsi_ - 2) + std::size_t(j - 2)] : 0.0;
}

double SweepBlock::q(int i, int j) const {
    return attraction_ ? q_[std::size_t(i - 2) * (nQsi_ - 2) + std::size_t(j - 2)] : 0.0;
}

void SweepBlock::buildAttraction(const Attraction& a) {
    const int nEta = nEta_, nQsi = nQsi_;
    const int inner = nQsi - 2;
    p_.assign(std::size_t(nEta - 2) * inner, 0.0);
    q_.assign(std::size_t(nEta - 2) * inner, 0.0);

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

    // Point elements in sum order, each with the exponential table of its
    // decay (elements with the same decay share one).
    struct Point {
        const Attractor* e;
        bool qsi;
        PointExponentials* exps;
    };
    std::vector<PointExponentials> tables;
    tables.reserve(8);
    std::vector<Point> pPoints, qPoints;
    auto tableFor = [&](const Attractor& e) {
        for (PointExponentials& t : tables)
            if (sameBits(t.decay(), e.decay)) return &t;
        const long long di = nEta - 2, dj = nQsi - 2;
        tables.emplace_back(e.decay, di * di + dj * dj);
        return &tables.back();
    };
    for (int k = kQsiPoint1; k <= kQsiPoint4; ++k)
        if (a.e[k].amplitude != 0.0f) pPoints.push_back({&a.e[k], true, tableFor(a.e[k])});
    for (int k = kEtaPoint1; k <= kEtaPoint4; ++k)
        if (a.e[k].amplitude != 0.0f) qPoints.push_back({&a.e[k], false, tableFor(a.e[k])});

    auto pointTerm = [](const Point& pt, int i, int j) {
        const long long di = i - (long long)pt.e->eta;
        const long long dj = j - (long long)pt.e->qsi;
        const double E = (*pt.exps)(di * di + dj * dj);
        return signedAmplitude(pt.qsi ? dj : di, pt.e->amplitude) * E;
    };

    for (int i = 2; i <= nEta - 1; ++i) {
        double* pRow = p_.data() + std::size_t(i - 2) * inner;
        double* qRow = q_.data() + std::size_t(i - 2) * inner;
        for (int j = 2; j <= nQsi - 1; ++j) {
            double P = pLines[j];
            for (const Point& pt : pPoints)
                if (j != pt.e->qsi) P -= pointTerm(pt, i, j);
            double Q = qLines[i];
            for (const Point& pt : qPoints)
                if (i != pt.e->eta) Q -= pointTerm(pt, i, j);
            pRow[j - 2] = P;
            qRow[j - 2] = Q;
            // An infinite or NaN P or Q (an exponential that overflowed)
            // spoils the node's coordinates in the first sweep.
            if (!std::isfinite(P) || !std::isfinite(Q)) attractionFailed_ = true;
        }
    }
}

SweepOutcome SweepBlock::sweep(GridData& g) {
    if (attractionFailed_) return SweepOutcome::MathError;
    const bool ok = attraction_ ? sweepGrid<true>(g, p_.data(), q_.data())
                                : sweepGrid<false>(g, nullptr, nullptr);
    if (!ok) return SweepOutcome::MathError;
    ++g.sweepCount;
    return SweepOutcome::Completed;
}

}  // namespace tramora
