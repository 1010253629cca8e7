// The Help menu commands that hand the user over to the desktop (help
// document, steps page, home page, mail) and the point-colour preference with
// its file `cor_p`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// --- Targets of the Help commands ------------------------------------------
// The help document of a language, in the program folder: "Ajuda.pdf" for
// Portuguese (1), "Help.pdf" otherwise.
const char* helpDocumentName(int language);
// "mailto:" and the makers' address; empty when there is no address.
std::string mailTarget(std::string_view address);

// Menu commands. The menu bar greys their menus while they run (kGreying).
void AJUDA_SOFT(Quelvo& q);
void STEPS(Quelvo& q);
void AJUDA_WIN(Quelvo& q);
void HOMEPAGE(Quelvo& q);
void EMAIL(Quelvo& q);
void LEIAME(Quelvo& q);

// Puts the commands above into q.plugins.commands.
void installHelpCommands(Quelvo& q);

// --- The point-colour file `cor_p` -------------------------------------------
// One free-format value, the colour choice 1 to 4.
inline constexpr const char* kPointColorFile = "cor_p";
constexpr int kColorChoices = 4;

// The choice a read of `cor_p` gives: 1 for an empty or unreadable file,
// otherwise the value read, in range or not.
int pointColorChoice(const std::optional<int>& read);
// The radio of dialog 103 that a choice selects; 0 (none) outside 1 to 4.
int radioOfChoice(int choice);
// The line written for a choice: one blank and the digit.
std::string pointColorLine(int choice);

}  // namespace quelvo
