// The attraction command.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

void SUBR3(Tramora& t);

}  // namespace tramora
