// The sweep block's worker threads, kept from call to call: every thread's
// share runs once in every round, idle teams are destroyed cleanly, and a
// block used for many calls, with thread counts changing between them, for
// grids changed by the caller between calls, and restarted on new grids,
// gives the plain loop's grids bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "grid/core/sweep.h"
#include "tests/grid/grid_shapes.h"
#include "tests/grid/grid_compare.h"
#include "tests/grid/literal_sweep.h"

using namespace tramora;
using shapes::Shape;

namespace {

using gridcompare::firstDifference;
using gridcompare::sameGrids;

Attraction withoutAttraction(int nEta, int nQsi) {
    Attraction a;
    a.setDefaults(nEta, nQsi);
    return a;
}

std::unique_ptr<GridData> startGrid(Shape shape, int nEta, int nQsi) {
    auto g = shapes::boundary(shape, nEta, nQsi);
    initialInterior(*g, true);
    return g;
}

TEST(WavefrontTeam, EveryThreadRunsItsShareOnceInEveryRound) {
    wavefront::Team team;
    EXPECT_EQ(team.workers(), 0);
    const int counts[] = {1, 4, 2, 8, 3, 8, 1, 5, 6, 2};
    int most = 1;
    for (int round = 0; round < 30; ++round) {
        const int asked = counts[round % 10];
        const int threads = team.grow(asked);
        ASSERT_EQ(threads, asked);
        most = std::max(most, asked);
        EXPECT_EQ(team.workers(), most - 1) << "round " << round;  // workers are kept, never added twice
        // Plain writes, one slot per thread: the caller sees them all once
        // the round has ended.
        std::vector<int> runs(8, 0), seenRound(8, -1);
        team.run(threads, [&](int t) {
            ++runs[std::size_t(t)];
            seenRound[std::size_t(t)] = round;
        });
        for (int t = 0; t < 8; ++t) {
            EXPECT_EQ(runs[std::size_t(t)], t < threads ? 1 : 0) << "round " << round << ", thread " << t;
            EXPECT_EQ(seenRound[std::size_t(t)], t < threads ? round : -1) << "round " << round << ", thread " << t;
        }
    }
    EXPECT_EQ(team.workers(), 7);
}

TEST(WavefrontTeam, IdleTeamsAreDestroyedAtAnyPoint) {
    int ran = 0;
    for (int k = 0; k < 20; ++k) {
        { wavefront::Team never; }
        {
            wavefront::Team started;  // workers running, no round yet
            ASSERT_EQ(started.grow(5), 5);
        }
        {
            wavefront::Team afterRounds;
            ASSERT_EQ(afterRounds.grow(3), 3);
            std::vector<int> hit(3, 0);
            afterRounds.run(3, [&](int t) { hit[std::size_t(t)] = 1; });
            afterRounds.run(2, [&](int t) { hit[std::size_t(t)] += 1; });  // one worker sits this round out
            ran += hit[0] + hit[1] + hit[2];
        }
    }
    EXPECT_EQ(ran, 20 * 5);
}

TEST(WavefrontTeam, BlockKeepsItsWorkersOverManyCallsAndMatchesThePlainLoop) {
    const int nEta = 61, nQsi = 47;
    auto start = startGrid(Shape::CShape, nEta, nQsi);
    const Attraction a = shapes::allTwelve(nEta, nQsi);
    auto plain = std::make_unique<GridData>(*start);
    auto g = std::make_unique<GridData>(*start);

    SweepBlock block;
    EXPECT_EQ(block.workers(), 0);
    block.setThreads(3);
    block.start(*g, a);
    EXPECT_EQ(block.workers(), 0);  // started by the first call, not before
    const int threads[] = {3, 8, 1, 2, 8, 3, 5, 1};
    const int sweeps[] = {1, 2, 3, 1, 5, 2, 4};
    int most = 1;
    for (int call = 0; call < 28; ++call) {
        const int n = sweeps[call % 7];
        block.setThreads(threads[call % 8]);
        most = std::max(most, threads[call % 8]);
        for (int s = 0; s < n; ++s) ASSERT_EQ(literal::sweep(*plain, a), literal::Result::Completed);
        ASSERT_EQ(block.sweeps(*g, n), SweepOutcome::Completed) << "call " << call;
        ASSERT_EQ(sameGrids(*g, *plain), "") << "call " << call << ", " << threads[call % 8] << " thread(s)";
        ASSERT_EQ(g->sweepCount, plain->sweepCount);
        EXPECT_EQ(block.workers(), most - 1) << "call " << call;
        // The caller moves nodes between calls (as an edit of the grid
        // would): the next call starts from the grid as it is now.
        if (call % 3 == 1) {
            const int i = 2 + call % (nEta - 2), j = 2 + (3 * call) % (nQsi - 2);
            for (GridData* h : {g.get(), plain.get()}) {
                h->x(i, j) += 0.25;
                h->y(i, j) -= 0.125;
            }
        }
    }
    ASSERT_NE(sameGrids(*g, *start), "");
}

TEST(WavefrontTeam, BlockRestartedOnNewGridsMatchesThePlainLoop) {
    struct Step {
        Shape shape;
        int nEta, nQsi;
        bool attraction;
        int threads[2];  // the two calls' thread counts
    };
    const Step steps[] = {
        {Shape::CShape, 80, 70, true, {8, 3}},
        {Shape::Channel, 37, 90, false, {4, 8}},
        {Shape::AnnulusSector, 80, 70, false, {2, 8}},  // the first grid's counts, attraction off now
        {Shape::Channel, 80, 70, true, {1, 8}},         // and on again: P and Q of this grid
        {Shape::CShape, 5, 5, true, {8, 2}},             // fewer rows than threads
        {Shape::AnnulusSector, 120, 33, true, {3, 3}},
    };
    SweepBlock block;  // one block for all, as the program holds it
    auto g = std::make_unique<GridData>();
    for (const Step& step : steps) {
        const std::string name = std::to_string(step.nEta) + " x " + std::to_string(step.nQsi);
        auto start = startGrid(step.shape, step.nEta, step.nQsi);
        const Attraction a =
            step.attraction ? shapes::allTwelve(step.nEta, step.nQsi) : withoutAttraction(step.nEta, step.nQsi);
        auto plain = std::make_unique<GridData>(*start);
        *g = *start;
        block.start(*g, a);
        for (int k = 0; k < 2; ++k) {
            const int n = 2 + k;
            for (int s = 0; s < n; ++s) ASSERT_EQ(literal::sweep(*plain, a), literal::Result::Completed);
            block.setThreads(step.threads[k]);
            ASSERT_EQ(block.sweeps(*g, n), SweepOutcome::Completed) << name;
            ASSERT_EQ(sameGrids(*g, *plain), "") << name << ", call " << k + 1;
            ASSERT_EQ(g->sweepCount, plain->sweepCount) << name;
        }
        ASSERT_NE(sameGrids(*g, *start), "") << name;
    }
}

TEST(WavefrontTeam, BlocksWithWorkersAreDestroyedWhileIdle) {
    auto start = startGrid(Shape::Channel, 40, 30);
    const Attraction a = withoutAttraction(40, 30);
    auto plain = std::make_unique<GridData>(*start);
    for (int s = 0; s < 2; ++s) ASSERT_EQ(literal::sweep(*plain, a), literal::Result::Completed);
    auto g = std::make_unique<GridData>();
    for (int k = 0; k < 20; ++k) {
        *g = *start;
        auto block = std::make_unique<SweepBlock>(*g, a);
        block->setThreads(2 + k % 7);
        ASSERT_EQ(block->sweeps(*g, 2), SweepOutcome::Completed);
        EXPECT_EQ(block->workers(), 1 + k % 7);
        block.reset();
        ASSERT_EQ(sameGrids(*g, *plain), "") << "block " << k;  // the grid was fully written back
    }
}

}  // namespace
