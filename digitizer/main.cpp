// The digitizer's entry point: the frame with the digitizing code plugged
// in. The host mode comes from the command line (see hostModeFromArgs).
#include <memory>

#include "digitizer/digitizing/digitizing.h"
#include "digitizer/frame/host_mode.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/startup.h"

int main(int argc, char** argv) {
    const quelvo::HostMode mode = quelvo::hostModeFromArgs(argc, argv);
    std::unique_ptr<quelvo::Quelvo> state;
    plat::ProgramHooks hooks;
    hooks.initialSettings = [&](plat::Platform& p) {
        state = std::make_unique<quelvo::Quelvo>(p, mode);
        quelvo::installDigitizing(*state);
        return quelvo::INITIALSETTINGS(*state);
    };
    // The start-up runs on the window thread, where every command runs: the
    // program's state has that one thread as its owner.
    hooks.windowMain = [&](plat::Platform&) { quelvo::QUICKWIN_TOOLBAR_MODERNA(*state); };
    return plat::runProgram(argc, argv, hooks);
}
