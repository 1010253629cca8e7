// The export of the simulation program's variant.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

// The export of the simulation program's variant; ends the program unless
// the user cancels.
void SALVAR_MALHA(Tramora& t);

}  // namespace tramora
