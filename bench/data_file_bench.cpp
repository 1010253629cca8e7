// Reading a 500 x 500 all-points file (grid.txt as the program writes it,
// E12.6, 6.5 MB; and the same nodes in free format, double precision, 15
// significant digits in 24 characters each, 12.3 MB) by the product's reader and by the
// reader it replaced (kept in data_file_reference.h). Both read the file
// from the disk cache. The report gives the ratios of the median times
// measured in this one run (reference / product) and the load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/data_file_reference.h"
#include "bench/fastest_times.h"
#include "bench/machine_load.h"
#include "common/numfmt.h"
#include "grid/core/coordinate_files.h"
#include "grid/core/data_files.h"
#include "tests/grid/grid_shapes.h"

using namespace tramora;

namespace {

const GridData& benchGrid() {
    static const std::unique_ptr<GridData> g = shapes::whole(shapes::Shape::AnnulusSector, kMaxLines, kMaxLines);
    return *g;
}

std::string folder() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("data_file_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

// The file of the case: "e12" as grid.txt, "free" in free format.
std::string benchFile(const std::string& kind) {
    const std::string path = folder() + "/" + kind + ".txt";
    if (std::filesystem::exists(path)) return path;
    const GridData& g = benchGrid();
    std::string text;
    if (kind == "e12") {
        text = coordinateFiles(g, 2)->grid;
    } else {
        text = dataFileHeader(kMaxLines, kMaxLines, 2) + "\n";
        for (int i = 1; i <= kMaxLines; ++i)
            for (int j = 1; j <= kMaxLines; ++j)
                text += fmtio::FreeWriter().dbl(g.x(i, j)).dbl(g.y(i, j)).str() + "\n";
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameGrids(const GridData& a, const GridData& b) {
    if (a.nEta != b.nEta || a.nQsi != b.nQsi) return false;
    for (int i = 1; i <= a.nEta; ++i)
        for (int j = 1; j <= a.nQsi; ++j)
            if (!sameBits(a.x(i, j), b.x(i, j)) || !sameBits(a.y(i, j), b.y(i, j))) return false;
    return true;
}

void referenceReader(benchmark::State& state, const std::string& kind) {
    const std::string path = benchFile(kind);
    auto g = std::make_unique<GridData>();
    for (auto _ : state) benchmark::DoNotOptimize(reference::readAllPointsFile(path, *g));
}

void productReader(benchmark::State& state, const std::string& kind) {
    const std::string path = benchFile(kind);
    auto g = std::make_unique<GridData>();
    auto r = std::make_unique<GridData>();
    if (readAllPointsFile(path, *g) != DataFileError::None ||
        reference::readAllPointsFile(path, *r) != DataFileError::None || !sameGrids(*g, *r)) {
        state.SkipWithError("the two readers give different grids");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(readAllPointsFile(path, *g));
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* kind : {"e12", "free"}) {
        benchmark::RegisterBenchmark((std::string("reference/") + kind).c_str(), referenceReader, std::string(kind))
            ->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(5);
        benchmark::RegisterBenchmark((std::string("product/") + kind).c_str(), productReader, std::string(kind))
            ->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(5);
    }
    const std::string before = loadAverage();
    FastestTimes reporter;
    runInterleaved(argc, argv, reporter);
    for (const char* kind : {"e12", "free"}) {
        const double ref = reporter.median(std::string("reference/") + kind);
        const double product = reporter.median(std::string("product/") + kind);
        const std::size_t bytes = std::filesystem::file_size(benchFile(kind));
        if (ref > 0 && product > 0)
            std::printf("500 x 500 all-points file, %s (%.1f MB): reference %.1f ms, product %.1f ms, ratio %.1f\n",
                        kind, bytes / 1e6, ref, product, ref / product);
        else
            std::printf("500 x 500 all-points file, %s: a case did not run\n", kind);
    }
    std::printf("load before: %s\nload after:  %s\n", before.c_str(), loadAverage().c_str());
    std::filesystem::remove_all(folder());
    benchmark::Shutdown();
    return 0;
}
