// The start-up of the digitizer: the main routine, the state the menu
// commands read, the settings files and the layout origin.
#pragma once

#include <optional>
#include <string>

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// Layout origin of the 800 x 600 layout on a screen of the given size.
void computeOrigin(int screenWidth, int screenHeight, int& originX, int& originY);
// Start-up and idle loop (the main routine). `idleForever` false returns
// after start-up, for tests.
void QUICKWIN_TOOLBAR_MODERNA(Quelvo& q, bool idleForever = true);
// Settles everything the menu commands read (language and About text,
// program folder, layout origin, toolbar data, point colour, flags) on the GUI thread, before
// the menus exist and before the main routine starts on its own thread.
void settleStartupState(Quelvo& q);
// Start-up descriptions of the toolbar buttons.
void setStartupDescriptions(Quelvo& q);
plat::Rgb markColorForChoice(int choice, plat::Rgb current);
// Reads a one-value settings file of the program folder ("idioma", "cor_p");
// a file that cannot be created is reported by name, with the reason.
std::optional<int> readSettingsFile(Quelvo& q, const std::string& name);
// Replaces a settings file of the program folder with `line`; a file that
// cannot be written is reported with the reason. False when not written.
bool writeSettingsFile(Quelvo& q, const std::string& name, const std::string& line);
// The box shown when a settings file cannot be created or written: its name
// and the reason, the system's text of `error` (errno), in the user's
// language; a bare write error when `error` is 0.
void reportSettingsFileError(Quelvo& q, const std::string& name, int error);

}  // namespace quelvo
