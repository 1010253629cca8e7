// The digitizing steps that the dispatcher runs, the capture of marks inside
// the mouse callback, and the boxes they show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "digitizer/core/texts.h"
#include "digitizer/frame/quelvo.h"

namespace quelvo {

// A warning box (exclamation icon, OK, the attention caption) in the run's
// language; with a language other than 1 or 2 nothing is shown. The texts
// of both languages are given where they are built from values.
void showWarning(Quelvo& q, std::string_view portuguese, std::string_view english);
void showWarning(Quelvo& q, Msg id);
// A warning of two texts with an empty line between them.
void showTwoLines(Quelvo& q, Msg first, Msg second);
// A Yes/No question without icon; true for Yes. Another language: no.
bool askYesNo(Quelvo& q, Msg question);

// The Yes/No question (no icon) before a file is replaced, captioned with
// the risk of data loss; true for Yes, keep the file. Another language keeps
// it without asking.
bool askKeepExisting(Quelvo& q, Msg question);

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

// Action 5, Save Data File. SAVE1 is its save dialog: the chosen name, or
// nothing when cancelled. PP1_DLG_1 is the export itself (the name is not
// used by a hosted program, which ends after the hand-off).
void PP1_DLG(Quelvo& q);
std::optional<std::string> SAVE1(Quelvo& q);
void PP1_DLG_1(Quelvo& q, const std::string& name);

// Action 7, the one-pixel adjustment of the last mark, and its four button
// routines (right, left, up, down), which run inside its dialog.
void PP3_DLG(Quelvo& q);
void DIREITA(Quelvo& q);
void ESQUERDA(Quelvo& q);
void ACIMA(Quelvo& q);
void ABAIXO(Quelvo& q);

// Save Project (a menu command, not an action). SAVE2 is its save dialog:
// true when a name was accepted, `same` when it is the current chart's own
// image (which is then not written again).
void S_IMAGEM(Quelvo& q);
bool SAVE2(Quelvo& q, std::string& name, bool& same);

// The capture's part of one mouse event, after the toolbar's and the pop-up
// menu's.
void captureEvent(Quelvo& q, int keys, int x, int y);
// The click clock: seconds in single precision since its first reading.
float clickClock(DigitizingState& d);
// The scale box shown while exactly the axes are marked, cleared below that.
void scaleBoxStep(Quelvo& q);

}  // namespace quelvo
