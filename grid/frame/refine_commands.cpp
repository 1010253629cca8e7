// "Recuperate grid", "Refine grid" and the coordinate viewer: the first
// finished grid put back, a line inserted halfway between each pair of
// neighbouring lines of one direction, and the coordinate files shown in the
// platform's text viewer.
#include "grid/core/refine.h"
#include "grid/frame/tramora.h"
#include "grid/resources/dialogs.h"
#include "platform/runtime.h"

namespace tramora {

namespace {

int language(const Tramora& t) { return t.portuguese() ? 1 : 2; }

void warn(Tramora& t, const std::string& text) {
    t.p.messageBox(text, attentionCaption(language(t)), plat::MsgType::Warning);
}

void warnNotWritten(Tramora& t, const std::string& path, const std::string& reason) {
    warn(t, t.portuguese() ? "Não foi possível gravar o arquivo \"" + path + "\": " + reason
                           : "The file \"" + path + "\" could not be written: " + reason);
}

// Dialog 115 until a direction is chosen; nothing when cancelled.
std::optional<RefineDirection> refineDialog(Tramora& t) {
    const RefineDialogTexts texts = refineDialogTexts(language(t));
    const GridData& g = t.grid();
    for (;;) {
        plat::Dialog dlg(dialogTemplate(kDialogRefinement));
        dlg.setCaption("Refinement");
        dlg.setEnabled(1050, false);
        for (int radio : {1050, 1000, 1001})
            dlg.setChecked(radio, false);
        dlg.setText(1033, texts.group1033);
        dlg.setText(1035, texts.text1035);
        dlg.setText(1034, texts.text1034);
        dlg.setText(1000, texts.radio1000);
        dlg.setText(1001, texts.radio1001);
        dlg.setText(2, texts.cancel2);
        dlg.setText(1, "&OK");
        dlg.setEnabled(1000, refinable(g.nEta));
        dlg.setEnabled(1001, refinable(g.nQsi));
        if (t.p.runDialog(dlg) != 1)
            return std::nullopt;
        // A disabled option cannot have been chosen.
        if (dlg.checked(1000) && refinable(g.nEta))
            return RefineDirection::Eta;
        if (dlg.checked(1001) && refinable(g.nQsi))
            return RefineDirection::Qsi;
        warn(t, refineMessageChooseOption(language(t)));
    }
}

}  // namespace

void SUBR4(Tramora& t) {
    auto& p = t.p;
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, false);
    if (restoreAsks(t.attraction) &&
        p.messageBox(restoreQuestion(language(t)), attentionCaption(language(t)), plat::MsgType::YesNo) !=
            plat::MsgYes) {
        setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
        return;
    }
    GridData& g = t.grid();
    const std::optional<CoordinateWriteError> error =
        restoreGrid(g, t.attraction, t.attractionMemory, t.programDir, language(t));
    if (error)
        warnNotWritten(t, error->path, error->reason);
    if (refineItemEnabled(g.nEta, g.nQsi))
        p.setMenuItemEnabled(kActionsMenu, kRefineItem, true);
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
    p.setMenuItemEnabled(kActionsMenu, kRecuperateItem, false);
    t.attraction.attractionOn = 0;
    t.attractionMemory.refreshIndexTexts = 0;
    t.attractionMemory.state = 0;
    t.requestCode = kRedraw;
}

void SUBR7(Tramora& t) {
    auto& p = t.p;
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    const std::optional<RefineDirection> direction = refineDialog(t);
    if (!direction) {
        setMenusEnabled(t, kFileMenu, kInformationMenu, true);
        return;
    }
    GridData& g = t.grid();
    const RefineOutcome outcome = refineGrid(g, t.attraction, t.attractionMemory, *direction, t.programDir);
    switch (outcome.result) {
    case RefineResult::CannotWrite:
        // Nothing has changed: the grid on the window is still the grid.
        warnNotWritten(t, outcome.path, outcome.reason);
        break;
    case RefineResult::UndefinedValues:
        warn(t, refineMessageUndefinedValues(language(t)));
        // The first finished grid is back, and so are the indices: the
        // picture is redrawn to match them.
        p.setMenuItemEnabled(kActionsMenu, kRefineItem, refineItemEnabled(g.nEta, g.nQsi));
        t.requestCode = kRedraw;
        break;
    case RefineResult::Refined:
        if (!refineItemEnabled(g.nEta, g.nQsi))
            p.setMenuItemEnabled(kActionsMenu, kRefineItem, false);
        drawWait(t);
        t.requestCode = kSweepBlock;
        break;
    }
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
}

void SUBR5(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    const ViewerDialogTexts texts = viewerDialogTexts(language(t));
    plat::Dialog dlg(dialogTemplate(kDialogCoordinates));
    dlg.setCaption("Coordinates");
    dlg.setChecked(t.showNodes ? 1001 : 1000, true);
    dlg.setText(1033, texts.group1033);
    dlg.setText(1000, texts.radio1000);
    dlg.setText(1001, texts.radio1001);
    dlg.setText(2, texts.cancel2);
    dlg.setText(1, "&OK");
    if (t.p.runDialog(dlg) == 1) {
        t.showNodes = dlg.checked(1001);
        // Each file in a window of its own, not waited for; the files that
        // cannot be shown are named in one message.
        const ViewerFiles files = viewerFiles(t.showNodes);
        std::string missing, unreadable;
        for (const char* name : {files.first, files.second}) {
            const std::string path = t.inProgramDir(name);
            if (!plat::fileExists(path))
                missing += "\n" + path;
            else if (!t.p.showTextFile(path))
                unreadable += "\n" + path;
        }
        std::string text;
        if (!missing.empty())
            text += t.text("Arquivo inexistente:", "File not found:") + missing;
        if (!unreadable.empty())
            text += (text.empty() ? "" : "\n\n") + std::string(t.text("Arquivo ilegível:", "File cannot be read:")) +
                    unreadable;
        if (!text.empty())
            warn(t, text);
    }
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
}

}  // namespace tramora
