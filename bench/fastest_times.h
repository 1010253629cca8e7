// A benchmark reporter that prints nothing itself and keeps, for each case
// ("function/args", or the function's name alone when it has no arguments),
// the real time per iteration of every repetition and the counters it set,
// so that a benchmark can print the ratios of the times measured in its one
// run: of the fastest repetitions, or of the medians.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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
            times_[name].push_back(r.GetAdjustedRealTime());
            for (const auto& [counter, value] : r.counters) counters_[name][counter].push_back(value.value);
        }
    }
    // The fastest repetition; 0 when the case did not run.
    double t(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : *std::min_element(it->second.begin(), it->second.end());
    }
    // The median repetition; 0 when the case did not run.
    double median(const std::string& name) const {
        auto it = times_.find(name);
        if (it == times_.end()) return 0.0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    // A counter's values over the repetitions (empty when the case set none).
    std::vector<double> counter(const std::string& name, const std::string& counter) const {
        auto it = counters_.find(name);
        if (it == counters_.end()) return {};
        auto c = it->second.find(counter);
        return c == it->second.end() ? std::vector<double>{} : c->second;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
};

// Runs the program's benchmarks as its command line selects them, the cases
// interleaved at random so that a changing load falls on all of them alike,
// and keeps their times in `times`.
inline void runInterleaved(int argc, char** argv, FastestTimes& times) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&times);
}
