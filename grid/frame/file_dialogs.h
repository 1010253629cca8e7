// The open and save file dialogs and the message of a file not written.
#pragma once

#include <string>

#include "grid/frame/tramora.h"

namespace tramora {

// status: -1 a name was chosen, 0 cancelled. fileName is blank-padded to 512.
void OPEN1(Tramora& t, std::string& fileName, int& status, const std::string& title,
           const std::string& folder);
void SAVE1(Tramora& t, std::string& fileName, int& status, const std::string& title,
           const std::string& folder);
// The message of a file that could not be written: its name and the reason
// (the system's text), in the current language.
std::string notWrittenText(const Tramora& t, const std::string& path, const std::string& reason);

}  // namespace tramora
