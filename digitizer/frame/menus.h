// The menus and the language.
#pragma once

#include <string>

#include "digitizer/frame/quelvo.h"

namespace quelvo {

bool INITIALSETTINGS(Quelvo& q);
void WINABOUT_EXT(Quelvo& q);
void ALL_RESULTS(Quelvo& q);
void LANGUAGE(Quelvo& q);
void LANGUAGE_CHANGE(Quelvo& q);
// Description of the save button (5), the same at start-up and after a
// language switch.
const char* saveDescription(HostMode mode, int language);
std::string aboutText(int language);
// The commands of the menu bar, as far as greying goes.
enum class MenuCommand { Action, SaveProject, AllResults, Language, PointColor, HelpPage, About, Exit };
// The menus `command` greys while it runs (items are never greyed one by one).
MenuSet menusGreyedBy(MenuCommand command);

}  // namespace quelvo
