// The sweep kernels beside the plain node-by-node loop, on 500 x 500 and
// 100 x 100 grids, without attraction and with all twelve attraction
// elements: the plain loop, the row-wave kernel the wavefront replaced (one
// thread), and the wavefront kernel on one thread, two, four and all of the
// machine's hardware threads. Every case runs whole blocks of sweeps on a
// fresh copy of the same grid (32, the first block of a data set; the
// wavefront also 100, every later block); a kernel's time includes building
// P and Q for its block. The report gives ratios of times per sweep measured
// in this one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/fastest_times.h"
#include "bench/row_wave_kernel.h"
#include "grid/core/sweep.h"
#include "tests/grid/grid_shapes.h"
#include "tests/grid/literal_sweep.h"

using namespace tramora;

namespace {

constexpr int kSweeps = 32;       // the first block of a data set
constexpr int kLaterSweeps = 100;  // every later block

int allThreads() { return int(std::max(1u, std::thread::hardware_concurrency())); }

const GridData& startGrid(int lines) {
    static std::map<int, std::unique_ptr<GridData>> grids;
    auto& g = grids[lines];
    if (!g) {
        g = shapes::boundary(shapes::Shape::CShape, lines, lines);
        initialInterior(*g, true);
        // A few sweeps first, so that the timed ones start from a smooth grid.
        Attraction off;
        off.setDefaults(lines, lines);
        SweepBlock block(*g, off);
        block.sweeps(*g, 3);
        g->sweepCount = 0;
    }
    return *g;
}

Attraction attraction(int lines, bool allTwelve) {
    if (allTwelve) return shapes::allTwelve(lines, lines);
    Attraction a;
    a.setDefaults(lines, lines);
    return a;
}

// state.range(0): grid lines; range(1): 1 with all twelve elements;
// range(2): threads (0: all, -1: the block's own choice); range(3): 1 for
// one call per sweep, 2 for blocks of 100 sweeps in one call.
void wavefront(benchmark::State& state) {
    const int lines = int(state.range(0));
    const int sweeps = state.range(3) == 2 ? kLaterSweeps : kSweeps;
    const Attraction a = attraction(lines, state.range(1) != 0);
    const int threads = state.range(2) == 0 ? allThreads() : state.range(2) < 0 ? 0 : int(state.range(2));
    const bool callPerSweep = state.range(3) == 1;
    auto g = std::make_unique<GridData>();
    SweepBlock block;  // held across blocks, as the program holds it
    block.setThreads(threads);
    for (auto _ : state) {
        state.PauseTiming();
        *g = startGrid(lines);
        state.ResumeTiming();
        block.start(*g, a);
        bool ok = true;
        if (callPerSweep) {
            for (int s = 0; s < sweeps; ++s) ok &= block.sweep(*g) == SweepOutcome::Completed;
        } else {
            ok = block.sweeps(*g, sweeps) == SweepOutcome::Completed;
        }
        if (!ok) state.SkipWithError("math error");
        benchmark::DoNotOptimize(g->x(lines / 2, lines / 2));
    }
}

void rowWave(benchmark::State& state) {
    const int lines = int(state.range(0));
    const Attraction a = attraction(lines, state.range(1) != 0);
    auto g = std::make_unique<GridData>();
    rowwave::Block block;
    for (auto _ : state) {
        state.PauseTiming();
        *g = startGrid(lines);
        state.ResumeTiming();
        block.start(*g, a);
        for (int s = 0; s < kSweeps; ++s)
            if (!block.sweep(*g)) state.SkipWithError("math error");
        benchmark::DoNotOptimize(g->x(lines / 2, lines / 2));
    }
}

void plainLoop(benchmark::State& state) {
    const int lines = int(state.range(0));
    const Attraction a = attraction(lines, state.range(1) != 0);
    auto g = std::make_unique<GridData>();
    for (auto _ : state) {
        state.PauseTiming();
        *g = startGrid(lines);
        state.ResumeTiming();
        for (int s = 0; s < kSweeps; ++s)
            if (literal::sweep(*g, a) != literal::Result::Completed) state.SkipWithError("math error");
        benchmark::DoNotOptimize(g->x(lines / 2, lines / 2));
    }
}

// Each case is repeated, the repetitions of all cases interleaved, and the
// fastest repetition kept: other work on the machine only ever slows a run.
BENCHMARK(plainLoop)->ArgsProduct({{500, 100}, {0, 1}})->MinTime(0.1)->Repetitions(3);
BENCHMARK(rowWave)->ArgsProduct({{500, 100}, {0, 1}})->MinTime(0.1)->Repetitions(3);
BENCHMARK(wavefront)->ArgsProduct({{500, 100}, {0, 1}, {1, 2, 4, 0}, {0}})->MinTime(0.1)->Repetitions(3);
BENCHMARK(wavefront)->ArgsProduct({{500, 100}, {0, 1}, {1, -1}, {1}})->MinTime(0.1)->Repetitions(3);
BENCHMARK(wavefront)->ArgsProduct({{500, 100}, {0, 1}, {1, 2, 0}, {2}})->MinTime(0.1)->Repetitions(3);

void printRatios(const FastestTimes& r, int lines, bool allTwelve) {
    const std::string grid = std::to_string(lines) + "/" + (allTwelve ? "1" : "0");
    const double plain = r.t("plainLoop/" + grid) / kSweeps;  // per sweep
    if (plain <= 0) {
        std::printf("%d x %d: the plain loop did not run\n", lines, lines);
        return;
    }
    std::printf("%d x %d grid, %s (plain loop / kernel, time per sweep):\n", lines, lines,
                allTwelve ? "all twelve attraction elements" : "without attraction");
    const bool big = lines == 500;
    // `name` ran `sweeps` sweeps per iteration.
    auto line = [&](const std::string& what, const std::string& name, int sweeps, const char* target) {
        const double t = r.t(name) / sweeps;
        if (t > 0)
            std::printf("  %-52s %7.2f%s\n", what.c_str(), plain / t, target);
        else
            std::printf("  %-52s    (did not run)\n", what.c_str());
    };
    const char* atLeastOne = big ? "" : "   (target >= 1)";
    const std::string all = "all " + std::to_string(allThreads()) + " threads";
    line("row-wave kernel, 1 thread, blocks of 32", "rowWave/" + grid, kSweeps, "");
    line("wavefront, 1 thread, blocks of 32", "wavefront/" + grid + "/1/0", kSweeps,
         big ? "   (target >= 4)" : atLeastOne);
    line("wavefront, 2 threads, blocks of 32", "wavefront/" + grid + "/2/0", kSweeps, atLeastOne);
    line("wavefront, 4 threads, blocks of 32", "wavefront/" + grid + "/4/0", kSweeps, atLeastOne);
    line("wavefront, " + all + ", blocks of 32", "wavefront/" + grid + "/0/0", kSweeps,
         big ? "   (target >= 15 on 8)" : atLeastOne);
    line("wavefront, 1 thread, blocks of 100", "wavefront/" + grid + "/1/2", kLaterSweeps,
         big ? "   (target >= 4)" : atLeastOne);
    line("wavefront, 2 threads, blocks of 100", "wavefront/" + grid + "/2/2", kLaterSweeps, atLeastOne);
    line("wavefront, " + all + ", blocks of 100", "wavefront/" + grid + "/0/2", kLaterSweeps,
         big ? "   (target >= 15 on 8)" : atLeastOne);
    line("wavefront, 1 thread, a call per sweep", "wavefront/" + grid + "/1/1", kSweeps, atLeastOne);
    line("wavefront, threads by size, a call per sweep", "wavefront/" + grid + "/-1/1", kSweeps, atLeastOne);
    const double one = r.t("wavefront/" + grid + "/1/2"), two = r.t("wavefront/" + grid + "/2/2");
    if (one > 0 && two > 0)
        std::printf("  %-52s %7.2f%s\n", "wavefront 2 threads / 1 thread (speed), blocks of 100", one / two,
                    big ? "   (target > 1)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    FastestTimes reporter;
    runInterleaved(argc, argv, reporter);
    for (int lines : {500, 100})
        for (bool allTwelve : {false, true}) printRatios(reporter, lines, allTwelve);
    benchmark::Shutdown();
    return 0;
}
