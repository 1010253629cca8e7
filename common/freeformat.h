// Single-value free-format helpers of the one-value settings files, built on
// the free-format reader and writer of numfmt.h.
#pragma once

#include <optional>
#include <string>

#include "common/numfmt.h"

namespace fmtio {

// Reads the first integer of a free-format record: values are separated by
// blanks, tabs, commas or line ends, and blank lines are skipped. Returns
// nothing when the text holds no value or the first value is not an integer.
std::optional<int> readFreeInt(const std::string& text);

// A text item written in free format: one blank, then the text.
std::string writeFreeText(const std::string& text);

// A 4-byte integer written in free format: right-justified in 12 characters.
std::string writeFreeInt(int value);

}  // namespace fmtio
