// Entry of the open flow: every way into a new data set starts from zeroed
// grids; the start-up pass only shows the welcome screen.
#include "grid/frame/open_flow.h"
#include "grid/frame/layout.h"

namespace tramora {

void zeroGrids(Tramora& t) { t.grid().clearArrays(); }

void showWelcomeAgain(Tramora& t) {
    zeroGrids(t);
    t.p.surface().clear();
    LAYOUT(t);
}

void resetDataSet(Tramora& t) {
    zeroGrids(t);
    GridData& g = t.grid();
    g.sweepCount = 0;
    g.gridSaved = 0;
    t.smoothing.attractionMemory.refreshIndexTexts = 0;
    t.open.fromDigitizer = 0;
}

RequestEnd ABRE_DADOS(Tramora& t, int request) {
    resetDataSet(t);
    if (request == kNoRequest) {
        LAYOUT(t);
        return RequestEnd::Idle;
    }
    return t.requests.openDataSet(t);
}

}  // namespace tramora
