// Caps the address space of a test's child process a little above what it
// uses, so that an allocation the code under test should never make fails
// there instead of succeeding.
#pragma once

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace test_support {

// The process's address space in use, in bytes; -1 when unknown.
inline long long addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::atoll(line.c_str() + 7) * 1024;  // kB
    return -1;
}

// Allows `extraBytes` more than the process uses now; false when that
// cannot be done.
inline bool capAddressSpace(long long extraBytes) {
    const long long used = addressSpaceInUse();
    if (used <= 0)
        return false;
    rlimit cap{};
    cap.rlim_cur = cap.rlim_max = rlim_t(used + extraBytes);
    return setrlimit(RLIMIT_AS, &cap) == 0;
}

}  // namespace test_support
