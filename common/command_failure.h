// The error box both programs show when a command fails unexpectedly: the
// command is dropped, the program goes on.
#pragma once

#include <string>

namespace fmtio {

struct FailureBox {
    std::string text;
    std::string caption;
};

// The box for a failure described by `what`: Portuguese for language 1,
// English otherwise.
inline FailureBox commandFailedBox(int language, const std::string& what) {
    if (language == 1)
        return {"O comando falhou: " + what, "Erro"};
    return {"The command failed: " + what, "Error"};
}

// The description of a failure that carries none (not a std::exception).
inline constexpr const char* kUnknownFailure = "unknown error";

}  // namespace fmtio
