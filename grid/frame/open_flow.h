// The entry of the open flow and the grid reset.
#pragma once

#include "grid/frame/tramora.h"

namespace tramora {

// Entry of the open flow: zeroes the grid data; for `request` kNoRequest (the
// start-up) it draws the welcome screen, otherwise it runs the data-set
// routine. How the flow ended.
RequestEnd ABRE_DADOS(Tramora& t, int request);
void zeroGrids(Tramora& t);
// The grids zeroed and the welcome screen drawn on a cleared window, with
// its idle menu states.
void showWelcomeAgain(Tramora& t);
// What the entry does before it looks at the request: grids zeroed, sweep
// count, saved-grid flag, index-text flag and hand-off flag set to 0.
void resetDataSet(Tramora& t);

}  // namespace tramora
