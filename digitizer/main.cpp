// The digitizer's entry point. The host mode comes from the command line:
// --host=tramora or --host=zavrex (the grid generator wins when both are
// given); without it the program runs stand-alone.
#include <memory>
#include <string>

#include "digitizer/frame/quelvo.h"

namespace {

quelvo::HostMode hostModeFromArgs(int argc, char** argv) {
    bool tramora = false;
    bool zavrex = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        tramora = tramora || arg == "--host=tramora";
        zavrex = zavrex || arg == "--host=zavrex";
    }
    if (tramora)
        return quelvo::HostMode::Tramora;
    return zavrex ? quelvo::HostMode::Zavrex : quelvo::HostMode::StandAlone;
}

}  // namespace

int main(int argc, char** argv) {
    const quelvo::HostMode mode = hostModeFromArgs(argc, argv);
    std::unique_ptr<quelvo::Quelvo> state;
    plat::ProgramHooks hooks;
    hooks.initialSettings = [&](plat::Platform& p) {
        state = std::make_unique<quelvo::Quelvo>(p, mode);
        return quelvo::INITIALSETTINGS(*state);
    };
    hooks.main = [&](plat::Platform&) { quelvo::QUICKWIN_TOOLBAR_MODERNA(*state); };
    return plat::runProgram(argc, argv, hooks);
}
