// One command at a time on the window thread.
//
// A command is what the user starts there: a menu item, a mouse event, a
// built-in box, a window that the program thread opens, the start-up of a
// program that runs on the window thread. A command may wait while the
// window stays served: a held button awaiting its release, a pause, the
// loop of a dialog or message box. Each such wait can deliver another
// command, which must not start inside the one that waits. The gate keeps
// it instead: it runs once the running command has ended, in the order the
// kept commands came, each once. A mouse event that comes meanwhile is
// dropped: the pointer and buttons it speaks of are gone by then.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace plat {

class CommandGate {
public:
    using Command = std::function<void()>;
    // Asked just before a kept command runs: false skips it (its menu item
    // greyed meanwhile, the program ending).
    using StillWanted = std::function<bool()>;

    enum class WhenBusy { Keep, Drop };

    // Runs `command` at once when no command runs, then every command kept
    // meanwhile (those kept while the kept ones run, too), and answers true.
    // While a command runs, keeps `command` or drops it, by `whenBusy`, and
    // answers false. A command that throws ends the run: the gate is free
    // again and the failure passes on; commands still kept run after the
    // next command.
    bool run(Command command, WhenBusy whenBusy = WhenBusy::Keep, StillWanted stillWanted = {});

    bool busy() const { return running_; }
    std::size_t keptCount() const { return kept_.size(); }

private:
    struct Kept {
        Command command;
        StillWanted stillWanted;
    };
    bool running_ = false;
    std::deque<Kept> kept_;
};

}  // namespace plat
