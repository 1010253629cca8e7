// A benchmark reporter that prints nothing itself and keeps, for each case
// ("function/args", or the function's name alone when it has no arguments),
// its fastest real time per iteration, so that a benchmark can print the
// ratios of the times measured in its one run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class FastestTimes : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                std::printf("%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
                continue;
            }
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name =
                r.run_name.args.empty() ? r.run_name.function_name : r.run_name.function_name + "/" + r.run_name.args;
            const double t = r.GetAdjustedRealTime();
            auto it = time_.find(name);
            if (it == time_.end() || t < it->second) time_[name] = t;
        }
    }
    // 0 when the case did not run.
    double t(const std::string& name) const {
        auto it = time_.find(name);
        return it == time_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> time_;
};

// Runs the program's benchmarks as its command line selects them, the cases
// interleaved at random so that a changing load falls on all of them alike,
// and keeps their fastest times in `times`.
inline void runInterleaved(int argc, char** argv, FastestTimes& times) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&times);
}
