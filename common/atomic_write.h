// Saving a file whole: the content goes to name.tmp in the same folder, is
// flushed to the disk, and then replaces the file by a rename, so that a
// failure never leaves the file half-written.
#pragma once

#include <string>
#include <string_view>

namespace fmtio {

// Returns "" on success, else the reason (the system's text, see
// file_errors.h); on failure the
// file is as it was and no name.tmp is left behind.
std::string writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace fmtio
