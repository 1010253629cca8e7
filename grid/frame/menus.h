// The menus and their commands (window thread), the language and the
// settings files.
#pragma once

#include <string>

#include "grid/frame/tramora.h"

namespace tramora {

bool INITIALSETTINGS(Tramora& t);
void SUBR0(Tramora& t);
void SUBR1(Tramora& t);
void SUBR2(Tramora& t);
void SUBR6(Tramora& t);
void COR(Tramora& t);
void IDIOMA(Tramora& t);
void AJUDA_SOFT(Tramora& t);
void ABOUT(Tramora& t);
void EMAIL(Tramora& t);
void HOMEPAGE(Tramora& t);
// Renames every item of menus 1 to 4 to the current language.
void renameMenus(Tramora& t);
// Writes a one-value settings file; shows an error box naming the file and
// the reason when it cannot be written. False then.
bool writeSettingsValue(Tramora& t, const std::string& name, int value);

}  // namespace tramora
