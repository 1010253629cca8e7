// Run-time services that need no window: folders, files, the clock and
// starting another program.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

std::string currentDir();                    // "" when it cannot be read
bool setCurrentDir(const std::string& dir);
bool fileExists(const std::string& path);
// Deletes the file; false when there was none or it could not be deleted.
bool deleteFile(const std::string& path);
// Seconds since an arbitrary start, with sub-second resolution.
double clockSeconds();
// The answer of runProgramAndWait when the wait was stopped: the started
// program still runs.
constexpr int kStoppedWaiting = -2;

// Starts `program` (looked for in the current folder, then along PATH) with
// `args` in the current folder and waits for it to end. Returns its exit
// code (128 + the signal's number when a signal ended it), or -1 when it
// could not be started. With `stopWaiting`, the wait asks it every few
// milliseconds and gives up, answering kStoppedWaiting, once it says true;
// the program is then neither waited for nor killed.
int runProgramAndWait(const std::string& program, const std::vector<std::string>& args,
                      const std::function<bool()>& stopWaiting = {});

// Holds an exclusive advisory lock on a file for the life of the process.
// Returns 0 when the lock is held, 1 when another process holds it, -1 when
// the file cannot be created or locked for another reason (a link at its
// name among them: it is never followed).
int acquireInstanceLock(const std::string& path);

}  // namespace plat
