// Request 1 after its entry: the file-kind dialog, the chosen file read as a
// contour or as every node, the interior dialog, the initial interior, the
// view set-up and the generation. Every bad file, Back and Activate starts
// the flow over from zeroed grids; the program never ends on a data file.
#include "grid/frame/data_set.h"
#include "grid/frame/desenha.h"
#include "grid/frame/file_dialogs.h"
#include "grid/frame/open_flow.h"
#include "grid/resources/dialogs.h"
#include "platform/runtime.h"

namespace tramora {

namespace {

// Cancel stands for any answer other than OK or Activate, so closing the dialog also counts as
// Cancel.
enum class FileKindAnswer { Cancel, Activate, Ok };

// Template 101. `allPointsOffered`: the dialog comes back after "Activate",
// with the all-points radio enabled.
FileKindAnswer fileKindDialog(Tramora& t, bool allPointsOffered) {
    plat::Dialog dlg(dialogTemplate(kDialogFileKind));
    dlg.setCaption("Information");
    dlg.setText(ctl::file_kind::kGroup, t.text(Msg::FileKindTitle));
    dlg.setText(ctl::file_kind::kContourOnly, t.text(Msg::OnlyContourPoints));
    dlg.setText(ctl::file_kind::kAllPoints, t.text(Msg::AllGridPoints));
    dlg.setText(ctl::file_kind::kActivate, t.text(Msg::Activate));
    dlg.setText(ctl::file_kind::kAxes, t.text(Msg::IncludeAxes));
    dlg.setText(ctl::file_kind::kCirclesAtIntersections, t.text(Msg::IntersectionsThroughCircles));
    dlg.setText(ctl::file_kind::kCirclesAtNodes, t.text(Msg::NodesThroughCircles));
    dlg.setText(ctl::kCancel, t.text(Msg::Cancel));
    dlg.setText(ctl::kOk, "&OK");
    // Contour-only is checked at every showing, so while the all-points radio is disabled, OK
    // always chooses the contour kind.
    dlg.setChecked(ctl::file_kind::kContourOnly, true);
    dlg.setEnabled(ctl::file_kind::kAllPoints, allPointsOffered);
    const int answer = t.p.runDialog(dlg);
    focusFrame(t);
    // Activate is tested before OK and returns without reading a check box, so the contour, axes
    // and circle choices are stored only on OK.
    if (answer == ctl::file_kind::kActivate)
        return FileKindAnswer::Activate;
    if (answer != ctl::kOk)
        return FileKindAnswer::Cancel;
    t.open.contourOnly = dlg.checked(ctl::file_kind::kContourOnly);
    t.view.showAxes = dlg.checked(ctl::file_kind::kAxes);
    // The circle preferences are kept as 1 or 0 rather than as bools.
    t.prefs.circlesAtIntersections = dlg.checked(ctl::file_kind::kCirclesAtIntersections) ? 1 : 0;
    t.prefs.circlesAtNodes = dlg.checked(ctl::file_kind::kCirclesAtNodes) ? 1 : 0;
    return FileKindAnswer::Ok;
}

// Template 102 in the form for the file kind read. False: Back (or the
// close box), the flow starts over.
bool interiorDialog(Tramora& t) {
    // Starts false at each call, so the centre option is offered only after Activate has been
    // pressed in this same call.
    bool centreOffered = false;
    for (;;) {
        plat::Dialog dlg(dialogTemplate(kDialogInterior));
        dlg.setCaption("Information");
        dlg.setText(ctl::interior::kGroup, t.text(Msg::InteriorTitle));
        dlg.setText(ctl::interior::kByLinking, t.text(Msg::InteriorByLinking));
        dlg.setText(ctl::interior::kAtCentre, t.text(Msg::InteriorAtCentre));
        dlg.setText(ctl::interior::kSlowStart, t.text(Msg::FirstIterationsSlowly));
        dlg.setText(ctl::interior::kActivate, t.text(Msg::Activate));
        dlg.setText(ctl::interior::kBack, t.text(Msg::InteriorBack));
        dlg.setText(ctl::kOk, "&OK");
        // By-linking is checked again at every showing, so a choice made before Activate is not
        // shown again, though it stays stored in `t.open`.
        dlg.setChecked(ctl::interior::kByLinking, true);
        if (t.open.contourOnly) {
            dlg.setEnabled(ctl::interior::kAtCentre, centreOffered);
            dlg.setEnabled(ctl::interior::kActivate, true);
        } else {
            // Every node was read: nothing to choose about the interior.
            dlg.setEnabled(ctl::interior::kByLinking, false);
            dlg.setEnabled(ctl::interior::kAtCentre, false);
            dlg.setEnabled(ctl::interior::kActivate, false);
        }
        const int answer = t.p.runDialog(dlg);
        focusFrame(t);
        // Activate counts only for a contour file; with every node read it is disabled, and any
        // other answer falls through to the OK test.
        if (answer == ctl::interior::kActivate && t.open.contourOnly) {
            t.open.linkBoundary = dlg.checked(ctl::interior::kByLinking);
            t.open.slowStart = dlg.checked(ctl::interior::kSlowStart);
            centreOffered = true;
            continue;
        }
        // Back, the close box or any other answer except OK gives false.
        if (answer != ctl::kOk)
            return false;
        t.open.linkBoundary = dlg.checked(ctl::interior::kByLinking);
        t.open.slowStart = dlg.checked(ctl::interior::kSlowStart);
        return true;
    }
}

// OPEN1 with the kind's title and folder; false when cancelled.
bool chooseDataFile(Tramora& t) {
    int status = 0;
    if (t.open.contourOnly)
        OPEN1(t, t.open.dataFileName, status, t.text(Msg::OpenContourOnlyTitle), t.inProgramDir("Contour Points"));
    else
        OPEN1(t, t.open.dataFileName, status, t.text(Msg::OpenAllPointsTitle), t.inProgramDir("Grid"));
    // OPEN1 leaves `status` at 0 when the user cancels and sets it to -1 when a file was accepted.
    return status != 0;
}

}  // namespace

void showDataFileError(Tramora& t, DataFileError error) {
    t.p.messageBox(dataFileMessage(error, t.language()), t.attention(), plat::MsgType::Warning);
    focusFrame(t);
}

std::optional<RequestEnd> OPEN_FROM_FILE_KIND(Tramora& t) {
    GridData& g = t.grid();
    if (t.open.contourOnly) {
        // The boundary sums are zeroed before a contour read; an all-points read leaves them as
        // they are.
        g.boundarySumX = g.boundarySumY = 0.0f;
        // With `fromDigitizer` at 1 the name already in `dataFileName` is used without a dialog.
        if (t.open.fromDigitizer != 1 && !chooseDataFile(t))
            return RequestEnd::Idle;
    } else if (!chooseDataFile(t)) {
        return RequestEnd::Idle;
    }

    // Chosen names are blank-padded to the name length, so the padding is trimmed before the file
    // is opened.
    const std::string path = trimRight(t.open.dataFileName);
    const DataFileError error = t.open.contourOnly ? readContourFile(path, g) : readAllPointsFile(path, g);
    if (error != DataFileError::None) {
        showDataFileError(t, error);
        // Nothing returned makes OPEN_DATA_SET zero the grids and show the file-kind dialog again.
        return std::nullopt;
    }
    if (!interiorDialog(t))
        return std::nullopt;
    // Only a contour file needs an interior built; an all-points file already holds every node.
    if (t.open.contourOnly)
        initialInterior(g, t.open.linkBoundary);
    // VIEW_SETUP gives false when the Initial Grid dialog was cancelled, after it has shown the
    // welcome screen again.
    if (!VIEW_SETUP(t))
        return RequestEnd::Idle;
    return t.requests.generationStart(t);
}

RequestEnd OPEN_DATA_SET(Tramora& t) {
    // The all-points radio is enabled only right after Activate; after a start-over it is disabled
    // again.
    bool allPointsOffered = false;
    for (;;) {
        switch (fileKindDialog(t, allPointsOffered)) {
        case FileKindAnswer::Cancel:
            return RequestEnd::Idle;
        case FileKindAnswer::Activate:
            // Activate zeroes the data set before the dialog comes back with all points enabled.
            resetDataSet(t);
            allPointsOffered = true;
            continue;
        case FileKindAnswer::Ok:
            break;
        }
        if (const std::optional<RequestEnd> end = OPEN_FROM_FILE_KIND(t))
            return *end;
        // The grids are zeroed on every start-over, so a half-read file leaves nothing behind.
        resetDataSet(t);
        allPointsOffered = false;
    }
}

}  // namespace tramora
