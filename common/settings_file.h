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

// Creates `path` empty when nothing is at its name. A link there, dangling
// or not, is left as it is: nothing is ever created through it. 0 when a
// file (or a link) is there or was made, else why none can be (errno;
// EISDIR for a folder of that name).
int createSettingIfMissing(const std::string& path);

// Opens `path`, creating it empty when missing, and reads one free-format
// integer; says whether a missing file could not be created. A link is read
// through when it leads to a regular file (reading changes nothing); one
// that leads nowhere, or to anything but a regular file, gives no value.
SettingRead readSetting(const std::string& path);

// A settings file holds one value in its first record. At most this many
// bytes are read, however long the file is.
inline constexpr std::size_t kSettingBytes = 4096;

// Reads the value from the first kSettingBytes bytes of `in`: one free-format
// integer, blank records skipped. When the stream holds more than that, a
// value cut at the limit gives nothing rather than its first digits.
std::optional<int> readSettingValue(std::istream& in);

// The first kSettingBytes + 1 bytes of `path` when it is a regular file, or
// a link to one (the byte past the limit shows that the file goes on);
// nothing for anything else or when it cannot be read.
std::optional<std::string> readSettingHead(const std::string& path);

// As readSetting, the value only.
std::optional<int> readSettingInt(const std::string& path);

// Replaces `path` whole with `line` and a line end: written aside, then
// renamed over the name, so that a link in its place is replaced, never
// followed. False, with errno set to why, when the file cannot be written.
bool writeSettingLine(const std::string& path, const std::string& line);

}  // namespace fmtio
