// One-value settings files in the program folder (language, colours, last
// folder): a missing file is created empty and gives the caller's default.
#pragma once

#include <optional>
#include <string>

namespace fmtio {

// Opens `path`, creating it empty when missing, and reads one free-format
// integer. Nothing when the file is empty, unreadable or holds no integer.
std::optional<int> readSettingInt(const std::string& path);

// Replaces the whole content of `path` with `line` and a line end. False
// when the file cannot be written.
bool writeSettingLine(const std::string& path, const std::string& line);

}  // namespace fmtio
