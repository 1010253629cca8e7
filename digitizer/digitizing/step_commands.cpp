// The axes and points prompts, the step warnings, Undo and Clear.
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/start_screens.h"

namespace quelvo {

namespace {

constexpr std::string_view kFirstLinePt = "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...";
constexpr std::string_view kFirstLineEn = "Click on OK. If necessary make the \"Adjustment\" of the marked point. After...";

struct AxisPrompt {
    std::string_view firstPt, firstEn, pt, en;
};

const AxisPrompt kAxisPrompts[] = {
    {"Clique OK. Depois...", "Click on OK. After...",
     "Coloque o cursor sobre a marca de Xmin e clique o mouse!",
     "Put the cursor on the mark of Xmin and click the mouse!"},
    {kFirstLinePt, kFirstLineEn, "Coloque o cursor sobre a marca de Xmax e clique o mouse!",
     "Put the cursor on the mark of Xmax and click the mouse!"},
    {kFirstLinePt, kFirstLineEn, "Coloque o cursor sobre a marca de Ymin e clique o mouse!",
     "Put the cursor on the mark of Ymin and click the mouse!"},
    {kFirstLinePt, kFirstLineEn, "Coloque o cursor sobre a marca de Ymax e clique o mouse!",
     "Put the cursor on the mark of Ymax and click the mouse!"},
    {kFirstLinePt, kFirstLineEn, "Coloque o cursor no centro de cada ponto e clique o mouse!",
     "Put the cursor on the center of each point and click the mouse!"},
};

// Two lines with an empty line between them.
void showPrompt(Quelvo& q, const AxisPrompt& p) {
    showWarning(q, std::string(p.firstPt) + "\n\n" + std::string(p.pt),
                std::string(p.firstEn) + "\n\n" + std::string(p.en));
}

}  // namespace

void showWarning(Quelvo& q, std::string_view portuguese, std::string_view english) {
    const int language = q.settings.uiLanguage;
    if (language != 1 && language != 2)
        return;
    q.p.messageBox(std::string(language == 1 ? portuguese : english), language == 1 ? "Atenção" : "Attention",
                   plat::MsgType::Warning);
}

bool askYesNo(Quelvo& q, std::string_view portuguese, std::string_view english) {
    const int language = q.settings.uiLanguage;
    if (language != 1 && language != 2)
        return false;
    return q.p.messageBox(std::string(language == 1 ? portuguese : english),
                          language == 1 ? "Atenção" : "Attention", plat::MsgType::YesNo) == plat::MsgYes;
}

bool askKeepExisting(Quelvo& q, std::string_view portuguese, std::string_view english) {
    const int language = q.settings.uiLanguage;
    if (language != 1 && language != 2)
        return true;
    const bool pt = language == 1;
    return q.p.messageBox(std::string(pt ? portuguese : english),
                          pt ? "Atenção: Risco de perda de dados" : "Attention: Risk of data loss",
                          plat::MsgType::YesNo) == plat::MsgYes;
}

void STEP_WARNING(Quelvo& q, int step) {
    SOM(" ");
    switch (step) {
    case 1: showWarning(q, "Vá para o \"Passo 1: Bitmap\"!", "Go to the \"Step 1: Bitmap\"!"); break;
    case 2: showWarning(q, "Vá para o \"Passo 2: Eixos\"!", "Go to the \"Step 2: Axes\"!"); break;
    case 3: showWarning(q, "Vá para o \"Passo 3: Pontos\"!", "Go to the \"Step 3: Points\"!"); break;
    default: break;
    }
}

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
            showWarning(q, "Não há nada a ser desfeito!", "Nothing to be undone!");
        }
        return;
    }
    const int n = m.count;
    eraseMarkDot(q, n);
    m.emptyEntry(n);
    m.count = n - 1;
    if (m.count == kAxisMarks) {
        clearValueBox(q);
    } else if (m.count == kAxisMarks - 1) {
        clearAngleBox(q);
        clearScaleBox(q);
    }
    REDRAW_CHART(q, false);
    if (m.count > 0) {
        for (int k = 1; k <= m.count; ++k)
            drawMarkDot(q, k);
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
    if (!askYesNo(q, "Você tem certeza que deseja limpar tudo?", "Are you sure that you want to clear everything?"))
        return;
    q.digitizing.marks.clear();
    q.digitizing.bitmapFile.clear();
    REFAZ_TELA(q, 0);
    q.flags.bitmapLoaded = 0;
    if (!isHosted(q.hostMode))
        SPLASH_SCREEN(q, false);
}

}  // namespace quelvo
