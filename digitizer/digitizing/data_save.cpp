// Action 5, Save Data File: the Check dialog, every point recomputed, the
// xy Data dialog, then the data file (stand-alone) or the hand-off file
// `dt_temp` in the program folder, after which a hosted program ends.
#include <filesystem>
#include <fstream>

#include "digitizer/core/axis_checks.h"
#include "digitizer/core/data_export.h"
#include "digitizer/core/save_files.h"
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"
#include "digitizer/core/xy_data.h"
#include "digitizer/resources/dialog_texts.h"
#include "digitizer/resources/dialogs.h"
#include "platform/runtime.h"

namespace quelvo {

namespace {

constexpr const char* kWorkFile = "dt_temp";

// The hand-off file is looked for a few times before the export gives up.
constexpr int kHandOffTries = 5;
constexpr int kHandOffWaitMs = 100;

std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder of a path, "" for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// The working file of a stand-alone export lives in a private folder of its
// own, so that it depends neither on Results being writable nor on the
// user's folder, where it could meet a file of the same name. When no such
// folder can be made it goes beside the chosen file, whose folder the save
// must be able to write anyway. The folder goes with the object; one left by
// a killed run is removed at a later start.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& chosenFile)
        : folder_(own_.path().empty() ? folderOf(chosenFile) : own_.path()) {}

    std::string file(const std::string& name) const { return inFolder(folder_, name); }

private:
    ExportFolder own_;
    std::string folder_;
};

bool exportable(Quelvo& q) {
    const int count = q.digitizing.marks.count;
    if (q.flags.bitmapLoaded == 0) {
        STEP_WARNING(q, 1);
        return false;
    }
    if (count < kAxisMarks) {
        STEP_WARNING(q, 2);
        return false;
    }
    if (count == kAxisMarks) {
        STEP_WARNING(q, 3);
        return false;
    }
    return true;
}

float& limit(Calibration& c, int box) {
    switch (box) {
    case 0: return c.xMin;
    case 1: return c.xMax;
    case 2: return c.yMin;
    default: return c.yMax;
    }
}

// The Check dialog until its values pass or it is cancelled; the checked
// calibration, or nothing on Cancel.
std::optional<Calibration> checkLimits(Quelvo& q) {
    const int language = q.settings.uiLanguage;
    Calibration work = q.digitizing.calibration;
    bool readFailed[4] = {false, false, false, false};
    for (;;) {
        plat::Dialog dlg(dialogTemplate(kDialogCheck));
        dlg.setChecked(ctl::check::kXLog, work.xLog);
        dlg.setChecked(ctl::check::kYLog, work.yLog);
        setFixedTexts(dlg, kDialogCheck, language);
        for (int i = 0; i < 4; ++i)
            dlg.setText(ctl::check::kLimits[i], readFailed[i] ? std::string() : axisValueText(limit(work, i)));
        if (q.p.runDialog(dlg) != 1)
            return std::nullopt;
        bool allRead = true;
        for (int i = 0; i < 4; ++i) {
            const auto value = readAxisValue(dlg.text(ctl::check::kLimits[i], kCheckFieldWidth), kCheckFieldWidth);
            readFailed[i] = !value;
            allRead = allRead && value;
            if (value)
                limit(work, i) = *value;
        }
        work.xLog = dlg.checked(ctl::check::kXLog);
        work.yLog = dlg.checked(ctl::check::kYLog);
        const auto refusal = checkCalibration(allRead, work);
        if (!refusal)
            return work;
        showWarning(q, axisMessageText(*refusal, 1), axisMessageText(*refusal, 2));
    }
}

// The xy Data dialog, page by page; the choices on OK, nothing on Cancel.
std::optional<ExportOptions> runXyData(Quelvo& q) {
    auto& d = q.digitizing;
    auto& o = d.xyOptions;
    const int language = q.settings.uiLanguage == 1 ? 1 : 2;
    const bool hosted = isHosted(q.hostMode);
    if (!d.calibration.xLog)
        o.logX = false;
    if (!d.calibration.yLog)
        o.logY = false;
    const int count = d.marks.count;
    int page = 1;
    for (;;) {
        const XyDataPage pg = xyDataPage(count, page);
        plat::Dialog dlg(dialogTemplate(pg.dialogTemplate));
        dlg.setText(ctl::xy_data::kValues, xyDataValues(d.marks, pg.first, pg.last));
        const bool kept = d.xyOptionsKept == 1;
        dlg.setChecked(ctl::xy_data::kTab, kept && o.tab);
        dlg.setChecked(ctl::xy_data::kComma, kept && o.comma);
        dlg.setChecked(ctl::xy_data::kLogX, kept && o.logX);
        dlg.setChecked(ctl::xy_data::kLogY, kept && o.logY);
        dlg.setEnabled(ctl::xy_data::kLogX, d.calibration.xLog);
        dlg.setEnabled(ctl::xy_data::kLogY, d.calibration.yLog);
        setFixedTexts(dlg, pg.dialogTemplate, language);
        if (hosted)
            dlg.setText(ctl::kOk, "&OK");
        dlg.setText(ctl::kGroup, xyDataCountLine(count, pg.first, pg.last, language));
        dlg.setEnabled(ctl::xy_data::kTab, !hosted);
        dlg.setEnabled(ctl::xy_data::kComma, !hosted);
        if (pg.dialogTemplate == kPagedTemplate) {
            dlg.setEnabled(ctl::xy_data::kPreviousPage, pg.previousEnabled);
            dlg.setEnabled(ctl::xy_data::kNextPage, pg.nextEnabled);
        }
        const int result = q.p.runDialog(dlg);
        if (result != 1 && result != ctl::xy_data::kNextPage && result != ctl::xy_data::kPreviousPage) {
            d.xyOptionsKept = 0;
            return std::nullopt;
        }
        // A host takes plain numbers: no tab, no comma.
        o.tab = !hosted && dlg.checked(ctl::xy_data::kTab);
        o.comma = !hosted && dlg.checked(ctl::xy_data::kComma);
        o.logX = d.calibration.xLog && dlg.checked(ctl::xy_data::kLogX);
        o.logY = d.calibration.yLog && dlg.checked(ctl::xy_data::kLogY);
        d.xyOptionsKept = 1;
        if (result == 1)
            return o;
        if (result == ctl::xy_data::kNextPage && pg.nextEnabled)
            ++page;
        else if (result == ctl::xy_data::kPreviousPage && pg.previousEnabled)
            --page;
    }
}

bool saveOrReport(Quelvo& q, const std::string& path, const std::string& content) {
    const std::string reason = writeWholeFile(path, content);
    if (reason.empty())
        return true;
    showWarning(q, saveFailureText(path, reason, 1), saveFailureText(path, reason, 2));
    return false;
}

// A value that no file may hold (NaN, an infinity) stops the export before
// anything is written, with a box that names the point.
bool refusedAsNonFinite(Quelvo& q, const ExportOptions& options) {
    const std::optional<NonFiniteValue> bad = firstNonFiniteValue(q.digitizing.marks, options);
    if (!bad)
        return false;
    showWarning(q, nonFiniteValueText(*bad, 1), nonFiniteValueText(*bad, 2));
    return true;
}

// The hosted ending: the hand-off file is there for the host, the program
// ends with code 0. When the file cannot be found again the marks stay and
// the user is told.
void handOff(Quelvo& q, const std::string& workFile) {
    for (int attempt = 0; attempt < kHandOffTries; ++attempt) {
        if (std::ifstream(workFile, std::ios::binary).is_open()) {
            q.p.setExitMode(plat::ExitMode::Quiet);
            q.p.exitProgram(0);
        }
        q.p.sleepMs(kHandOffWaitMs);
    }
    const std::string reason = "it cannot be opened";
    showWarning(q, saveFailureText(workFile, "não pode ser aberto", 1), saveFailureText(workFile, reason, 2));
}

}  // namespace

std::optional<std::string> SAVE1(Quelvo& q) {
    const std::string results = q.inProgramDir("Results");
    plat::FileDialogSpec spec;
    spec.initialDir = results;
    spec.fileName = "Untitled";
    spec.filters = {{"Text Files", "*.txt"}, {"All Files", "*.*"}};
    spec.defaultExt = "txt";
    for (;;) {
        const std::optional<std::string> chosen = q.p.saveFileDialog(spec);
        if (!chosen || chosen->empty())
            return std::nullopt;
        spec.fileName = *chosen;
        const NameProbe probe = probeNewFile(*chosen);
        if (probe.kind == NameProbe::Free)
            return chosen;
        if (probe.kind == NameProbe::Failed) {
            showWarning(q, saveFailureText(*chosen, probe.reason, 1), saveFailureText(*chosen, probe.reason, 2));
            continue;
        }
        if (!askKeepExisting(q, Msg::FileExists))
            return chosen;
    }
}

void PP1_DLG_1(Quelvo& q, const std::string& name) {
    if (!exportable(q))
        return;
    auto& d = q.digitizing;
    auto& m = d.marks;
    const bool hosted = isHosted(q.hostMode);
    // The host looks for the file in the program folder; stand-alone it is
    // only a working file.
    std::optional<WorkingFolder> working;
    if (!hosted)
        working.emplace(name);
    const std::string workFile = hosted ? q.inProgramDir(kWorkFile) : working->file(kWorkFile);

    const std::optional<Calibration> checked = checkLimits(q);
    if (!checked)
        return;
    d.calibration = *checked;
    drawScaleBox(q);

    convertAllPoints(m, d.calibration);
    drawValueBox(q, m.count);
    if (refusedAsNonFinite(q, {}))
        return;
    if (!saveOrReport(q, workFile, dtTempFirstForm(m)))
        return;

    const std::optional<ExportOptions> options = runXyData(q);
    if (!options) {
        plat::deleteFile(workFile);
        return;
    }
    if (refusedAsNonFinite(q, *options)) {
        plat::deleteFile(workFile);
        return;
    }
    if (options->logX || options->logY) {
        applyLogOptions(m, options->logX, options->logY);
        if (!saveOrReport(q, workFile, dtTempFirstForm(m)))
            return;
    }
    // The log options are in the table now: only the tab and comma remain.
    const std::string lines = dtTempFinalForm(m, {options->tab, options->comma, false, false});
    if (!saveOrReport(q, workFile, lines))
        return;

    if (hosted) {
        handOff(q, workFile);
        return;
    }
    const bool saved = saveOrReport(q, name, dataFileHeader(options->tab) + "\n" + lines);
    plat::deleteFile(workFile);
    if (!saved)
        return;
    // The user is sent to the folder the file went to: "Results" as the
    // program's own folder is named, any other by its path.
    const std::string results = q.inProgramDir("Results");
    const std::string folder = folderOf(name).empty() ? plat::currentDir() : folderOf(name);
    const bool inResults = std::filesystem::path(folder).lexically_normal() ==
                           std::filesystem::path(results).lexically_normal();
    const std::string shown = inResults ? std::string("Results") : folder;
    showWarning(q, resultsFolderText(shown, 1), resultsFolderText(shown, 2));
    q.p.openDocument(inResults ? results : folder);
}

void PP1_DLG(Quelvo& q) {
    if (!exportable(q))
        return;
    if (isHosted(q.hostMode)) {
        PP1_DLG_1(q, std::string());
        return;
    }
    const std::optional<std::string> name = SAVE1(q);
    if (name)
        PP1_DLG_1(q, *name);
}

}  // namespace quelvo
