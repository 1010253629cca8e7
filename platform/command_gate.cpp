/*
 * Runs one command at a time on the window thread, keeping or dropping commands that arrive
 * meanwhile and running the kept ones in order once the current command ends.
 */
#include "platform/command_gate.h"

#include <utility>

namespace plat {

bool CommandGate::run(Command command, WhenBusy whenBusy, StillWanted stillWanted) {
    if (running_) {
        if (whenBusy == WhenBusy::Keep)
            kept_.push_back({std::move(command), std::move(stillWanted)});
        return false;
    }
    // The guard clears running_ even when a command throws, so the gate never stays busy after a
    // failure.
    struct Free {
        bool& running;
        ~Free() { running = false; }
    } free{running_};
    running_ = true;
    command();
    while (!kept_.empty()) {
        Kept next = std::move(kept_.front());
        kept_.pop_front();
        if (!next.stillWanted || next.stillWanted())
            next.command();
    }
    return true;
}

}  // namespace plat
