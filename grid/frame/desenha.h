// The grid picture and the view set-up.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

// The grid picture. Its circles have radius 2 while the zoom is on or when
// the picture is `forPrint`, else 1.
void DESENHA(Tramora& t, int originX, int originY, float scaleX, float scaleY, bool showAxes,
             float xMin, float yMin, const std::string& title, bool forPrint = false);
// Redraw request: clear, draw in the normal layout; back to the poll.
RequestEnd REDRAW_REQUEST(Tramora& t);
// The view set-up: true when the user chose to calculate the grid; false
// when cancelled (the welcome screen is then shown).
bool VIEW_SETUP(Tramora& t);

}  // namespace tramora
