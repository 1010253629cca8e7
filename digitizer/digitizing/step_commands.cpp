// The axes and points prompts, the step warnings, Undo and Clear.
#include "common/captions.h"
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/start_screens.h"

namespace quelvo {

namespace {

// The axes and points prompts, by the marks placed so far.
struct AxisPrompt {
    // Shown as two paragraphs of one message by showTwoLines.
    Msg firstLine, where;
};

// Indexed by the number of marks placed: the first four ask for the axis marks in order, the fifth
// is the points prompt that PRINCIPAL also uses.
constexpr AxisPrompt kAxisPrompts[] = {
    {Msg::ClickOk, Msg::PutOnXmin},       {Msg::ClickOkAdjust, Msg::PutOnXmax},
    {Msg::ClickOkAdjust, Msg::PutOnYmin}, {Msg::ClickOkAdjust, Msg::PutOnYmax},
    {Msg::ClickOkAdjust, Msg::PutOnPoints},
};

void showPrompt(Quelvo& q, const AxisPrompt& p) { showTwoLines(q, p.firstLine, p.where); }

}  // namespace

// A uiLanguage other than 1 or 2 shows nothing; 1 picks the first text, 2 the second.
void showWarning(Quelvo& q, std::string_view portuguese, std::string_view english) {
    const int language = q.settings.uiLanguage;
    if (language != 1 && language != 2)
        return;
    q.p.messageBox(std::string(language == 1 ? portuguese : english), fmtio::attentionCaption(language),
                   plat::MsgType::Warning);
}

void showWarning(Quelvo& q, Msg id) { showWarning(q, text(id, 1), text(id, 2)); }

void showTwoLines(Quelvo& q, Msg first, Msg second) {
    showWarning(q, std::string(text(first, 1)) + "\n\n" + text(second, 1),
                std::string(text(first, 2)) + "\n\n" + text(second, 2));
}

// With an unknown language the answer is no, without asking.
bool askYesNo(Quelvo& q, Msg question) {
    const int language = q.settings.uiLanguage;
    if (language != 1 && language != 2)
        return false;
    return q.p.messageBox(text(question, language), fmtio::attentionCaption(language), plat::MsgType::YesNo) ==
           plat::MsgYes;
}

// Here an unknown language answers yes, which makes SAVE2 ask for another name instead of
// overwriting; the caption warns of data loss.
bool askKeepExisting(Quelvo& q, Msg question) {
    const int language = q.settings.uiLanguage;
    if (language != 1 && language != 2)
        return true;
    return q.p.messageBox(text(question, language), text(Msg::RiskOfDataLoss, language), plat::MsgType::YesNo) ==
           plat::MsgYes;
}

// Steps other than 1 to 3 show no message.
void STEP_WARNING(Quelvo& q, int step) {
    SOM(" ");
    switch (step) {
    case 1: showWarning(q, Msg::GoToStep1); break;
    case 2: showWarning(q, Msg::GoToStep2); break;
    case 3: showWarning(q, Msg::GoToStep3); break;
    default: break;
    }
}

// A negative count takes the first prompt, and once all axis marks are placed the user is sent to
// step 3.
void ABRIR_DLG(Quelvo& q) {
    SOM(" ");
    const int count = q.digitizing.marks.count;
    if (q.flags.bitmapLoaded == 0)
        STEP_WARNING(q, 1);
    else if (count >= kAxisMarks)
        STEP_WARNING(q, 3);
    else
        showPrompt(q, kAxisPrompts[count < 0 ? 0 : count]);
}

void PRINCIPAL(Quelvo& q) {
    SOM(" ");
    if (q.flags.bitmapLoaded == 0)
        STEP_WARNING(q, 1);
    else if (q.digitizing.marks.count < kAxisMarks)
        STEP_WARNING(q, 2);
    else
        showPrompt(q, kAxisPrompts[4]);
}

void RESULTADOS_DLG(Quelvo& q) {
    auto& m = q.digitizing.marks;
    // With marks in the table it undoes even when no bitmap is loaded (a
    // failed load keeps the previous chart's marks).
    if (m.count <= 0) {
        if (q.flags.bitmapLoaded == 0) {
            STEP_WARNING(q, 1);
        } else {
            SOM(" ");
            showWarning(q, Msg::NothingToUndo);
        }
        return;
    }
    // The last mark's dot is erased while its pixel is still in the table, before the entry is
    // emptied.
    const int n = m.count;
    eraseMarkDot(q, n);
    m.emptyEntry(n);
    m.count = n - 1;
    // Falling to kAxisMarks leaves no point, so the value box goes; falling below it loses an axis
    // mark, so the angle and scale boxes go.
    if (m.count == kAxisMarks) {
        clearValueBox(q);
    } else if (m.count == kAxisMarks - 1) {
        clearAngleBox(q);
        clearScaleBox(q);
    }
    // The bare chart brings back the pixels the erased dot covered, then the remaining dots are
    // drawn over it.
    REDRAW_CHART(q, false);
    if (m.count > 0) {
        for (int k = 1; k <= m.count; ++k)
            drawMarkDot(q, k);
        // The pixel box then shows the new last mark, and its value box only when that mark is a
        // point.
        drawPixelBox(q, m.count);
        if (m.count > kAxisMarks)
            drawValueBox(q, m.count);
    } else {
        clearPixelBox(q);
    }
}

void PP2_DLG(Quelvo& q) {
    SOM(" ");
    if (q.flags.bitmapLoaded == 0) {
        STEP_WARNING(q, 1);
        return;
    }
    // Answering no leaves marks, chart and screen as they were.
    if (!askYesNo(q, Msg::ClearEverything))
        return;
    q.digitizing.marks.clear();
    q.digitizing.bitmapFile.clear();
    REFAZ_TELA(q, 0);
    // With bitmapLoaded at 0, every step command here warns to go to step 1.
    q.flags.bitmapLoaded = 0;
    if (!isHosted(q.hostMode))
        SPLASH_SCREEN(q, false);
}

}  // namespace quelvo
