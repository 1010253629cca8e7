// Request 6: a new grid from a boundary digitized in Quelvo. The counts are
// asked for, Quelvo is started in its hosted mode for this program and
// waited for while the window stays served, the language is read again, the
// points it left in dt_temp are confirmed against the counts, saved as a
// contour file, and the open flow goes on with that file.
#include "common/settings_file.h"
#include "grid/core/contour_handoff.h"
#include "grid/frame/digitize_contour.h"
#include "grid/frame/data_set.h"
#include "grid/frame/file_dialogs.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"
#include "grid/frame/open_flow.h"
#include "grid/resources/dialogs.h"
#include "platform/runtime.h"

namespace tramora {

namespace {

constexpr std::size_t kCountTextLength = 60;
constexpr const char* kDigitizerName = "Quelvo";

void warn(Tramora& t, const std::string& text) {
    t.p.messageBox(text, t.attention(), plat::MsgType::Warning);
    focusFrame(t);
}

// Back to the poll with nothing changed but the idle menus.
RequestEnd endQuietly(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
    return RequestEnd::BackToPoll;
}

// The typed counts of the Dimension dialog, kept across its showings.
struct TypedTexts {
    std::string eta = std::string(kCountTextLength, ' ');
    std::string qsi = std::string(kCountTextLength, ' ');
};

// Template 112 in its counts or confirmation form. True for OK; the edits'
// texts are then in `typed`.
bool dimensionDialog(Tramora& t, TypedTexts& typed, bool confirmation) {
    const CountsDialogTexts texts = countsDialogTexts(confirmation, t.language());
    plat::Dialog dlg(dialogTemplate(kDialogDimension));
    dlg.setCaption(texts.caption);
    dlg.setText(ctl::dimension::kTitle, texts.title1033);
    dlg.setText(ctl::dimension::kGroup, texts.group1035);
    dlg.setText(ctl::dimension::kEtaLabel, texts.label1034);
    dlg.setText(ctl::dimension::kEta, trimBlanks(typed.eta));
    dlg.setText(ctl::dimension::kQsiLabel, texts.label1036);
    dlg.setText(ctl::dimension::kQsi, trimBlanks(typed.qsi));
    dlg.setText(ctl::kCancel, texts.cancel2);
    dlg.setText(ctl::kOk, texts.ok1);
    const int answer = t.p.runDialog(dlg);
    focusFrame(t);
    if (answer != ctl::kOk)
        return false;
    typed.eta = dlg.text(ctl::dimension::kEta, kCountTextLength);
    typed.qsi = dlg.text(ctl::dimension::kQsi, kCountTextLength);
    return true;
}

// The language may have been switched in the digitizer: read it again and,
// when it changed, relabel the menus and the About text, and redraw the
// welcome screen if it is up.
void rereadLanguage(Tramora& t) {
    const int previous = t.prefs.uiLanguage;
    t.prefs.uiLanguage = fmtio::readSettingInt(t.inProgramDir("idioma")).value_or(2);
    if (t.prefs.uiLanguage == previous)
        return;
    renameMenus(t);
    t.p.renameMenuItem(kActionsMenu, kCoordinatesItem, t.text(Msg::CoordinatesItem));
    t.p.renameMenuItem(kActionsMenu, kEnhanceItem, t.text(Msg::EnhanceItem));
    applyLanguage(t);
    if (t.welcomeShown == 1) {
        showWelcomeAgain(t);
        // The welcome screen set the idle states; the request goes on.
        setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    }
}

// The save dialog for the contour file and the file written. False when
// the user cancelled; a file that cannot be written is named and the save
// dialog comes again, so the points are not lost.
bool saveContourFile(Tramora& t, const HandOffPoints& points) {
    const GridData& g = t.grid();
    for (;;) {
        int status = 0;
        SAVE1(t, t.open.dataFileName, status, contourSaveTitle(t.language()),
              t.folders.programDir.substr(0, std::size_t(t.folders.programDirLength)) + "/" + kContourFolder);
        if (status == 0)
            return false;
        const std::string path = trimRight(t.open.dataFileName);
        const std::string reason = writeContourFile(path, g.nEta, g.nQsi, points, t.language());
        if (reason.empty())
            return true;
        warn(t, notWrittenText(t, path, reason));
    }
}

}  // namespace

std::string digitizerPath(const Tramora& t) {
    const std::string inFolder = t.inProgramDir(kDigitizerName);
    if (plat::fileExists(inFolder))
        return inFolder;
    if (!t.folders.executableDir.empty()) {
        const std::string beside = t.folders.executableDir + "/" + kDigitizerName;
        if (plat::fileExists(beside))
            return beside;
    }
    return "";
}

RequestEnd CONTOUR_HANDOFF(Tramora& t) {
    GridData& g = t.grid();
    const std::string handOff = t.inProgramDir(kHandOffFile);
    // An answer left by an earlier run must never be taken for this one.
    plat::deleteFile(handOff);

    TypedTexts typed;
    for (;;) {
        if (!dimensionDialog(t, typed, false))
            return endQuietly(t);
        const TypedCounts counts = checkTypedCounts(typed.eta, typed.qsi);
        if (counts.fault == HandOffFault::None) {
            g.nEta = counts.nEta;
            g.nQsi = counts.nQsi;
            break;
        }
        warn(t, handOffMessage(counts.fault, t.language()));
    }

    // Started by its path with an argument list. The digitizer takes the
    // folder current when it starts for its program folder, so this one
    // must be current then: both programs share idioma, dt_temp and TB.
    // Every file of this program is named by its full path, so this is the
    // only place where the current folder matters. A digitizer that is
    // missing or cannot start leaves no dt_temp, which ends the request below.
    plat::setCurrentDir(t.folders.programDir);
    const std::string digitizer = digitizerPath(t);
    if (!digitizer.empty())
        t.p.startAndWait(digitizer, {"--host=tramora"});

    rereadLanguage(t);

    const std::optional<HandOffPoints> points = readHandOffFile(handOff);
    if (!points)
        return endQuietly(t);

    for (;;) {
        if (!dimensionDialog(t, typed, true))
            return endQuietly(t);
        const TypedCounts counts = confirmTypedCounts(typed.eta, typed.qsi, *points);
        if (counts.fault == HandOffFault::None) {
            g.nEta = counts.nEta;
            g.nQsi = counts.nQsi;
            break;
        }
        warn(t, handOffMessage(counts.fault, t.language()));
    }

    if (!saveContourFile(t, *points))
        return endQuietly(t);

    t.p.setMenuItemEnabled(kInformationMenu, 0, true);
    t.open.contourOnly = true;
    // A new data set, the grids zeroed; its first finish is kept for
    // "Recuperate grid".
    resetDataSet(t);
    t.open.fromDigitizer = 1;
    if (const std::optional<RequestEnd> end = OPEN_FROM_FILE_KIND(t))
        return *end;
    // Back from the interior dialog (or a file that did not read): the flow
    // of File, Open from its first dialog.
    resetDataSet(t);
    return OPEN_DATA_SET(t);
}

}  // namespace tramora
