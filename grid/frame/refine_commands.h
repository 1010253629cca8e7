// Restore, the coordinate viewer and refinement.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

void SUBR4(Tramora& t);
void SUBR5(Tramora& t);
void SUBR7(Tramora& t);

}  // namespace tramora
