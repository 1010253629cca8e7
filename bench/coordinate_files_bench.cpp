// The contents of the four coordinate files of a 500 x 500 grid (an annulus
// sector, every node set), built by the product's writer into the buffers it
// keeps between saves, and by the writer it replaced, which made a string
// per value through numfmt's Ew.d and is kept as the reference (in the
// tests' folder, where the tests compare the two byte for byte). The report
// gives the ratio of the two times measured in this one run (reference /
// product).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/fastest_times.h"
#include "grid/core/coordinate_files.h"
#include "tests/grid/grid_shapes.h"
#include "tests/grid/reference_coordinate_files.h"

using namespace tramora;

namespace {

const GridData& benchGrid() {
    static const std::unique_ptr<GridData> g = shapes::whole(shapes::Shape::AnnulusSector, kMaxLines, kMaxLines);
    return *g;
}

std::size_t totalSize(const std::optional<CoordinateFiles>& f) {
    return f ? f->grid.size() + f->gridQsiEta.size() + f->node.size() + f->nodeQsiEta.size() : 0;
}

void reference(benchmark::State& state) {
    const GridData& g = benchGrid();
    for (auto _ : state) benchmark::DoNotOptimize(totalSize(reference::coordinateFiles(g, 2)));
}

void buffers(benchmark::State& state) {
    const GridData& g = benchGrid();
    if (totalSize(coordinateFiles(g, 2)) != totalSize(reference::coordinateFiles(g, 2)) ||
        coordinateFiles(g, 2)->nodeQsiEta != reference::coordinateFiles(g, 2)->nodeQsiEta) {
        state.SkipWithError("the two writers give different files");
        return;
    }
    // Held between saves, as the product's writer holds its buffers.
    CoordinateFiles files;
    for (auto _ : state) {
        benchmark::DoNotOptimize(coordinateFiles(g, 2, files));
        benchmark::DoNotOptimize(files.nodeQsiEta.data());
    }
}

BENCHMARK(reference)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);
BENCHMARK(buffers)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    FastestTimes reporter;
    runInterleaved(argc, argv, reporter);
    const double ref = reporter.t("reference"), product = reporter.t("buffers");
    if (ref > 0 && product > 0)
        std::printf("four coordinate files of a 500 x 500 grid: reference %.1f ms, product %.1f ms, "
                    "ratio %.2f   (target >= 5)\n",
                    ref, product, ref / product);
    else
        std::printf("four coordinate files of a 500 x 500 grid: a case did not run\n");
    benchmark::Shutdown();
    return 0;
}
