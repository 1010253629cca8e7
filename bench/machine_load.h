// The load the benchmarks ran under, for their reports.
#pragma once

#include <cstdio>
#include <string>

// /proc/loadavg as one line: the 1, 5 and 15 minute averages, the tasks
// running now and in all.
inline std::string loadAverage() {
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    if (!f) return "unknown";
    char buf[128] = {};
    const bool read = std::fgets(buf, sizeof buf, f) != nullptr;
    std::fclose(f);
    std::string s = read ? buf : "unknown";
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}
