// The action callbacks, the dispatcher and the hand-back of the window
// after a command.
#pragma once

#include <functional>
#include <string>

#include "digitizer/frame/quelvo.h"

namespace quelvo {

void NOVO(Quelvo& q);
void ABRIR(Quelvo& q);
void EXEC(Quelvo& q);
void RESULTADOS(Quelvo& q);
void PP1(Quelvo& q);
void PP2(Quelvo& q);
void PP3(Quelvo& q);
// Starts an action, as every caller does: greys the menus the action greys
// (File and Preferences; for the language change also Help), marks the
// program busy with `action` and runs it through DO_WHILE.
void startAction(Quelvo& q, int action);
// Greys or enables menus 1 to lastMenu as wholes.
void setMenusEnabled(Quelvo& q, int lastMenu, bool enabled);
// Greys or enables the given menus as wholes.
void setMenusEnabled(Quelvo& q, MenuSet menus, bool enabled);
// Runs `action` (1 to 7 a step, 8 the language change; any other value
// nothing) with the pressed button, then enables the menus and clears the
// busy flag and action code. Called through startAction.
void DO_WHILE(Quelvo& q, int action);
void SOM(const std::string& unused);
void BUTTON_BEVEL(plat::Surface& s, int x, int w, int top, int bottom, bool raised);

// Runs `work`, then `handBack` however `work` ends, so that a command that
// fails still gives the window back (menus enabled, flags cleared). When the
// program is ending (plat::ProgramAborted) nothing is handed back and the end
// passes on.
void handingBack(const std::function<void()>& work, const std::function<void()>& handBack);
// Runs a command that the GUI or the start-up calls. A failure that escapes
// the command is shown in an error box that names it, and the program goes
// on; the program's end passes on.
void runCommand(Quelvo& q, const std::function<void()>& command);

}  // namespace quelvo
