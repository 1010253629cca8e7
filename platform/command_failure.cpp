/*
 * Shows the error box for a failed command in English, or in Portuguese when language is 1, and
 * reports whether the box appeared.
 */
#include "platform/command_failure.h"

namespace plat {

bool showCommandFailed(Platform& p, int language, const std::string& what) {
    const bool pt = language == 1;
    try {
        p.messageBox((pt ? "O comando falhou: " : "The command failed: ") + what, pt ? "Erro" : "Error",
                     MsgType::Warning);
        return true;
    } catch (const ProgramAborted&) {
        throw;
    } catch (...) {
        return false;
    }
}

}  // namespace plat
