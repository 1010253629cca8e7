// The one way to name a file of the program folder (settings, locks, work
// and scratch files): its full path from the folder kept at start-up, so
// that no file depends on what the current folder is later.
#pragma once

#include <string>

namespace fmtio {

// `name` inside `folder`; `name` alone when the folder is unknown (empty).
std::string fileInFolder(const std::string& folder, const std::string& name);

}  // namespace fmtio
