// Host modes by name in the tests' output and in parameterised tests' names.
#pragma once

#include <ostream>
#include <string>

#include "digitizer/frame/quelvo.h"

namespace quelvo {

inline std::string hostModeName(HostMode mode) {
    switch (mode) {
    case HostMode::Tramora: return "Tramora";
    case HostMode::Zavrex: return "Zavrex";
    default: return "StandAlone";
    }
}

inline void PrintTo(HostMode mode, std::ostream* os) { *os << hostModeName(mode); }

}  // namespace quelvo
