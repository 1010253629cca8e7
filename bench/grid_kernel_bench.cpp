// The sweep kernels beside the plain node-by-node loop, on 500 x 500 and
// 100 x 100 grids, without attraction and with all twelve attraction
// elements: the plain loop, the row-wave kernel the wavefront replaced (one
// thread), and the wavefront kernel on one thread, two, four and all of the
// machine's hardware threads. Every case runs whole blocks of 32 sweeps on a
// fresh copy of the same grid; a kernel's time includes building P and Q for
// its block. The report gives ratios of times measured in this one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/row_wave_kernel.h"
#include "grid/core/sweep.h"
#include "tests/grid/grid_shapes.h"
#include "tests/grid/literal_sweep.h"

using namespace tramora;

namespace {

constexpr int kSweeps = 32;  // the first block of a data set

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
// one call per sweep.
void wavefront(benchmark::State& state) {
    const int lines = int(state.range(0));
    const Attraction a = attraction(lines, state.range(1) != 0);
    const int threads = state.range(2) == 0 ? allThreads() : state.range(2) < 0 ? 0 : int(state.range(2));
    const bool callPerSweep = state.range(3) != 0;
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
            for (int s = 0; s < kSweeps; ++s) ok &= block.sweep(*g) == SweepOutcome::Completed;
        } else {
            ok = block.sweeps(*g, kSweeps) == SweepOutcome::Completed;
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

// Keeps each case's fastest time per iteration and prints only the ratios.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                std::printf("%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
                continue;
            }
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            const double t = r.GetAdjustedRealTime();
            auto it = time_.find(name);
            if (it == time_.end() || t < it->second) time_[name] = t;
        }
    }
    double t(const std::string& name) const {
        auto it = time_.find(name);
        return it == time_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> time_;
};

void printRatios(const RatioReporter& r, int lines, bool allTwelve) {
    const std::string grid = std::to_string(lines) + "/" + (allTwelve ? "1" : "0");
    const double plain = r.t("plainLoop/" + grid);
    if (plain <= 0) {
        std::printf("%d x %d: the plain loop did not run\n", lines, lines);
        return;
    }
    std::printf("%d x %d grid, blocks of %d sweeps, %s (plain loop / kernel):\n", lines, lines, kSweeps,
                allTwelve ? "all twelve attraction elements" : "without attraction");
    auto line = [&](const char* what, double t, const char* target) {
        if (t > 0)
            std::printf("  %-44s %7.2f%s\n", what, plain / t, target);
        else
            std::printf("  %-44s    (did not run)\n", what);
    };
    const bool big = lines == 500;
    line("row-wave kernel, 1 thread", r.t("rowWave/" + grid), "");
    line("wavefront, 1 thread", r.t("wavefront/" + grid + "/1/0"), big ? "   (target >= 4)" : "   (target >= 1)");
    line("wavefront, 2 threads", r.t("wavefront/" + grid + "/2/0"), big ? "" : "   (target >= 1)");
    line("wavefront, 4 threads", r.t("wavefront/" + grid + "/4/0"), big ? "" : "   (target >= 1)");
    const std::string all = "wavefront, all " + std::to_string(allThreads()) + " threads";
    line(all.c_str(), r.t("wavefront/" + grid + "/0/0"), big ? "   (target >= 15 on 8)" : "   (target >= 1)");
    line("wavefront, 1 thread, a call per sweep", r.t("wavefront/" + grid + "/1/1"), "");
    line("wavefront, threads by size, a call per sweep", r.t("wavefront/" + grid + "/-1/1"), "");
    const double one = r.t("wavefront/" + grid + "/1/0"), two = r.t("wavefront/" + grid + "/2/0");
    if (one > 0 && two > 0)
        std::printf("  %-44s %7.2f%s\n", "wavefront 1 thread / 2 threads", one / two, "   (target > 1)");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int lines : {500, 100})
        for (bool allTwelve : {false, true}) printRatios(reporter, lines, allTwelve);
    benchmark::Shutdown();
    return 0;
}
