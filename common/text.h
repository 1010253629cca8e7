// Small text helpers for the fixed-width fields the programs read and write.
#pragma once

#include <string>
#include <string_view>

namespace fmtio {

// The text without its trailing blanks.
std::string trimRight(std::string_view text);
// The text without its leading and trailing blanks.
std::string trimBlanks(std::string_view text);
// The last component of a path: what follows its last '/'.
std::string fileNameOf(std::string_view path);
// The text cut or blank-padded to exactly `length` characters.
std::string padded(std::string_view text, std::size_t length);

}  // namespace fmtio
