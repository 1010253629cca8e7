// Print, legend and zoom: the menu commands and their requests.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

void IMPRIMA(Tramora& t);
void LEGENDA(Tramora& t);
void ZOOM(Tramora& t);
void ZOOM_MENOS(Tramora& t);
// Request 4: the enlarged picture printed, the window restored.
void PRINT_REQUEST(Tramora& t);
// Request 5: the legend strip redrawn with the legend.
void LEGEND_REQUEST(Tramora& t);
// Request 7: the enlarged view on or off.
void ZOOM_REQUEST(Tramora& t);

}  // namespace tramora
