// What both programs do when a command fails unexpectedly: the command is
// dropped, an error box names the failure, and the program goes on.
#pragma once

#include <exception>
#include <string>

#include "platform/platform.h"

namespace plat {

// The description of a failure that carries none (not a std::exception).
inline constexpr const char* kUnknownFailure = "unknown error";

// Runs `command`. Any failure but the program's end (ProgramAborted, which
// passes on and unwinds the caller) goes to `failed` with its description.
template <class Command, class Failed>
void runCatchingFailure(Command&& command, Failed&& failed) {
    try {
        command();
    } catch (const ProgramAborted&) {
        throw;
    } catch (const std::exception& e) {
        failed(std::string(e.what()));
    } catch (...) {
        failed(std::string(kUnknownFailure));
    }
}

// Shows the failed command's box: "The command failed: <what>" captioned
// "Error", in Portuguese for language 1 ("O comando falhou: …", "Erro").
// True when it was shown; a box that cannot be shown is skipped (the
// program's end passes on).
bool showCommandFailed(Platform& p, int language, const std::string& what);

}  // namespace plat
