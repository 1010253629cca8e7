// What the digitizing code plugs into the frame. Step routines and commands
// that are not installed leave their actions with the pressed-button
// feedback only, and their menu items without effect.
#include "digitizer/digitizing/digitizing.h"
#include "digitizer/digitizing/mouse.h"
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"

namespace quelvo {

void installDigitizing(Quelvo& q) {
    auto& steps = q.plugins.steps;
    steps[kLoadChart] = [&q] { NOVO_DLG(q); };
    steps[kAxesPrompt] = [&q] { ABRIR_DLG(q); };
    steps[kPointsPrompt] = [&q] { PRINCIPAL(q); };
    steps[kUndo] = [&q] { RESULTADOS_DLG(q); };
    steps[kSaveData] = [&q] { PP1_DLG(q); };
    steps[kClear] = [&q] { PP2_DLG(q); };
    steps[kAdjust] = [&q] { PP3_DLG(q); };
    q.plugins.commands.saveProject = [&q] { S_IMAGEM(q); };
    q.plugins.redrawChart = [&q] { REDRAW_CHART(q); };
    q.plugins.mouse = [&q](int event, int keys, int x, int y) { MOUSE(q, event, keys, x, y); };
}

}  // namespace quelvo
