// "Attract lines": which attraction elements act (dialog 107), their
// indices and factors (dialog 109), checked, remembered between calls, and
// one more sweep block with the attraction switched on.
#include "grid/core/attraction_dialogs.h"
#include "grid/frame/attraction.h"
#include "grid/frame/sweep_blocks.h"
#include "grid/resources/dialogs.h"

namespace tramora {

namespace {

void warn(Tramora& t, const std::string& text) {
    t.p.messageBox(text, t.attention(), plat::MsgType::Warning);
}

enum class ChoiceAnswer { Ok, Cancelled };

// The group boxes and the Cancel and OK buttons, which both dialogs have.
template <class Texts>
void setFrameTexts(plat::Dialog& dlg, const Texts& texts) {
    dlg.setText(ctl::attraction::kGeneralGroup, texts.group1033);
    dlg.setText(ctl::attraction::kQsiLinesGroup, texts.group1035);
    dlg.setText(ctl::attraction::kEtaLinesGroup, texts.group1034);
    dlg.setText(ctl::attraction::kQsiPointsGroup, texts.group1036);
    dlg.setText(ctl::attraction::kEtaPointsGroup, texts.group1037);
    dlg.setText(ctl::kCancel, texts.cancel2);
    dlg.setText(ctl::kOk, "&OK");
}

// Dialog 107 until it is left by OK with a choice, or cancelled (and the
// cancel confirmed when choices were stored).
ChoiceAnswer choiceDialog(Tramora& t) {
    AttractionMemory& m = t.smoothing.attractionMemory;
    const ChoiceDialogTexts texts = choiceDialogTexts(t.language());
    for (;;) {
        plat::Dialog dlg(dialogTemplate(kDialogAttractionChoice));
        dlg.setCaption("Attraction of lines");
        const auto& boxes = choiceBoxes();
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            dlg.setChecked(boxes[b].id, m.choices[b]);
            dlg.setText(boxes[b].id, text(boxes[b].label, t.language()));
        }
        setFrameTexts(dlg, texts);
        if (t.p.runDialog(dlg) != ctl::kOk) {
            if (!cancelChoicesAsks(m))
                return ChoiceAnswer::Cancelled;
            if (t.p.messageBox(cancelChoicesQuestion(t.language()), t.attention(),
                               plat::MsgType::YesNo) == plat::MsgYes)
                return ChoiceAnswer::Cancelled;
            continue;
        }
        std::array<bool, kChoiceBoxes> checks{};
        for (std::size_t b = 0; b < boxes.size(); ++b)
            checks[b] = dlg.checked(boxes[b].id);
        const AttractionFault fault = storeChoices(m, checks);
        if (fault == AttractionFault::None)
            return ChoiceAnswer::Ok;
        warn(t, attractionMessage(fault, t.language(), t.grid().nEta, t.grid().nQsi));
    }
}

enum class ParameterAnswer { Ok, Back, Cancelled };

// Dialog 109 until its entries pass the checks, or Back, or Cancel.
ParameterAnswer parameterDialog(Tramora& t) {
    AttractionMemory& m = t.smoothing.attractionMemory;
    const int nEta = t.grid().nEta, nQsi = t.grid().nQsi;
    const ParameterDialogTexts texts = parameterDialogTexts(t.language(), nEta, nQsi);
    const auto& fields = parameterFields();
    for (;;) {
        plat::Dialog dlg(dialogTemplate(kDialogAttractionParameters));
        dlg.setCaption("Attraction of lines: Parameters");
        setFrameTexts(dlg, texts);
        dlg.setText(ctl::attraction::kBack, texts.back1003);
        const std::array<FieldView, kParameterFields> views =
            prepareParameterFields(m, t.smoothing.attraction, nEta, nQsi);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            dlg.setEnabled(fields[f].id, views[f].enabled);
            dlg.setEnabled(parameterLabelId(fields[f].id), views[f].enabled);
            dlg.setText(fields[f].id, views[f].text);
        }
        const int answer = t.p.runDialog(dlg);
        if (answer != ctl::kOk && answer != ctl::attraction::kBack)
            return ParameterAnswer::Cancelled;
        std::array<std::string, kParameterFields> typed;
        for (std::size_t f = 0; f < fields.size(); ++f)
            typed[f] = dlg.text(fields[f].id);
        const bool back = answer == ctl::attraction::kBack;
        const AttractionFault fault = takeParameterTexts(m, t.smoothing.attraction, typed, back, nEta, nQsi);
        if (back)
            return ParameterAnswer::Back;
        if (fault == AttractionFault::None)
            return ParameterAnswer::Ok;
        warn(t, attractionMessage(fault, t.language(), nEta, nQsi));
    }
}

}  // namespace

// The attraction belongs to the program thread: its dialogs run there, then
// the sweep block they ask for.
void SUBR3(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, false);
    t.post(kSweepBlock, [](Tramora& t) {
        startAttractionCommand(t.smoothing.attractionMemory, t.smoothing.attraction, t.grid().nEta, t.grid().nQsi);
        for (;;) {
            if (choiceDialog(t) == ChoiceAnswer::Cancelled)
                break;
            const ParameterAnswer answer = parameterDialog(t);
            if (answer == ParameterAnswer::Back)
                continue;
            if (answer == ParameterAnswer::Cancelled)
                break;
            // The attraction is on; one sweep block with it. Actions and
            // Preferences stay grey until the block has ended.
            t.p.setMenuItemEnabled(kFileMenu, 0, true);
            drawWait(t);
            return int(kSweepBlock);
        }
        clearAttraction(t.smoothing.attractionMemory, t.smoothing.attraction);
        setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
        return int(kNoRequest);
    });
}

}  // namespace tramora
