// The reason a file could not be read or written, as the programs' messages
// show it. A failing operation reports the system's text of its error
// number; the message turns it into the user's language when it is shown.
#pragma once

#include <span>
#include <string>

namespace fmtio {

// An error number with the programs' own Portuguese words for it.
struct ReasonWords {
    int error;
    const char* portuguese;
};

// The errors a file operation commonly meets, each with its Portuguese words.
std::span<const ReasonWords> commonReasonWords();

// The system's text of an error number (errno).
std::string systemErrorText(int error);

// A reason reported by systemErrorText, in the programs' language: for 1
// (Portuguese) the common file errors (a missing file or folder, no
// permission, a folder where a file belongs, a full disk, a read-only disk,
// ...) in Portuguese words of the programs' own; any other reason, and every
// reason in English, as the system gave it.
std::string reasonText(const std::string& systemText, int language);

// The reason of a failed write with error number `error` (errno), as
// systemErrorText gives it; when the system gave none (0), a bare write error
// in the language.
std::string writeFailureReason(int error, int language);

// The message of a file that could not be written: its path and the reason
// (as systemErrorText gives it), in the language (1 Portuguese, else English).
std::string notWrittenMessage(const std::string& path, const std::string& reason, int language);

// The message of a file that could not be created where none was: its path
// and the reason (as systemErrorText gives it), in the language.
std::string notCreatedMessage(const std::string& path, const std::string& reason, int language);

}  // namespace fmtio
