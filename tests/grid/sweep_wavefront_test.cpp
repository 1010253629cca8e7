// The wavefront kernel against the plain node-by-node loop: whole grids bit
// for bit, for every thread count and vector unit the tests can force, calls
// of several sweeps, grids smaller than a vector of nodes, and math errors
// met by one thread while others run ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "grid/core/sweep.h"
#include "tests/grid/grid_shapes.h"
#include "tests/grid/grid_compare.h"
#include "tests/grid/literal_sweep.h"

using namespace tramora;
using shapes::Shape;

namespace {

using gridcompare::firstDifference;
using gridcompare::markOutside;
using gridcompare::sameGrids;

struct Config {
    int threads;
    VectorUnit unit;
};

std::string describe(const Config& c) {
    const char* unit = c.unit == VectorUnit::None ? "no vectors" : c.unit == VectorUnit::Sse2 ? "two lanes" : "AVX";
    return std::to_string(c.threads) + " thread(s), " + unit;
}

// Thread counts 1, 2, 3 and 8 with every vector unit this processor runs
// (AVX only where it exists; the two-lane path always does).
std::vector<Config> configs() {
    std::vector<Config> all;
    for (int threads : {1, 2, 3, 8})
        for (VectorUnit unit : {VectorUnit::None, VectorUnit::Sse2, VectorUnit::Avx})
            if (wavefront::available(unit)) all.push_back({threads, unit});
    return all;
}

struct SizeCase {
    const char* name;
    Shape shape;
    int nEta, nQsi;
    bool attraction;
    std::vector<int> calls;  // sweeps per call, in turn
};

const SizeCase kSizes[] = {
    // Smaller than a vector of nodes, or than a thread per row.
    {"three_by_three", Shape::Channel, 3, 3, false, {1, 3, 2}},
    {"three_by_three_attracted", Shape::AnnulusSector, 3, 3, true, {2, 5}},
    {"one_interior_row", Shape::CShape, 3, 11, true, {1, 4}},
    {"one_interior_column", Shape::Channel, 9, 3, false, {3, 3}},
    {"two_interior_rows", Shape::AnnulusSector, 4, 9, true, {1, 1, 6}},
    {"four_columns", Shape::Channel, 12, 4, true, {2, 7}},
    {"five_by_five", Shape::CShape, 5, 5, false, {5, 1}},
    // Odd sizes, rows not filling whole vectors or even bands.
    {"odd_rows_and_columns", Shape::CShape, 13, 17, true, {1, 2, 9}},
    {"taller_than_wide", Shape::AnnulusSector, 37, 23, false, {4, 11}},
    {"wider_than_tall", Shape::Channel, 19, 61, true, {3, 3, 3}},
    {"sixty_four_by_sixty_five", Shape::CShape, 64, 65, false, {1, 16}},
    {"near_one_hundred", Shape::AnnulusSector, 101, 99, true, {7, 1}},
    {"largest", Shape::CShape, 500, 500, true, {1, 3}},
    {"largest_without_attraction", Shape::Channel, 500, 497, false, {2, 2}},
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class WavefrontMatchesPlainLoop : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WavefrontMatchesPlainLoop, EveryThreadCountAndVectorUnitAfterEveryCall) {
    const SizeCase& c = GetParam();
    auto start = shapes::boundary(c.shape, c.nEta, c.nQsi);
    initialInterior(*start, true);
    markOutside(*start);
    const Attraction a = c.attraction ? shapes::allTwelve(c.nEta, c.nQsi) : [&] {
        Attraction off;
        off.setDefaults(c.nEta, c.nQsi);
        return off;
    }();

    // The plain loop's grid after each call's worth of sweeps.
    std::vector<std::unique_ptr<GridData>> expected;
    auto plain = std::make_unique<GridData>(*start);
    for (int n : c.calls) {
        for (int s = 0; s < n; ++s) ASSERT_EQ(literal::sweep(*plain, a), literal::Result::Completed);
        expected.push_back(std::make_unique<GridData>(*plain));
    }
    ASSERT_NE(sameGrids(*plain, *start), "");  // the sweeps moved the interior

    auto g = std::make_unique<GridData>();
    for (const Config& config : configs()) {
        *g = *start;
        SweepBlock block;
        block.setThreads(config.threads);
        block.setVectorUnit(config.unit);
        ASSERT_EQ(block.vectorUnit(), config.unit);
        block.start(*g, a);
        for (std::size_t k = 0; k < c.calls.size(); ++k) {
            ASSERT_EQ(block.sweeps(*g, c.calls[k]), SweepOutcome::Completed) << describe(config);
            ASSERT_EQ(sameGrids(*g, *expected[k]), "") << describe(config) << ", after call " << k + 1;
            ASSERT_EQ(g->sweepCount, expected[k]->sweepCount) << describe(config);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, WavefrontMatchesPlainLoop, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Wavefront, NoSweepsLeaveTheGridAsItWas) {
    auto g = shapes::boundary(Shape::Channel, 20, 30);
    initialInterior(*g, true);
    const auto before = std::make_unique<GridData>(*g);
    Attraction a = shapes::allTwelve(20, 30);
    SweepBlock block(*g, a);
    block.setThreads(3);
    EXPECT_EQ(block.sweeps(*g, 0), SweepOutcome::Completed);
    EXPECT_EQ(sameGrids(*g, *before), "");
    EXPECT_EQ(g->sweepCount, 0);
}

// Storing a grid by diagonal lines and back gives every interior node its
// own value again, for square, flat and tall grids.
TEST(Wavefront, DiagonalLayoutHoldsEveryNodeOnce) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1e3, 1e3);
    for (auto [nEta, nQsi] : {std::pair{3, 3}, {3, 9}, {11, 3}, {8, 8}, {17, 6}, {5, 40}, {77, 45}, {500, 500}}) {
        auto g = std::make_unique<GridData>();
        g->nEta = nEta;
        g->nQsi = nQsi;
        for (int i = 1; i <= nEta; ++i)
            for (int j = 1; j <= nQsi; ++j) {
                g->x(i, j) = value(random);
                g->y(i, j) = value(random);
            }
        wavefront::Layout layout;
        layout.build(nEta, nQsi);
        ASSERT_GE(layout.size(), std::size_t(nEta) * nQsi);
        ASSERT_LE(layout.size(), std::size_t(nEta) * nQsi + 8 * std::size_t(2 * nEta + nQsi));
        std::vector<bool> used(layout.size(), false);
        for (int i = 1; i <= nEta; ++i)
            for (int j = 1; j <= nQsi; ++j) {
                ASSERT_LT(layout.at(i, j), layout.size());
                ASSERT_FALSE(used[layout.at(i, j)]) << i << "," << j;
                used[layout.at(i, j)] = true;
            }
        wavefront::DiagonalArray dx(layout.size(), 0.0), dy(layout.size(), 0.0);
        // Two bands, as two threads gather them.
        layout.gather(g->x.data(), g->y.data(), dx.data(), dy.data(), 1, nEta / 2);
        layout.gather(g->x.data(), g->y.data(), dx.data(), dy.data(), nEta / 2 + 1, nEta);
        for (int i = 1; i <= nEta; ++i)
            for (int j = 1; j <= nQsi; ++j) {
                ASSERT_EQ(dx[layout.at(i, j)], g->x(i, j)) << i << "," << j;
                ASSERT_EQ(dy[layout.at(i, j)], g->y(i, j)) << i << "," << j;
            }
        // Back: only interior nodes are written.
        auto back = std::make_unique<GridData>();
        back->x.fill(-5.0);
        back->y.fill(7.0);
        layout.scatterInterior(dx.data(), dy.data(), back->x.data(), back->y.data(), 2, nEta - 1);
        for (int i = 1; i <= nEta; ++i)
            for (int j = 1; j <= nQsi; ++j) {
                const bool interior = i > 1 && i < nEta && j > 1 && j < nQsi;
                ASSERT_EQ(back->x(i, j), interior ? g->x(i, j) : -5.0) << i << "," << j;
                ASSERT_EQ(back->y(i, j), interior ? g->y(i, j) : 7.0) << i << "," << j;
            }
    }
}

// Grids whose sweeps meet a math error, and the sweep the plain loop stops in.
struct ErrorCase {
    const char* name;
    std::unique_ptr<GridData> (*make)(Attraction&);
    bool laterSweep;  // the plain loop completes some sweeps of the call first
};

std::unique_ptr<GridData> overflowInTheLastRows(Attraction& a) {
    // Huge coordinates on the last eta line: only the last interior row
    // fails, in the first sweep, while the threads above run on.
    auto g = shapes::boundary(Shape::Channel, 90, 40);
    initialInterior(*g, true);
    for (int j = 1; j <= 40; ++j) g->y(90, j) = 1e200;
    a.setDefaults(90, 40);
    return g;
}

// Strong attraction without decay: the grid folds and grows a little more
// every sweep until a coordinate overflows, some sweeps later, in the last
// interior rows while the threads above run on.
std::unique_ptr<GridData> diverging(Shape shape, int nEta, int nQsi, float amplitude, Attraction& a) {
    auto g = shapes::boundary(shape, nEta, nQsi);
    initialInterior(*g, true);
    a.setDefaults(nEta, nQsi);
    a.e[kQsiLine1] = Attractor{amplitude, 0.0f, 1, 1};
    a.e[kEtaLine2] = Attractor{-amplitude, 0.0f, 1, nEta};
    a.attractionOn = 2;
    return g;
}

std::unique_ptr<GridData> divergingChannel(Attraction& a) { return diverging(Shape::Channel, 10, 12, 50.0f, a); }
std::unique_ptr<GridData> divergingAnnulus(Attraction& a) { return diverging(Shape::AnnulusSector, 13, 11, 40.0f, a); }
std::unique_ptr<GridData> divergingTallAnnulus(Attraction& a) {
    return diverging(Shape::AnnulusSector, 16, 12, 60.0f, a);
}

std::unique_ptr<GridData> overflowingExponential(Attraction& a) {
    auto g = shapes::boundary(Shape::CShape, 30, 50);
    initialInterior(*g, true);
    a = shapes::allTwelve(30, 50);
    a.e[kEtaPoint3] = Attractor{1.0f, -20.0f, 3, 29};  // overflows beyond root 35
    return g;
}

const ErrorCase kErrorCases[] = {
    {"overflow_in_the_last_rows", overflowInTheLastRows, false},
    {"diverging_channel", divergingChannel, true},
    {"diverging_annulus", divergingAnnulus, true},
    {"diverging_tall_annulus", divergingTallAnnulus, true},
    {"overflowing_exponential", overflowingExponential, false},
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class WavefrontMathError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(WavefrontMathError, OneCallStopsInTheSweepThePlainLoopStopsIn) {
    const ErrorCase& c = GetParam();
    Attraction a;
    auto start = c.make(a);
    start->sweepCount = 32;  // sweeps of earlier blocks
    auto plain = std::make_unique<GridData>(*start);
    constexpr int kCall = 40;
    int plainDone = 0;
    while (plainDone < kCall && literal::sweep(*plain, a) == literal::Result::Completed) ++plainDone;
    ASSERT_LT(plainDone, kCall) << "the plain loop met no error";
    if (c.laterSweep) {
        ASSERT_GT(plainDone, 0);
    } else {
        ASSERT_EQ(plainDone, 0);
    }

    auto g = std::make_unique<GridData>();
    for (const Config& config : configs()) {
        *g = *start;
        SweepBlock block;
        block.setThreads(config.threads);
        block.setVectorUnit(config.unit);
        block.start(*g, a);
        EXPECT_EQ(block.sweeps(*g, kCall), SweepOutcome::MathError) << describe(config);
        EXPECT_EQ(g->sweepCount, 32 + plainDone) << describe(config);
        // The same in calls of one sweep.
        *g = *start;
        block.start(*g, a);
        int done = 0;
        while (done < kCall && block.sweep(*g) == SweepOutcome::Completed) ++done;
        EXPECT_EQ(done, plainDone) << describe(config) << ", a call per sweep";
        EXPECT_EQ(g->sweepCount, 32 + plainDone) << describe(config) << ", a call per sweep";
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, WavefrontMathError, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Wavefront, SweepsBeforeAnErrorAreThePlainLoopsSweeps) {
    // Calls that end just before the failing sweep complete, bit for bit.
    Attraction a;
    auto start = divergingAnnulus(a);
    auto plain = std::make_unique<GridData>(*start);
    int plainDone = 0;
    while (plainDone < 40 && literal::sweep(*plain, a) == literal::Result::Completed) ++plainDone;
    ASSERT_GT(plainDone, 1);
    auto before = std::make_unique<GridData>(*start);
    for (int s = 0; s < plainDone; ++s) literal::sweep(*before, a);

    auto g = std::make_unique<GridData>();
    for (const Config& config : configs()) {
        *g = *start;
        SweepBlock block;
        block.setThreads(config.threads);
        block.setVectorUnit(config.unit);
        block.start(*g, a);
        ASSERT_EQ(block.sweeps(*g, plainDone), SweepOutcome::Completed) << describe(config);
        ASSERT_EQ(sameGrids(*g, *before), "") << describe(config);
        EXPECT_EQ(block.sweeps(*g, 1), SweepOutcome::MathError) << describe(config);
        EXPECT_EQ(g->sweepCount, plainDone) << describe(config);
    }
}

cpu_set_t maskOf(std::initializer_list<int> cpus) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (int c : cpus) CPU_SET(c, &mask);
    return mask;
}

// The team is sized from the CPUs of the affinity mask, not from the
// machine's, and from what other work leaves of them; small grids and short
// calls keep one thread, and no call takes more than the cap.
TEST(Wavefront, AutomaticThreadCountFollowsTheAffinityMaskAndTheGrid) {
    struct Case {
        cpu_set_t mask;
        int online, others;
        int nEta, nQsi, sweeps;
        int threads;
    };
    const cpu_set_t two = maskOf({0, 1}), eight = maskOf({0, 1, 2, 3, 4, 5, 6, 7}),
                    scattered = maskOf({1, 5, 9, 13, 17, 21}), one = maskOf({3}), none = maskOf({});
    const Case cases[] = {
        // the mask, not the machine
        {two, 8, 0, 500, 500, 32, 2},
        {two, 8, 0, 500, 500, 1, 2},
        {one, 8, 0, 500, 500, 32, 1},
        {none, 8, 0, 500, 500, 32, 1},
        {scattered, 24, 0, 500, 500, 32, 4},
        {maskOf({2, 3, 4}), 8, 0, 500, 500, 32, 3},
        // the cap
        {eight, 8, 0, 500, 500, 32, wavefront::kMostAutomaticThreads},
        {eight, 8, 0, 500, 500, 100, wavefront::kMostAutomaticThreads},
        // rows per band and updates per thread
        {eight, 8, 0, 100, 100, 100, 1},
        {eight, 8, 0, 201, 500, 32, 1},
        {eight, 8, 0, 202, 500, 32, 2},
        {eight, 8, 0, 302, 302, 32, 3},
        {eight, 8, 0, 500, 12, 1, 1},   // 498 rows of 10 nodes: 4980 updates
        {eight, 8, 0, 500, 102, 1, 1},  // 49800 updates
        {eight, 8, 0, 500, 103, 1, 1},  // 50298
        {eight, 8, 0, 500, 103, 2, 2},
        {eight, 8, 0, 3, 3, 1000, 1},   // one interior node
        // other work on the machine takes its share of the mask's CPUs
        {eight, 8, 3, 500, 500, 32, 4},
        {eight, 8, 5, 500, 500, 32, 3},
        {eight, 8, 7, 500, 500, 32, 1},
        {eight, 8, 20, 500, 500, 32, 1},
        // ... counted in whole CPUs, the fraction left over: a quarter of a
        // task on two of eight CPUs leaves both to the kernel (two threads
        // there at a load of about 3 were 1.3 to 1.7 times as fast as one)
        {two, 8, 1, 500, 500, 32, 2},
        {two, 8, 1, 500, 500, 100, 2},
        {two, 8, 3, 500, 500, 32, 2},
        {two, 8, 4, 500, 500, 32, 1},   // a whole CPU
        {two, 8, 7, 500, 500, 32, 1},
        {maskOf({2, 3, 4}), 8, 2, 500, 500, 32, 3},
        {maskOf({0, 1, 2, 3}), 8, 3, 500, 500, 32, 3},   // one and a half CPUs: one
        {maskOf({0, 1, 2, 3}), 8, 6, 500, 500, 32, 1},   // three
        {scattered, 24, 10, 500, 500, 32, 4},             // two and a half of six: two
        {scattered, 24, 17, 500, 500, 32, 2},             // four and a quarter: four
        {two, 8, 0, 100, 100, 32, 1},
    };
    for (const Case& c : cases) {
        const wavefront::Cpus cpus{wavefront::cpusInMask(c.mask), c.online, c.others};
        EXPECT_EQ(wavefront::automaticThreads(c.nEta, c.nQsi, c.sweeps, cpus), c.threads)
            << CPU_COUNT(&c.mask) << " CPUs of " << c.online << ", " << c.others << " others, " << c.nEta << " x "
            << c.nQsi << ", " << c.sweeps << " sweeps";
    }
}

// A block sizes its team by the affinity mask it was started under: narrowed
// to one CPU, a grid that would take several threads is swept by the
// calling thread alone, no worker started.
TEST(Wavefront, ABlockKeepsToTheCpusOfItsAffinityMask) {
    cpu_set_t own;
    CPU_ZERO(&own);
    ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
    const wavefront::Cpus all = wavefront::currentCpus();
    EXPECT_EQ(all.allowed, CPU_COUNT(&own));
    EXPECT_GE(all.online, all.allowed);
    EXPECT_GE(all.othersRunnable, 0);

    auto g = shapes::boundary(Shape::CShape, 500, 500);
    initialInterior(*g, true);
    Attraction a;
    a.setDefaults(500, 500);
    auto plain = std::make_unique<GridData>(*g);
    for (int s = 0; s < 4; ++s) literal::sweep(*plain, a);
    SweepBlock unrestricted;
    unrestricted.start(*g, a);
    EXPECT_EQ(unrestricted.cpus().allowed, CPU_COUNT(&own));

    int first = 0;
    while (!CPU_ISSET(first, &own)) ++first;
    const cpu_set_t single = maskOf({first});
    ASSERT_EQ(sched_setaffinity(0, sizeof single, &single), 0);
    SweepBlock block;
    block.start(*g, a);
    const wavefront::Cpus narrowed = wavefront::currentCpus();
    ASSERT_EQ(sched_setaffinity(0, sizeof own, &own), 0);
    EXPECT_EQ(narrowed.allowed, 1);
    EXPECT_EQ(narrowed.online, all.online);
    EXPECT_EQ(block.cpus().allowed, 1);

    ASSERT_EQ(block.sweeps(*g, 4), SweepOutcome::Completed);
    EXPECT_EQ(block.workers(), 0);
    EXPECT_EQ(sameGrids(*g, *plain), "");
}

}  // namespace
