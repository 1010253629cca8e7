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

enum class FileKindAnswer { Cancel, Activate, Ok };

// Template 101. `allPointsOffered`: the dialog comes back after "Activate",
// with the all-points radio enabled.
FileKindAnswer fileKindDialog(Tramora& t, bool allPointsOffered) {
    plat::Dialog dlg(dialogTemplate(kDialogFileKind));
    dlg.setCaption("Information");
    dlg.setText(1033, t.text(Msg::FileKindTitle));
    dlg.setText(1000, t.text(Msg::OnlyContourPoints));
    dlg.setText(1001, t.text(Msg::AllGridPoints));
    dlg.setText(1003, t.text(Msg::Activate));
    dlg.setText(1002, t.text(Msg::IncludeAxes));
    dlg.setText(1006, t.text(Msg::IntersectionsThroughCircles));
    dlg.setText(1007, t.text(Msg::NodesThroughCircles));
    dlg.setText(2, t.text(Msg::Cancel));
    dlg.setText(1, "&OK");
    dlg.setChecked(1000, true);
    dlg.setEnabled(1001, allPointsOffered);
    const int answer = t.p.runDialog(dlg);
    focusFrame(t);
    if (answer == 1003)
        return FileKindAnswer::Activate;
    if (answer != 1)
        return FileKindAnswer::Cancel;
    t.open.contourOnly = dlg.checked(1000);
    t.view.showAxes = dlg.checked(1002);
    t.prefs.circlesAtIntersections = dlg.checked(1006) ? 1 : 0;
    t.prefs.circlesAtNodes = dlg.checked(1007) ? 1 : 0;
    return FileKindAnswer::Ok;
}

// Template 102 in the form for the file kind read. False: Back (or the
// close box), the flow starts over.
bool interiorDialog(Tramora& t) {
    bool centreOffered = false;
    for (;;) {
        plat::Dialog dlg(dialogTemplate(kDialogInterior));
        dlg.setCaption("Information");
        dlg.setText(1033, t.text(Msg::InteriorTitle));
        dlg.setText(1000, t.text(Msg::InteriorByLinking));
        dlg.setText(1001, t.text(Msg::InteriorAtCentre));
        dlg.setText(1002, t.text(Msg::FirstIterationsSlowly));
        dlg.setText(1051, t.text(Msg::Activate));
        dlg.setText(2, t.text(Msg::InteriorBack));
        dlg.setText(1, "&OK");
        dlg.setChecked(1000, true);
        if (t.open.contourOnly) {
            dlg.setEnabled(1001, centreOffered);
            dlg.setEnabled(1051, true);
        } else {
            // Every node was read: nothing to choose about the interior.
            dlg.setEnabled(1000, false);
            dlg.setEnabled(1001, false);
            dlg.setEnabled(1051, false);
        }
        const int answer = t.p.runDialog(dlg);
        focusFrame(t);
        if (answer == 1051 && t.open.contourOnly) {
            t.open.linkBoundary = dlg.checked(1000);
            t.open.slowStart = dlg.checked(1002);
            centreOffered = true;
            continue;
        }
        if (answer != 1)
            return false;
        t.open.linkBoundary = dlg.checked(1000);
        t.open.slowStart = dlg.checked(1002);
        return true;
    }
}

// OPEN1 with the kind's title and folder; false when cancelled.
bool chooseDataFile(Tramora& t) {
    int status = 0;
    if (t.open.contourOnly)
        OPEN1(t, t.open.dataFileName, status,
              t.text(Msg::OpenContourOnlyTitle),
              t.inProgramDir("Contour Points"));
    else
        OPEN1(t, t.open.dataFileName, status,
              t.text(Msg::OpenAllPointsTitle), t.inProgramDir("Grid"));
    return status != 0;
}

}  // namespace

void showDataFileError(Tramora& t, DataFileError error) {
    t.p.messageBox(dataFileMessage(error, t.prefs.uiLanguage), t.attention(),
                   plat::MsgType::Warning);
    focusFrame(t);
}

std::optional<RequestEnd> OPEN_FROM_FILE_KIND(Tramora& t) {
    GridData& g = t.grid();
    if (t.open.contourOnly) {
        g.boundarySumX = g.boundarySumY = 0.0f;
        if (t.open.fromDigitizer != 1 && !chooseDataFile(t))
            return RequestEnd::Idle;
    } else if (!chooseDataFile(t)) {
        return RequestEnd::Idle;
    }

    const std::string path = trimRight(t.open.dataFileName);
    const DataFileError error = t.open.contourOnly ? readContourFile(path, g) : readAllPointsFile(path, g);
    if (error != DataFileError::None) {
        showDataFileError(t, error);
        return std::nullopt;
    }
    if (!interiorDialog(t))
        return std::nullopt;
    if (t.open.contourOnly)
        initialInterior(g, t.open.linkBoundary);
    if (!VIEW_SETUP(t))
        return RequestEnd::Idle;
    return t.requests.generationStart(t);
}

RequestEnd OPEN_DATA_SET(Tramora& t) {
    bool allPointsOffered = false;
    for (;;) {
        switch (fileKindDialog(t, allPointsOffered)) {
        case FileKindAnswer::Cancel:
            return RequestEnd::Idle;
        case FileKindAnswer::Activate:
            resetDataSet(t);
            allPointsOffered = true;
            continue;
        case FileKindAnswer::Ok:
            break;
        }
        if (const std::optional<RequestEnd> end = OPEN_FROM_FILE_KIND(t))
            return *end;
        resetDataSet(t);
        allPointsOffered = false;
    }
}

}  // namespace tramora
