// The sweep kernel beside the plain node-by-node loop, on 500 x 500 and
// 100 x 100 grids, without attraction and with all twelve attraction
// elements. Two plain loops: the fair one builds P and Q once per block, as
// the kernel does (its time includes that), and the literal one sums them
// afresh at every node of every sweep, exponentials and roots included.
// Without attraction both are the same loop. Beside them: the row-wave
// kernel the wavefront replaced (one thread), and the wavefront kernel on
// one, two and four threads, on every CPU the process may run on (its
// affinity mask: run under `taskset -c 0,1` for two), and with the thread
// count it chooses by itself, set beside the faster of one and two threads.
//
// Every case runs whole blocks on a fresh copy of the same grid: 32 sweeps
// in one call, 100 in one call (every later block), 32 calls of one sweep,
// and the first block as the program runs it (a call up to each progress
// picture). The report gives ratios of the median times per sweep measured
// in this one run, the thread counts the automatic cases chose, and the
// load the machine was under.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/fastest_times.h"
#include "bench/machine_load.h"
#include "bench/row_wave_kernel.h"
#include "grid/core/sweep.h"
#include "tests/grid/grid_shapes.h"
#include "tests/grid/literal_sweep.h"

using namespace tramora;

namespace {

constexpr int kSweeps = 32;        // the first block of a data set
constexpr int kLaterSweeps = 100;  // every later block

int allowedCpus() { return wavefront::currentCpus().allowed; }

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

enum Mode { kOneCall = 0, kCallPerSweep = 1, kLaterBlock = 2, kAsTheProgram = 3 };

// state.range(0): grid lines; range(1): 1 with all twelve elements;
// range(2): threads (0: every allowed CPU, -1: the kernel's own choice);
// range(3): a Mode.
void wavefront(benchmark::State& state) {
    const int lines = int(state.range(0));
    const Mode mode = Mode(state.range(3));
    const int sweeps = mode == kLaterBlock ? kLaterSweeps : kSweeps;
    const Attraction a = attraction(lines, state.range(1) != 0);
    const int threads = state.range(2) == 0 ? allowedCpus() : state.range(2) < 0 ? 0 : int(state.range(2));
    auto g = std::make_unique<GridData>();
    SweepBlock block;  // held across blocks, as the program holds it
    block.setThreads(threads);
    // The automatic count of the block's first call, fewest and most, and
    // the other work ready to run that the block saw at its start.
    int fewest = 1 << 30, most = 0, othersLeast = 1 << 30, othersMost = 0;
    long long othersSum = 0, blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *g = startGrid(lines);
        state.ResumeTiming();
        block.start(*g, a);
        if (threads == 0) {
            const int n = wavefront::automaticThreads(lines, lines, mode == kOneCall || mode == kLaterBlock ? sweeps : 1,
                                                      block.cpus());
            fewest = std::min(fewest, n);
            most = std::max(most, n);
            othersLeast = std::min(othersLeast, block.cpus().othersRunnable);
            othersMost = std::max(othersMost, block.cpus().othersRunnable);
            othersSum += block.cpus().othersRunnable;
            ++blocks;
        }
        bool ok = true;
        if (mode == kCallPerSweep) {
            for (int s = 0; s < sweeps; ++s) ok &= block.sweep(*g) == SweepOutcome::Completed;
        } else if (mode == kAsTheProgram) {
            for (int done = 0; done < sweeps && ok;) {
                int n = 1;
                while (done + n < sweeps && !showsProgressPicture(g->sweepCount + n)) ++n;
                done += n;
                ok = block.sweeps(*g, n) == SweepOutcome::Completed;
            }
        } else {
            ok = block.sweeps(*g, sweeps) == SweepOutcome::Completed;
        }
        if (!ok) state.SkipWithError("math error");
        benchmark::DoNotOptimize(g->x(lines / 2, lines / 2));
    }
    if (threads == 0) {
        state.counters["fewest"] = fewest;
        state.counters["most"] = most;
        state.counters["othersLeast"] = othersLeast;
        state.counters["othersMost"] = othersMost;
        state.counters["othersMean"] = blocks ? double(othersSum) / double(blocks) : 0.0;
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

// range(2): 0 the literal loop, 1 P and Q built once per block.
void plainLoop(benchmark::State& state) {
    const int lines = int(state.range(0));
    const Attraction a = attraction(lines, state.range(1) != 0);
    const bool once = state.range(2) == 1;
    auto g = std::make_unique<GridData>();
    std::vector<double> p, q;
    for (auto _ : state) {
        state.PauseTiming();
        *g = startGrid(lines);
        state.ResumeTiming();
        if (once) {
            bool mathError = false;
            p.assign(GridArray::kSize, 0.0);
            q.assign(GridArray::kSize, 0.0);
            for (int i = 2; i <= g->nEta - 1; ++i)
                for (int j = 2; j <= g->nQsi - 1; ++j)
                    literal::attraction(a, i, j, p[GridArray::index(i, j)], q[GridArray::index(i, j)], mathError);
            if (mathError) state.SkipWithError("math error");
            auto tables = [&](int i, int j, double& P, double& Q, bool&) {
                P = p[GridArray::index(i, j)];
                Q = q[GridArray::index(i, j)];
            };
            for (int s = 0; s < kSweeps; ++s)
                if (literal::sweepWith(*g, tables) != literal::Result::Completed) state.SkipWithError("math error");
        } else {
            for (int s = 0; s < kSweeps; ++s)
                if (literal::sweep(*g, a) != literal::Result::Completed) state.SkipWithError("math error");
        }
        benchmark::DoNotOptimize(g->x(lines / 2, lines / 2));
    }
}

// Each case is repeated, the repetitions of all cases interleaved, and the
// median repetition kept: on a machine that other work keeps busy no
// repetition runs undisturbed, and the fastest is an accident of the
// scheduling while the median is what a user of the machine gets.
BENCHMARK(plainLoop)->ArgsProduct({{500, 100}, {0}, {0}})->MinTime(0.1)->Repetitions(7);
BENCHMARK(plainLoop)->ArgsProduct({{500, 100}, {1}, {0, 1}})->MinTime(0.1)->Repetitions(7);
BENCHMARK(rowWave)->ArgsProduct({{500, 100}, {0, 1}})->MinTime(0.1)->Repetitions(7);
BENCHMARK(wavefront)
    ->ArgsProduct({{500, 100}, {0, 1}, {1, 2, 4, 0, -1}, {kOneCall, kLaterBlock}})
    ->MinTime(0.1)
    ->Repetitions(7);
BENCHMARK(wavefront)
    ->ArgsProduct({{500, 100}, {0, 1}, {1, -1}, {kCallPerSweep, kAsTheProgram}})
    ->MinTime(0.1)
    ->Repetitions(7);

// The least and most of a counter that each repetition of a case keeps as
// its own least and most, as text.
std::string range(const FastestTimes& r, const std::string& name, const char* least, const char* most) {
    const std::vector<double> lows = r.counter(name, least), highs = r.counter(name, most);
    if (lows.empty() || highs.empty()) return "";
    const int lo = int(*std::min_element(lows.begin(), lows.end()));
    const int hi = int(*std::max_element(highs.begin(), highs.end()));
    return lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi);
}

// The fewest and most threads an automatic case chose, and the other work
// ready to run that it saw, as text.
std::string chosen(const FastestTimes& r, const std::string& name) {
    const std::string threads = range(r, name, "fewest", "most");
    if (threads.empty()) return "";
    std::vector<double> means = r.counter(name, "othersMean");
    std::sort(means.begin(), means.end());
    char mean[32] = "";
    if (!means.empty()) std::snprintf(mean, sizeof mean, ", %.1f mean", means[means.size() / 2]);
    return threads + "; " + range(r, name, "othersLeast", "othersMost") + " others ready" + mean;
}

void printRatios(const FastestTimes& r, int lines, bool allTwelve) {
    const std::string grid = std::to_string(lines) + "/" + (allTwelve ? "1" : "0");
    // Per sweep.
    const double literal = r.median("plainLoop/" + grid + "/0") / kSweeps;
    const double fair = allTwelve ? r.median("plainLoop/" + grid + "/1") / kSweeps : literal;
    if (fair <= 0 || literal <= 0) {
        std::printf("%d x %d: the plain loop did not run\n", lines, lines);
        return;
    }
    std::printf("%d x %d grid, %s (time per sweep of the plain loop / of the kernel):\n", lines, lines,
                allTwelve ? "all twelve attraction elements" : "without attraction");
    if (allTwelve)
        std::printf("  %-72s %8s %8s\n", "", "P,Q once", "literal");
    // `name` ran `sweeps` sweeps per iteration.
    auto line = [&](const std::string& what, const std::string& name, int sweeps, const char* target) {
        const double t = r.median(name) / sweeps;
        if (t <= 0) {
            std::printf("  %-72s    (did not run)\n", what.c_str());
            return;
        }
        if (allTwelve)
            std::printf("  %-72s %8.2f %8.2f%s\n", what.c_str(), fair / t, literal / t, target);
        else
            std::printf("  %-72s %8.2f%s\n", what.c_str(), fair / t, target);
    };
    const std::string all = "all " + std::to_string(allowedCpus()) + " allowed CPUs";
    const char* atLeastOne = "   (target >= 1)";
    if (allTwelve) line("plain loop, P and Q summed at every node", "plainLoop/" + grid + "/0", kSweeps, "");
    line("row-wave kernel, 1 thread, blocks of 32", "rowWave/" + grid, kSweeps, "");
    const struct {
        int mode, sweeps;
        const char* what;
    } modes[] = {{kOneCall, kSweeps, "blocks of 32 in one call"},
                 {kAsTheProgram, kSweeps, "first block, a call per progress picture"},
                 {kLaterBlock, kLaterSweeps, "blocks of 100 in one call"},
                 {kCallPerSweep, kSweeps, "a call per sweep"}};
    for (const auto& m : modes) {
        const std::string tail = "/" + std::to_string(m.mode);
        auto name = [&](int threads) { return "wavefront/" + grid + "/" + std::to_string(threads) + tail; };
        line(std::string("wavefront, 1 thread, ") + m.what, name(1), m.sweeps, "");
        if (m.mode == kOneCall || m.mode == kLaterBlock) {
            line(std::string("wavefront, 2 threads, ") + m.what, name(2), m.sweeps, "");
            line(std::string("wavefront, 4 threads, ") + m.what, name(4), m.sweeps, "");
            line("wavefront, " + all + ", " + m.what, name(0), m.sweeps, "");
        }
        line("wavefront, automatic (" + chosen(r, name(-1)) + "), " + m.what, name(-1), m.sweeps, atLeastOne);
        const double one = r.median(name(1)), two = r.median(name(2)), automatic = r.median(name(-1));
        if (one > 0 && automatic > 0)
            std::printf("  %-72s %8.2f%s\n", "  automatic / 1 thread (speed)", one / automatic, atLeastOne);
        // Where two threads may run, whether the choice took them when they
        // paid, and left them when they did not.
        if (one > 0 && two > 0 && automatic > 0) {
            std::printf("  %-72s %8.2f\n", "  2 threads / 1 thread (speed)", one / two);
            std::printf("  %-72s %8.2f%s\n", "  automatic / the faster of 1 and 2 threads (speed)",
                        std::min(one, two) / automatic, "   (target about 1)");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const wavefront::Cpus cpus = wavefront::currentCpus();
    const std::string loadBefore = loadAverage();
    FastestTimes times;
    runInterleaved(argc, argv, times);
    std::printf("CPUs allowed (affinity mask): %d of %d\n", cpus.allowed, cpus.online);
    std::printf("load (/proc/loadavg) before: %s\n", loadBefore.c_str());
    std::printf("load (/proc/loadavg) after:  %s\n", loadAverage().c_str());
    for (int lines : {500, 100})
        for (bool allTwelve : {false, true}) printRatios(times, lines, allTwelve);
    benchmark::Shutdown();
    return 0;
}
