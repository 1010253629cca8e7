// The start-up of the digitizer: the main routine, the state the menu
// commands read, the settings files and the layout origin.
#pragma once

#include <optional>
#include <string>

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// Layout origin of the 800 x 600 layout on a screen of the given size.
void computeOrigin(int screenWidth, int screenHeight, int& originX, int& originY);
// The start-up (the main routine), on the window thread: it returns once the
// start screen and toolbar are drawn, the hosted first load has run and the
// commands chosen meanwhile have run; the window thread then serves the
// commands until the program ends.
void QUICKWIN_TOOLBAR_MODERNA(Quelvo& q);
// Settles everything the menu commands read (language and About text,
// program folder, layout origin, toolbar data, point colour, flags), before
// the menus exist.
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
