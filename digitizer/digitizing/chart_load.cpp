// Action 1: loading a chart bitmap as a new project or reopening a saved
// project, and the window rebuild that every new chart starts with.
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "digitizer/core/project_file.h"
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"
#include "digitizer/resources/dialog_texts.h"
#include "digitizer/resources/dialogs.h"
#include "platform/bitmap_file.h"
#include "common/file_kind.h"
#include "common/settings_file.h"
#include "common/text.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/start_screens.h"
#include "digitizer/frame/startup.h"
#include "digitizer/frame/toolbar.h"

namespace quelvo {

namespace {

constexpr const char* kPathFile = "path";

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/");
}

// Dialog 114: true for a new project, nothing when cancelled.
std::optional<bool> askProjectKind(Quelvo& q) {
    const int language = q.settings.uiLanguage;
    plat::Dialog dlg(dialogTemplate(kDialogBitmap));
    setFixedTexts(dlg, kDialogBitmap, language);
    const int result = q.p.runDialog(dlg);
    const bool newProject = dlg.checked(ctl::bitmap::kNewProject);
    q.p.raiseFrame();
    if (result == ctl::kCancel)
        return std::nullopt;
    return newProject;
}

void rememberFolder(Quelvo& q, const std::string& chosen) {
    const auto slash = chosen.find_last_of('/');
    if (slash == std::string::npos)
        return;
    // A folder that cannot be remembered only costs the next dialog its
    // starting place.
    writeSettingsFile(q, kPathFile, chosen.substr(0, slash + 1));
}

// Paints over what REFAZ_TELA drew for the previous chart's marks.
void coverPreviousChart(Quelvo& q) {
    auto& s = q.p.surface();
    const int ox = q.settings.originX;
    s.setColorRgb(kWorkAreaColor);
    s.rectangle(true, 0, 55, 2000, 1500);
    s.setColorRgb(q.toolbar.bandColor);
    s.rectangle(true, 0, 31, 2000, 53);
    s.setColorRgb(0x000000);
    s.moveTo(0, 54);
    s.lineTo(2000, 54);
    s.setColorRgb(kFaceColor);
    s.rectangle(true, ox + 2, 5, ox + 155, 25);
    s.rectangle(true, ox + 595, 5, ox + 751, 25);
    q.digitizing.scaleBoxShown = 0;
}

void startNewProject(Quelvo& q) {
    auto& d = q.digitizing;
    d.marks.clear();
    q.flags.bitmapLoaded = 1;
    d.xyOptionsKept = 0;
    d.lastClickTime = 0.0f;
    d.projectSaved = 0;
    SOM(" ");
    showTwoLines(q, Msg::ClickOk, Msg::PutOnXmin);
}

void openProject(Quelvo& q) {
    auto& d = q.digitizing;
    auto& m = d.marks;
    m.emptyEntries();
    const std::string dataName = projectDataName(d.bitmapFile);
    // As the project's own file is opened, a missing one is created empty;
    // a link in its place, even a dangling one, is never followed to create.
    fmtio::createSettingIfMissing(dataName);
    // A pipe, a device or a folder in its place is not opened: a pipe would
    // wait for a writer.
    std::ifstream in;
    if (fmtio::fileKind(dataName) == fmtio::FileKind::Plain)
        in.open(dataName, std::ios::binary);
    if (!in.is_open() || !readProject(in, m, d.calibration)) {
        showWarning(q, Msg::ProjectOpeningFailed);
        return;
    }
    for (int k = 1; k <= m.count; ++k)
        drawMarkDot(q, k);
    drawScaleBox(q, kProjectScaleTextX);
    // A project that holds only the axes shows its Ymax mark and no value.
    drawPixelBox(q, m.count);
    const ChartConversion cv = prepareConversion(m, d.calibration);
    drawAngleBox(q, cv.geometry);
    for (int k = kFirstPointMark; k <= m.count; ++k) {
        const ChartValue v = PIXEL_TO_CHART(cv, m.x[k], m.y[k]);
        m.pointX[k] = v.x;
        m.pointY[k] = v.y;
    }
    if (m.count > kAxisMarks)
        drawValueBox(q, m.count);
    SOM(" ");
    showWarning(q, Msg::ClickRemainingPoints);
    q.flags.bitmapLoaded = 1;
    d.xyOptionsKept = 0;
    d.lastClickTime = -10.0f;
    d.projectSaved = 1;
}

}  // namespace

std::string lastBitmapFolder(Quelvo& q) {
    const std::string name = q.inProgramDir(kPathFile);
    if (const int error = fmtio::createSettingIfMissing(name); error != 0)
        reportSettingsFileError(q, kPathFile, error, SettingsFileFailure::NotCreated);
    const std::string head = fmtio::readSettingHead(name).value_or("");
    std::string folder = head.substr(0, std::min(head.find('\n'), fmtio::kSettingBytes));
    if (!folder.empty() && folder.back() == '\r')
        folder.pop_back();
    folder = fmtio::trimRight(folder);
    return folder.empty() ? homeFolder() : folder;
}

void REFAZ_TELA(Quelvo& q, int named) {
    auto& d = q.digitizing;
    plat::WindowConfig cfg;
    // The work area needs 1200 x 910; on a screen wide enough to centre the
    // 800 x 600 layout further right, the surface reaches to its end, so
    // that no status box is cut.
    cfg.width = std::max(1200, q.settings.originX + 800);
    cfg.height = std::max(910, q.settings.originY + 600);
    cfg.title = named != 0 ? fmtio::fileNameOf(fmtio::trimRight(d.bitmapFile)) : std::string("Bitmap");
    q.p.setWindowConfig(cfg);

    auto& s = q.p.surface();
    s.setBackgroundRgb(kWorkAreaColor);
    s.clear();
    d.scaleBoxShown = 0;
    // The toolbar with its icons: TOOLBAR_FRAME draws them again on every
    // cleared window.
    TOOLBAR_FRAME(q);

    auto& m = d.marks;
    if (m.count >= kAxisMarks) {
        const ChartConversion cv = prepareConversion(m, d.calibration);
        drawAngleBox(q, cv.geometry);
        drawPixelBox(q, m.count);
        if (m.count > kAxisMarks) {
            const ChartValue v = PIXEL_TO_CHART(cv, m.x[m.count], m.y[m.count]);
            m.pointX[m.count] = v.x;
            m.pointY[m.count] = v.y;
            drawValueBox(q, m.count);
        }
        drawScaleBox(q);
    }
}

void NOVO_DLG(Quelvo& q) {
    auto& d = q.digitizing;
    const std::optional<bool> newProject = askProjectKind(q);
    if (!newProject)
        return;

    const std::string initialDir = *newProject ? lastBitmapFolder(q) : q.inProgramDir("TB/Projects");
    plat::FileDialogSpec spec;
    spec.initialDir = initialDir;
    spec.filters = {{"Bitmap Files", "*.bmp"}};
    spec.defaultExt = "bmp";
    const std::optional<std::string> chosen = q.p.openFileDialog(spec);
    if (!chosen || chosen->empty())
        return;

    d.bitmapFile = *chosen;
    if (*newProject)
        rememberFolder(q, *chosen);
    REFAZ_TELA(q, 1);
    coverPreviousChart(q);
    // A picture larger than the work area is not drawn: it takes the failed
    // load, whose message names the limit.
    const std::optional<plat::BitmapHeader> header = plat::readBitmapHeader(*chosen);
    const bool fits = !header || chartFitsWorkArea(header->width, header->height);
    const int status = fits ? LOAD_BMP(q, *chosen, kChartX, kChartY) : -1;
    drawFrameLines(q);

    if (status != 0) {
        showWarning(q, Msg::BitmapLoadFailed);
        q.flags.bitmapLoaded = 0;
        if (!isHosted(q.hostMode))
            SPLASH_SCREEN(q, false);
        return;
    }
    if (*newProject)
        startNewProject(q);
    else
        openProject(q);
}

}  // namespace quelvo
