// The grid generator's entry point. `--norvane` on the command line runs the
// simulation program's variant; without it the program runs stand-alone.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "grid/frame/gera.h"
#include "grid/frame/menus.h"

int main(int argc, char** argv) {
    bool norvane = false;
    for (int i = 1; i < argc; ++i)
        norvane = norvane || std::string(argv[i]) == "--norvane";
    std::unique_ptr<tramora::Tramora> state;
    plat::ProgramHooks hooks;
    hooks.initialSettings = [&](plat::Platform& p) {
        // Made on the GUI thread before the frame serves input and before
        // the program thread starts: the state keeps the program folder, the
        // folder current now, for both threads.
        state = std::make_unique<tramora::Tramora>(p, norvane);
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error)
            state->folders.executableDir = self.parent_path().string();
        return tramora::INITIALSETTINGS(*state);
    };
    hooks.main = [&](plat::Platform&) { tramora::GERA(*state); };
    return plat::runProgram(argc, argv, hooks);
}
