// "Recuperate grid", "Refine grid" and the coordinate viewer: the first
// finished grid put back, a line inserted halfway between each pair of
// neighbouring lines of one direction, and the coordinate files shown in the
// platform's text viewer.
#include "grid/core/refine.h"
#include "grid/frame/refine_commands.h"
#include "grid/frame/file_dialogs.h"
#include "grid/frame/sweep_blocks.h"
#include "grid/resources/dialogs.h"
#include "platform/runtime.h"

namespace tramora {

namespace {

void warn(Tramora& t, const std::string& text) {
    t.p.messageBox(text, t.attention(), plat::MsgType::Warning);
}

void warnNotWritten(Tramora& t, const std::string& path, const std::string& reason) {
    warn(t, notWrittenText(t, path, reason));
}

// Dialog 115 until a direction is chosen; nothing when cancelled.
std::optional<RefineDirection> refineDialog(Tramora& t) {
    const RefineDialogTexts texts = refineDialogTexts(t.language());
    const GridData& g = t.grid();
    for (;;) {
        plat::Dialog dlg(dialogTemplate(kDialogRefinement));
        dlg.setCaption("Refinement");
        dlg.setEnabled(ctl::refinement::kNone, false);
        for (int radio : {ctl::refinement::kNone, ctl::refinement::kEta, ctl::refinement::kQsi})
            dlg.setChecked(radio, false);
        dlg.setText(ctl::refinement::kGroup, texts.group1033);
        dlg.setText(ctl::refinement::kNote, texts.text1035);
        dlg.setText(ctl::refinement::kMaxima, texts.text1034);
        dlg.setText(ctl::refinement::kEta, texts.radio1000);
        dlg.setText(ctl::refinement::kQsi, texts.radio1001);
        dlg.setText(ctl::kCancel, texts.cancel2);
        dlg.setText(ctl::kOk, "&OK");
        dlg.setEnabled(ctl::refinement::kEta, refinable(g.nEta));
        dlg.setEnabled(ctl::refinement::kQsi, refinable(g.nQsi));
        if (t.p.runDialog(dlg) != ctl::kOk)
            return std::nullopt;
        // A disabled option cannot have been chosen.
        if (dlg.checked(ctl::refinement::kEta) && refinable(g.nEta))
            return RefineDirection::Eta;
        if (dlg.checked(ctl::refinement::kQsi) && refinable(g.nQsi))
            return RefineDirection::Qsi;
        warn(t, refineMessageChooseOption(t.language()));
    }
}

}  // namespace

namespace {

// Restore on the program thread: the question, then the first finished
// grid with its files; returns the request that follows.
int restore(Tramora& t) {
    auto& p = t.p;
    if (restoreAsks(t.smoothing.attraction) &&
        p.messageBox(restoreQuestion(t.language()), t.attention(), plat::MsgType::YesNo) !=
            plat::MsgYes) {
        setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
        return kNoRequest;
    }
    GridData& g = t.grid();
    const std::optional<CoordinateWriteError> error =
        restoreGrid(g, t.smoothing.attraction, t.smoothing.attractionMemory, t.folders.programDir, t.language());
    if (error)
        warnNotWritten(t, error->path, error->reason);
    if (refineItemEnabled(g.nEta, g.nQsi))
        p.setMenuItemEnabled(kActionsMenu, kRefineItem, true);
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
    p.setMenuItemEnabled(kActionsMenu, kRecuperateItem, false);
    t.smoothing.attraction.attractionOn = 0;
    t.smoothing.attractionMemory.refreshIndexTexts = 0;
    t.smoothing.attractionMemory.state = 0;
    return kRedraw;
}

// Refine on the program thread: the dialog, the refined grid, then the
// sweep block it asks for (performed before any request posted meanwhile).
int refine(Tramora& t) {
    auto& p = t.p;
    const std::optional<RefineDirection> direction = refineDialog(t);
    if (!direction) {
        setMenusEnabled(t, kFileMenu, kInformationMenu, true);
        return kNoRequest;
    }
    GridData& g = t.grid();
    const RefineOutcome outcome =
        refineGrid(g, t.smoothing.attraction, t.smoothing.attractionMemory, *direction, t.folders.programDir);
    int next = kNoRequest;
    switch (outcome.result) {
    case RefineResult::CannotWrite:
        // Nothing has changed: the grid on the window is still the grid.
        warnNotWritten(t, outcome.path, outcome.reason);
        break;
    case RefineResult::UndefinedValues:
        warn(t, refineMessageUndefinedValues(t.language()));
        // The first finished grid is back, and so are the indices: the
        // picture is redrawn to match them.
        p.setMenuItemEnabled(kActionsMenu, kRefineItem, refineItemEnabled(g.nEta, g.nQsi));
        next = kRedraw;
        break;
    case RefineResult::Refined:
        if (!refineItemEnabled(g.nEta, g.nQsi))
            p.setMenuItemEnabled(kActionsMenu, kRefineItem, false);
        drawWait(t);
        next = kSweepBlock;
        break;
    }
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
    return next;
}

}  // namespace

// The grid and the attraction belong to the program thread: both commands
// grey their menus and hand the work over.
void SUBR4(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, false);
    t.post(kRedraw, restore);
}

void SUBR7(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    t.post(kSweepBlock, refine);
}

void SUBR5(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    const ViewerDialogTexts texts = viewerDialogTexts(t.language());
    plat::Dialog dlg(dialogTemplate(kDialogCoordinates));
    dlg.setCaption("Coordinates");
    dlg.setChecked(t.showNodes ? ctl::coordinates::kNodes : ctl::coordinates::kIntersections, true);
    dlg.setText(ctl::coordinates::kGroup, texts.group1033);
    dlg.setText(ctl::coordinates::kIntersections, texts.radio1000);
    dlg.setText(ctl::coordinates::kNodes, texts.radio1001);
    dlg.setText(ctl::kCancel, texts.cancel2);
    dlg.setText(ctl::kOk, "&OK");
    if (t.p.runDialog(dlg) == ctl::kOk) {
        t.showNodes = dlg.checked(ctl::coordinates::kNodes);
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
            text += t.text(Msg::FileNotFound) + missing;
        if (!unreadable.empty())
            text += (text.empty() ? "" : "\n\n") + std::string(t.text(Msg::FileCannotBeRead)) + unreadable;
        if (!text.empty())
            warn(t, text);
    }
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
}

}  // namespace tramora
