// One-value settings files in the program folder (language, colours, last
// folder): a missing file is created empty and gives the caller's default.
#pragma once

#include <optional>
#include <string>

namespace fmtio {

struct SettingRead {
    std::optional<int> value;  // nothing when empty, unreadable or not an integer
    bool createFailed = false; // the file was missing and could not be created
};

// Opens `path`, creating it empty when missing, and reads one free-format
// integer; says whether a missing file could not be created.
SettingRead readSetting(const std::string& path);

// As readSetting, the value only.
std::optional<int> readSettingInt(const std::string& path);

// Replaces the whole content of `path` with `line` and a line end. False
// when the file cannot be written.
bool writeSettingLine(const std::string& path, const std::string& line);

}  // namespace fmtio
