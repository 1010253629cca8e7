// Commands and requests whose work is built by the next steps of the
// program: printing, the legend, the contour hand-off with the digitizer,
// zooming, attraction, restore, refinement, the coordinate viewer and the
// export. Each one leaves
// the menus and REQUEST_CODE as its finished form does when the user
// cancels, so the program stays usable meanwhile.
#include "grid/frame/tramora.h"

namespace tramora {

// --- Menu commands -----------------------------------------------------------
void SUBR3(Tramora&) {}
void SUBR4(Tramora&) {}
void SUBR5(Tramora&) {}
void SUBR7(Tramora&) {}
void LEGENDA(Tramora&) {}
void ZOOM(Tramora&) {}
void SALVAR_MALHA(Tramora&) {}

void IMPRIMA(Tramora& t) { t.requestCode = kPrint; }

// --- Requests ------------------------------------------------------------------
void PRINT_REQUEST(Tramora& t) { t.requestCode = kNoRequest; }
void LEGEND_REQUEST(Tramora& t) { t.requestCode = kNoRequest; }
void ZOOM_REQUEST(Tramora& t) { t.requestCode = kNoRequest; }

// As a cancelled counts dialog for now.
bool CONTOUR_HANDOFF(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
    t.requestCode = kNoRequest;
    return false;
}

}  // namespace tramora
