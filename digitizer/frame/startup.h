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
// Settles what the menus and the start-up need before the menus exist
// (language and About text, program folder, layout origin, toolbar data,
// flags). The point colour waits for the lock (QUICKWIN_TOOLBAR_MODERNA).
void settleStartupState(Quelvo& q);
// Start-up descriptions of the toolbar buttons.
void setStartupDescriptions(Quelvo& q);
plat::Rgb markColorForChoice(int choice, plat::Rgb current);

// What a settings file that was missing and cannot be created does to the
// run: the box that says so, then the run goes on with the default, or the
// program ends quietly (code 0).
enum class IfNotCreated { GoOn, EndTheProgram };
// Reads a one-value settings file of the program folder ("idioma", "cor_p"),
// created empty when missing; a file that cannot be created is reported by
// name, with the reason.
std::optional<int> readSettingsFile(Quelvo& q, const std::string& name,
                                    IfNotCreated ifNotCreated = IfNotCreated::GoOn);
// Replaces a settings file of the program folder with `line`; a file that
// cannot be written is reported with the reason. False when not written.
bool writeSettingsFile(Quelvo& q, const std::string& name, const std::string& line);

// Why a settings file's box is shown: a missing file could not be created to
// be read, or a new value could not be written.
enum class SettingsFileFailure { NotCreated, NotWritten };
// The box shown when a settings file cannot be created or written: its name,
// what failed and the reason, the system's text of `error` (errno), in the
// user's language; a bare write error when `error` is 0.
void reportSettingsFileError(Quelvo& q, const std::string& name, int error, SettingsFileFailure failure);

}  // namespace quelvo
