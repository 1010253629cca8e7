// One-value settings files in the program folder (language, colours, last
// folder): a missing file is created empty and gives the caller's default.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace fmtio {

struct SettingRead {
    std::optional<int> value;  // nothing when empty, unreadable or not an integer
    bool createFailed = false; // the file was missing and could not be created
    int error = 0;             // then why (errno), 0 when the system gave no reason
};

// Opens `path`, creating it empty when missing, and reads one free-format
// integer; says whether a missing file could not be created.
SettingRead readSetting(const std::string& path);

// A settings file holds one value in its first record. At most this many
// bytes are read, however long the file is.
inline constexpr std::size_t kSettingBytes = 4096;

// Reads the value from the first kSettingBytes bytes of `in`: one free-format
// integer, blank records skipped. When the stream holds more than that, a
// value cut at the limit gives nothing rather than its first digits.
std::optional<int> readSettingValue(std::istream& in);

// As readSetting, the value only.
std::optional<int> readSettingInt(const std::string& path);

// Replaces the whole content of `path` with `line` and a line end. False
// when the file cannot be written.
bool writeSettingLine(const std::string& path, const std::string& line);

}  // namespace fmtio
