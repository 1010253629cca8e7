// The single-instance step both programs start with.
#pragma once

#include <string>

namespace plat {

class Platform;

// Takes the lock file `lockPath` (in the program folder) for the rest of the
// run, so that one copy of the program runs per folder. When the lock cannot
// be had, for whatever reason (another copy holds it; the file cannot be
// made: a folder this user cannot write, a folder or a link of that name),
// shows `message` in a warning box captioned "Attention", gives the focus
// back to the frame and ends the program quietly with exit code 0. The box
// is English in both languages: it comes before the language is read.
void holdSingleInstance(Platform& p, const std::string& lockPath, const std::string& message);

}  // namespace plat
