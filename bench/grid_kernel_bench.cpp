// The sweep kernel beside the plain node-by-node loop on a 500 x 500 grid,
// without attraction and with all twelve attraction elements. Every case runs
// whole sweep blocks on a fresh copy of the same grid; the kernel's time
// includes building P and Q for its block. The report gives ratios of times
// measured in this one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "grid/core/sweep.h"
#include "tests/grid/grid_shapes.h"
#include "tests/grid/literal_sweep.h"

using namespace tramora;

namespace {

constexpr int kLines = 500;

const GridData& startGrid() {
    static const std::unique_ptr<GridData> g = [] {
        auto s = shapes::boundary(shapes::Shape::CShape, kLines, kLines);
        initialInterior(*s, true);
        // A few sweeps first, so that the timed ones start from a smooth grid.
        Attraction off;
        off.setDefaults(kLines, kLines);
        SweepBlock block(*s, off);
        for (int k = 0; k < 3; ++k) block.sweep(*s);
        s->sweepCount = 0;
        return s;
    }();
    return *g;
}

Attraction attraction(bool allTwelve) {
    if (allTwelve) return shapes::allTwelve(kLines, kLines);
    Attraction a;
    a.setDefaults(kLines, kLines);
    return a;
}

// state.range(0): sweeps per block; state.range(1): 1 with all twelve elements.
void kernelBlock(benchmark::State& state) {
    const int sweeps = int(state.range(0));
    const Attraction a = attraction(state.range(1) != 0);
    auto g = std::make_unique<GridData>();
    SweepBlock block;  // held across blocks, as the program holds it
    for (auto _ : state) {
        state.PauseTiming();
        *g = startGrid();
        state.ResumeTiming();
        block.start(*g, a);
        for (int s = 0; s < sweeps; ++s)
            if (block.sweep(*g) != SweepOutcome::Completed) state.SkipWithError("math error");
        benchmark::DoNotOptimize(g->x(250, 250));
    }
}

void plainBlock(benchmark::State& state) {
    const int sweeps = int(state.range(0));
    const Attraction a = attraction(state.range(1) != 0);
    auto g = std::make_unique<GridData>();
    for (auto _ : state) {
        state.PauseTiming();
        *g = startGrid();
        state.ResumeTiming();
        for (int s = 0; s < sweeps; ++s)
            if (literal::sweep(*g, a) != literal::Result::Completed) state.SkipWithError("math error");
        benchmark::DoNotOptimize(g->x(250, 250));
    }
}

// Blocks of 32 sweeps (the shortest block that carries attraction), and
// single sweeps, where building P and Q is not shared by other sweeps.
// Each case is repeated, the repetitions of all cases interleaved, and the
// fastest repetition kept: other work on the machine only ever slows a run.
BENCHMARK(kernelBlock)->ArgsProduct({{32, 1}, {0, 1}})->MinTime(0.2)->Repetitions(5);
BENCHMARK(plainBlock)->ArgsProduct({{32, 1}, {0, 1}})->MinTime(0.2)->Repetitions(5);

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

void printRatios(const RatioReporter& r, int sweeps) {
    const std::string n = std::to_string(sweeps);
    const double kOff = r.t("kernelBlock/" + n + "/0"), kOn = r.t("kernelBlock/" + n + "/1");
    const double pOff = r.t("plainBlock/" + n + "/0"), pOn = r.t("plainBlock/" + n + "/1");
    if (kOff <= 0 || kOn <= 0 || pOff <= 0 || pOn <= 0) {
        std::printf("blocks of %d sweeps: a case did not run\n", sweeps);
        return;
    }
    std::printf("500 x 500 grid, blocks of %d sweep%s:\n", sweeps, sweeps == 1 ? "" : "s");
    std::printf("  plain loop / kernel, without attraction:       %6.2f\n", pOff / kOff);
    std::printf("  plain loop / kernel, all twelve elements:      %6.2f   (target >= 6)\n", pOn / kOn);
    std::printf("  kernel all twelve / kernel without attraction: %6.3f   (target <= 1.15)\n", kOn / kOff);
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
    printRatios(reporter, 32);
    printRatios(reporter, 1);
    benchmark::Shutdown();
    return 0;
}
