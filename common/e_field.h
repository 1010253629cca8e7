// The E12.6 field of the coordinate files written straight into a buffer,
// without building a string per value: the same 12 characters as
// formatE(value, 12, 6) of numfmt.h for every finite value.
#pragma once

namespace fmtio {

inline constexpr int kE12Width = 12;

// Writes the 12 characters of `value` in E12.6 at `out` (no terminating NUL).
// `value` must be finite.
void putE12_6(double value, char* out);

}  // namespace fmtio
