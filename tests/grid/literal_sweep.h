// The sweep written plainly, node by node, as the grid generator's equations
// state it: P and Q summed afresh at every node, exponentials and roots
// included. The kernel is checked against it bit for bit, and the benchmark
// times it beside the kernel.
#pragma once

#include <cmath>

#include "grid/core/grid.h"

namespace literal {

enum class Result { Completed, MathError };

inline double sgnOf(int d) { return double(d) / double(std::abs(d)); }

// exp with the math-error report of the run-time: an overflow of a finite
// argument sets the flag.
inline double checkedExp(double arg, bool& mathError) {
    const double e = std::exp(arg);
    if (std::isinf(e) && std::isfinite(arg)) mathError = true;
    return e;
}

inline void attraction(const tramora::Attraction& a, int i, int j, double& P, double& Q,
                       bool& mathError) {
    using namespace tramora;
    P = 0.0;
    Q = 0.0;
    if (a.attractionOn == 0) return;
    for (int k : {kQsiLine1, kQsiLine2}) {
        const Attractor& e = a.e[k];
        if (e.amplitude == 0.0f || j == e.qsi) continue;
        const int delta = j - e.qsi;
        const double ex = checkedExp(-(double(std::abs(delta)) * double(e.decay)), mathError);
        P = P - (sgnOf(delta) * double(e.amplitude)) * ex;
    }
    for (int k : {kQsiPoint1, kQsiPoint2, kQsiPoint3, kQsiPoint4}) {
        const Attractor& e = a.e[k];
        if (e.amplitude == 0.0f || j == e.qsi) continue;
        const double root = std::sqrt(double((i - e.eta) * (i - e.eta) + (j - e.qsi) * (j - e.qsi)));
        const double ex = checkedExp(-(root * double(e.decay)), mathError);
        P = P - (sgnOf(j - e.qsi) * double(e.amplitude)) * ex;
    }
    for (int k : {kEtaLine1, kEtaLine2}) {
        const Attractor& e = a.e[k];
        if (e.amplitude == 0.0f || i == e.eta) continue;
        const int delta = i - e.eta;
        const double ex = checkedExp(-(double(std::abs(delta)) * double(e.decay)), mathError);
        Q = Q - (sgnOf(delta) * double(e.amplitude)) * ex;
    }
    for (int k : {kEtaPoint1, kEtaPoint2, kEtaPoint3, kEtaPoint4}) {
        const Attractor& e = a.e[k];
        if (e.amplitude == 0.0f || i == e.eta) continue;
        const double root = std::sqrt(double((i - e.eta) * (i - e.eta) + (j - e.qsi) * (j - e.qsi)));
        const double ex = checkedExp(-(root * double(e.decay)), mathError);
        Q = Q - (sgnOf(i - e.eta) * double(e.amplitude)) * ex;
    }
}

// One sweep in place with P and Q of each node from pq(i, j, P, Q,
// mathError); counts the sweep when it completes.
template <class PQ>
Result sweepWith(tramora::GridData& g, const PQ& pq) {
    auto& x = g.x;
    auto& y = g.y;
    for (int i = 2; i <= g.nEta - 1; ++i) {
        for (int j = 2; j <= g.nQsi - 1; ++j) {
            bool mathError = false;
            double P, Q;
            pq(i, j, P, Q, mathError);
            double xq = (x(i, j + 1) - x(i, j - 1)) / 2;
            double yq = (y(i, j + 1) - y(i, j - 1)) / 2;
            double xe = (x(i + 1, j) - x(i - 1, j)) / 2;
            double ye = (y(i + 1, j) - y(i - 1, j)) / 2;
            double alfa = xe * xe + ye * ye;
            double gama = xq * xq + yq * yq;
            double beta = xq * xe + yq * ye;
            double jac = xq * ye - yq * xe;
            double jac2 = jac * jac;
            double divisor = (alfa + gama) * 2;
            double a1 = P * jac2 / 2 + alfa;   // (i, j+1)
            double a2 = alfa - P * jac2 / 2;   // (i, j-1)
            double a3 = Q * jac2 / 2 + gama;   // (i+1, j)
            double a4 = gama - Q * jac2 / 2;   // (i-1, j)
            double a5 = -beta / 2;             // (i+1, j+1)
            double a6 = beta / 2;              // (i-1, j+1)
            double a7 = beta / 2;              // (i+1, j-1)
            double a8 = -beta / 2;             // (i-1, j-1)
            x(i, j) = (a2 * x(i, j - 1) + a1 * x(i, j + 1) + a3 * x(i + 1, j) + a4 * x(i - 1, j) +
                       a5 * x(i + 1, j + 1) + a6 * x(i - 1, j + 1) + a7 * x(i + 1, j - 1) +
                       a8 * x(i - 1, j - 1)) / divisor;
            y(i, j) = (a2 * y(i, j - 1) + a1 * y(i, j + 1) + a3 * y(i + 1, j) + a4 * y(i - 1, j) +
                       a5 * y(i + 1, j + 1) + a6 * y(i - 1, j + 1) + a7 * y(i + 1, j - 1) +
                       a8 * y(i - 1, j - 1)) / divisor;
            if (mathError || !std::isfinite(x(i, j)) || !std::isfinite(y(i, j))) return Result::MathError;
        }
    }
    ++g.sweepCount;
    return Result::Completed;
}

// One sweep in place, P and Q summed afresh at every node.
inline Result sweep(tramora::GridData& g, const tramora::Attraction& a) {
    return sweepWith(g, [&a](int i, int j, double& P, double& Q, bool& mathError) {
        attraction(a, i, j, P, Q, mathError);
    });
}

}  // namespace literal
