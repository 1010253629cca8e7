// The grid picture and the view set-up.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

void DESENHA(Tramora& t, int originX, int originY, float scaleX, float scaleY, bool showAxes,
             float xMin, float yMin, const std::string& title);
// Redraw request: clear, draw in the normal layout, REQUEST_CODE 0.
void REDRAW_REQUEST(Tramora& t);
// The view set-up: true when the user chose to calculate the grid; false
// when cancelled (the welcome screen is then shown and REQUEST_CODE is 0).
bool VIEW_SETUP(Tramora& t);

}  // namespace tramora
