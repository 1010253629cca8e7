#include "common/freeformat.h"

namespace fmtio {

std::optional<int> readFreeInt(const std::string& text) {
    std::istringstream in(text);
    FreeReader reader(in);
    int value = 0;
    if (reader.read(value) != ReadStatus::Ok || reader.assigned() != 1)
        return std::nullopt;  // no value, a bad one, or a null value that leaves it unset
    return value;
}

std::string writeFreeText(const std::string& text) { return FreeWriter().text(text).str(); }

std::string writeFreeInt(int value) { return freeInt(value); }

}  // namespace fmtio
