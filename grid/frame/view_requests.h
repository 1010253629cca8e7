// Print, legend and zoom: the menu commands and their requests.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

void IMPRIMA(Tramora& t);
void LEGENDA(Tramora& t);
void ZOOM(Tramora& t);
void ZOOM_MENOS(Tramora& t);
// The window in the size of the view the zoom state shows (enlarged or
// normal), cleared and the grid drawn in it: the picture of the grid shown,
// whatever was drawn over it.
void SHOW_VIEW(Tramora& t);
// The requests below leave the item states as they stand: each ends back at
// the poll.
// Request 4: the enlarged picture printed, the window restored.
RequestEnd PRINT_REQUEST(Tramora& t);
// Request 5: the legend strip redrawn with the legend.
RequestEnd LEGEND_REQUEST(Tramora& t);
// Request 7: the enlarged view on or off.
RequestEnd ZOOM_REQUEST(Tramora& t);

}  // namespace tramora
