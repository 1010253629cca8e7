// The grid generator's entry point. `--norvane` on the command line runs the
// simulation program's variant; without it the program runs stand-alone.
#include <memory>
#include <string>

#include "grid/frame/tramora.h"

int main(int argc, char** argv) {
    bool norvane = false;
    for (int i = 1; i < argc; ++i)
        norvane = norvane || std::string(argv[i]) == "--norvane";
    std::unique_ptr<tramora::Tramora> state;
    plat::ProgramHooks hooks;
    hooks.initialSettings = [&](plat::Platform& p) {
        state = std::make_unique<tramora::Tramora>(p, norvane);
        return tramora::INITIALSETTINGS(*state);
    };
    hooks.main = [&](plat::Platform&) { tramora::GERA(*state); };
    return plat::runProgram(argc, argv, hooks);
}
