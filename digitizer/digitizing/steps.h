// The digitizing steps that the dispatcher runs, the capture of marks inside
// the mouse callback, and the boxes they show.
#pragma once

#include <string>
#include <string_view>

#include "digitizer/frame/quelvo.h"

namespace quelvo {

// A warning box (exclamation icon, OK, "Atenção" / "Attention") in the run's
// language; with a language other than 1 or 2 nothing is shown.
void showWarning(Quelvo& q, std::string_view portuguese, std::string_view english);
// A Yes/No question without icon; true for Yes. Another language: no.
bool askYesNo(Quelvo& q, std::string_view portuguese, std::string_view english);

// The warning that names the step to do first: 1 Bitmap, 2 Axes, 3 Points.
void STEP_WARNING(Quelvo& q, int step);

// Action 1: a new project from a chart bitmap, or a saved project.
void NOVO_DLG(Quelvo& q);
// Rebuilds the window: 1200 x 910 surface, title (the chart's file name when
// `named`, else "Bitmap"), background, toolbar, and the status boxes when
// the axes are complete.
void REFAZ_TELA(Quelvo& q, int named);
// The folder the open dialog of a new project starts in, from the `path`
// file of the program folder (created empty when missing); the user's home
// folder when it holds none.
std::string lastBitmapFolder(Quelvo& q);

// Actions 2, 3, 4 and 6.
void ABRIR_DLG(Quelvo& q);
void PRINCIPAL(Quelvo& q);
void RESULTADOS_DLG(Quelvo& q);
void PP2_DLG(Quelvo& q);

// The capture's part of one mouse event, after the toolbar's.
void captureEvent(Quelvo& q, int keys, int x, int y);

}  // namespace quelvo
