// Action 7: the last mark moved pixel by pixel in the "Pixel" dialog, with
// its highlight, pixel box and (for a data point) value box following it.
#include "digitizer/core/adjustment.h"
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"
#include "digitizer/resources/dialog_texts.h"
#include "digitizer/resources/dialogs.h"

namespace quelvo {

namespace {


// One press of an arrow button: DIREITA, ESQUERDA, ACIMA or ABAIXO.
void moveLastMark(Quelvo& q, Move move) {
    auto& d = q.digitizing;
    auto& m = d.marks;
    const int n = m.count;
    if (const auto refusal = checkMove(m, move)) {
        showWarning(q, moveRefusalText(*refusal, 1), moveRefusalText(*refusal, 2));
        return;
    }
    eraseMarkDot(q, n);
    drawMarkHighlight(q, m.x[n], m.y[n], true);
    applyMove(m, move);
    REDRAW_CHART(q, false);
    drawMarkHighlight(q, m.x[n], m.y[n]);
    for (int k = 1; k <= n; ++k)
        drawMarkDot(q, k);
    repairFrameLines(q, m.x[n], m.y[n]);
    drawPixelBox(q, n);
    if (n == kAxisMarks)
        drawAngleBox(q, axisGeometry(m));
    if (n > kAxisMarks) {
        PIXEL_TO_CHART(m, d.calibration, n);
        drawValueBox(q, n);
    }
}

}  // namespace

void DIREITA(Quelvo& q) { moveLastMark(q, Move::Right); }
void ESQUERDA(Quelvo& q) { moveLastMark(q, Move::Left); }
void ACIMA(Quelvo& q) { moveLastMark(q, Move::Up); }
void ABAIXO(Quelvo& q) { moveLastMark(q, Move::Down); }

void PP3_DLG(Quelvo& q) {
    auto& m = q.digitizing.marks;
    if (q.flags.bitmapLoaded == 0) {
        STEP_WARNING(q, 1);
        return;
    }
    if (m.count <= 0) {
        STEP_WARNING(q, 2);
        return;
    }
    const int n = m.count;
    drawMarkHighlight(q, m.x[n], m.y[n]);
    drawMarkDot(q, n);
    repairFrameLines(q, m.x[n], m.y[n]);
    drawPixelBox(q, n);

    const int language = q.settings.uiLanguage == 1 ? 1 : 2;
    plat::Dialog dlg(dialogTemplate(kDialogPixel));
    setFixedTexts(dlg, kDialogPixel, language);
    dlg.setText(ctl::kGroup, adjustmentTitle(n, language));
    dlg.setCallback(ctl::pixel::kRight, [&q](plat::Dialog&, int) { DIREITA(q); });
    dlg.setCallback(ctl::pixel::kLeft, [&q](plat::Dialog&, int) { ESQUERDA(q); });
    dlg.setCallback(ctl::pixel::kUp, [&q](plat::Dialog&, int) { ACIMA(q); });
    dlg.setCallback(ctl::pixel::kDown, [&q](plat::Dialog&, int) { ABAIXO(q); });
    // The arrows' pictures are named below the program folder.
    for (const plat::ControlTemplate& c : dlg.tpl().controls)
        if (c.kind == plat::ControlKind::Picture)
            dlg.setText(c.id, q.inProgramDir(c.text));
    q.p.runDialog(dlg);

    drawMarkHighlight(q, m.x[n], m.y[n], true);
    drawPixelBox(q, n);
    REDRAW_CHART(q);
}

}  // namespace quelvo
