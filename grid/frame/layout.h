// The welcome screen.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

void LAYOUT(Tramora& t);

}  // namespace tramora
