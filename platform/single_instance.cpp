/*
 * Takes the instance lock at start-up; when the lock cannot be had, warns, brings the frame
 * forward and ends with code 0.
 */
#include "platform/single_instance.h"

#include "platform/platform.h"
#include "platform/runtime.h"

namespace plat {

void holdSingleInstance(Platform& p, const std::string& lockPath, const std::string& message) {
    // Only 0 continues the run: another holder (1) and any other failure (-1) both lead to the
    // warning and exit.
    if (acquireInstanceLock(lockPath) == 0)
        return;
    p.messageBox(message, "Attention", MsgType::Warning);
    p.raiseFrame();
    p.setExitMode(ExitMode::Quiet);
    p.exitProgram(0);
}

}  // namespace plat
