// The main routine: start-up (single-instance lock, window and frame, font,
// program folder, screen test, language and grid colour), the main-loop head
// that sets the item states after a request, and the 200 ms request poll.
#include <string>

#include <unistd.h>

#include "common/program_folder.h"
#include "common/settings_file.h"
#include "grid/core/coordinate_files.h"
#include "grid/core/norvane_export.h"
#include "grid/core/refine.h"
#include "grid/frame/gera.h"
#include "grid/frame/data_set.h"
#include "grid/frame/desenha.h"
#include "grid/frame/digitize_contour.h"
#include "grid/frame/open_flow.h"
#include "grid/frame/sweep_blocks.h"
#include "grid/frame/view_requests.h"
#include "platform/command_failure.h"
#include "platform/frame_size.h"
#include "platform/runtime.h"
#include "platform/single_instance.h"

namespace tramora {

Tramora::Tramora(plat::Platform& platform, bool norvane)
    : p(platform), norvaneMode(norvane), gridData(std::make_unique<GridData>()) {
    // The program folder is the folder current when the program starts. It
    // is kept here, before the menu commands that name its files can run;
    // the start-up tells, in its order, when it could not be read.
    folders.programDir = plat::currentDir();
    folders.programDirLength = int(folders.programDir.size());
    requests.openDataSet = OPEN_DATA_SET;
    requests.sweepBlock = SWEEP_BLOCK;
    requests.print = PRINT_REQUEST;
    requests.legend = LEGEND_REQUEST;
    requests.digitizeContour = CONTOUR_HANDOFF;
    requests.zoom = ZOOM_REQUEST;
    requests.generationStart = GENERATION_START;
}

void RequestQueue::post(PostedRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(request));
}

std::optional<PostedRequest> RequestQueue::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty())
        return std::nullopt;
    PostedRequest r = std::move(queue_.front());
    queue_.pop_front();
    return r;
}

bool RequestQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty();
}

std::vector<int> RequestQueue::codes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> out;
    for (const PostedRequest& r : queue_)
        out.push_back(r.code);
    return out;
}

void Tramora::pause(int ms) {
    if (pauses)
        p.sleepMs(ms);
}

std::string Tramora::inProgramDir(const std::string& relative) const {
    return fmtio::fileInFolder(folders.programDir, relative);
}

void focusFrame(Tramora& t) { t.p.raiseFrame(); }

void setMenusEnabled(Tramora& t, int first, int last, bool enabled) {
    for (int m = first; m <= last; ++m)
        t.p.setMenuItemEnabled(m, 0, enabled);
}

bool selectFontChain(plat::Surface& s, const std::string& style) {
    static const char* const kFaces[] = {"Arial", "times new roman", "courier new", "tahoma",
                                         "cac futura casual"};
    for (const char* face : kFaces)
        if (s.selectFont(std::string("t'") + face + "'" + style) >= 0)
            return true;
    return false;
}

int gridColorFromFile(std::optional<int> value) {
    if (!value || *value < 0 || *value > 15)
        return 0;
    return *value;
}

void applyLanguage(Tramora& t) {
    t.p.setAboutText(aboutText(t.language()));
    t.p.setLanguage(t.portuguese());
}

namespace {

void warnAndEnd(Tramora& t, const char* text, plat::ExitMode mode) {
    t.p.messageBox(text, "Attention", plat::MsgType::Warning);
    focusFrame(t);
    t.p.setExitMode(mode);
    t.p.exitProgram(0);
}

// Only one copy runs per program folder: the lock lasts as long as the
// process, so a lock file left by a run that crashed is simply taken over.
void singleInstanceLock(Tramora& t) {
    plat::holdSingleInstance(t.p, t.inProgramDir("Tramora_warning"),
                             "This software is already running or the PC is running with no administrator's "
                             "privilege!");
}

// A save cut short by an earlier run (killed, or the machine stopped) is
// finished or undone, and the aside files it left are removed, before
// anything reads the program folder. The lock is held: no other copy is
// saving here.
void settleInterruptedSaves(Tramora& t) {
    recoverCoordinateFiles(t.folders.programDir);
    for (const char* name : {kRefineScratchFile, kExportCopyFile, kExportPathFile})
        ::unlink(t.inProgramDir(std::string(name) + ".tmp").c_str());
}

}  // namespace

void GERA_STARTUP(Tramora& t) {
    auto& p = t.p;
    auto& s = p.surface();

    singleInstanceLock(t);
    settleInterruptedSaves(t);

    t.pause(100);
    t.window.config = plat::WindowConfig{};
    t.window.config.title = "Tramora";
    p.setWindowConfig(t.window.config);
    t.pause(100);
    t.window.atStart = p.windowConfig();
    t.pause(50);

    s.setBackgroundRgb(0xFFFFFF);
    s.clear();
    p.toggleStatusBar();

    plat::sizeFrame(p, {200, 0, 50}, [&t](int ms) { t.pause(ms); });

    s.setColorRgb(0x000000);
    s.initFonts();
    selectFontChain(s, "h16e");

    // The program folder was kept when the state was made.
    if (t.folders.programDirLength == 0)
        warnAndEnd(t, "Failed to get current directory!", plat::ExitMode::Default);

    if (t.window.config.width <= 640)
        warnAndEnd(t, "This software does not work appropriately in this resolution!", plat::ExitMode::Default);

    t.prefs.uiLanguage = fmtio::readSettingInt(t.inProgramDir("idioma")).value_or(2);
    t.prefs.gridColor = gridColorFromFile(fmtio::readSettingInt(t.inProgramDir("cor")));

    t.enlarged.zoomOn = 0;
    t.smoothing.mathErrorFlag = 0;
    t.view.legendText = std::string(kLegendLength, ' ');

    applyLanguage(t);
}

void GERA(Tramora& t, bool keepPolling) {
    GERA_STARTUP(t);
    ABRE_DADOS(t, kNoRequest);
    MAIN_LOOP_HEAD(t, kNoRequest, false);
    while (keepPolling) {
        t.p.sleepMs(200);
        POLL_PASS(t);
    }
}

void MAIN_LOOP_HEAD(Tramora& t, int finished, bool gridShown) {
    auto& p = t.p;
    // After the start-up nothing has ended: a request posted while it ran
    // waits for the poll, with the menus its command greyed.
    if (finished == kNoRequest && !t.posted.empty())
        return;
    setMenusEnabled(t, kFileMenu, kPreferencesMenu, true);
    if (gridShown) {
        p.setMenuItemEnabled(kFileMenu, kNewItem, false);
        p.setMenuItemEnabled(kFileMenu, kOpenItem, false);
        for (int item : {kCleanItem, kAttractItem, kCoordinatesItem, kPrintItem, kLegendItem, kEnhanceItem})
            p.setMenuItemEnabled(kActionsMenu, item, true);
        if (finished == kSweepBlock)
            p.setMenuItemEnabled(kActionsMenu, kRecuperateItem, true);
        const GridData& g = t.grid();
        if (2 * g.nEta - 1 <= kMaxLines || 2 * g.nQsi - 1 <= kMaxLines)
            p.setMenuItemEnabled(kActionsMenu, kRefineItem, true);
        p.setMenuItemEnabled(kActionsMenu, kZoomItem, true);
        if (t.norvaneMode)
            p.setMenuItemEnabled(kActionsMenu, kNorvaneItem, true);
        p.setMenuItemEnabled(kPreferencesMenu, kColorItem, true);
        t.welcomeShown = 0;
    }
}

void recoverFromFailedRequest(Tramora& t, const std::string& what) {
    // Without a box (none can be shown), the window is given back all the same.
    if (plat::showCommandFailed(t.p, t.language(), what))
        focusFrame(t);
    if (t.welcomeShown == 1) {
        // Whatever the request drew over it goes with its unfinished data set.
        showWelcomeAgain(t);
        setMenusEnabled(t, kFileMenu, kInformationMenu, true);
        return;
    }
    // The requests grey whole menus, never single items of a grid shown.
    SHOW_VIEW(t);
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
    if (t.enlarged.shown)
        setMenusEnabled(t, kActionsMenu, kPreferencesMenu, false);
}

namespace {

// Performs the request `code` names and tells how it ended. A code that
// names no request matches nothing.
RequestEnd perform(Tramora& t, int code) {
    switch (code) {
    case kOpenData:
        return ABRE_DADOS(t, kOpenData);
    case kSweepBlock:
        return t.requests.sweepBlock(t);
    case kRedraw:
        return REDRAW_REQUEST(t);
    case kPrint:
        return t.requests.print(t);
    case kLegend:
        return t.requests.legend(t);
    case kDigitizeContour:
        return t.requests.digitizeContour(t);
    case kZoom:
        return t.requests.zoom(t);
    default:
        return RequestEnd::BackToPoll;
    }
}

}  // namespace

void POLL_PASS(Tramora& t) {
    std::optional<PostedRequest> request = t.posted.take();
    if (!request)
        return;
    // The program's end passes on and unwinds the main routine.
    plat::runCatchingFailure(
        [&] {
            const int code = request->command ? request->command(t) : request->code;
            const RequestEnd end = perform(t, code);
            if (end != RequestEnd::BackToPoll)
                MAIN_LOOP_HEAD(t, code, end == RequestEnd::GridShown);
        },
        [&t](const std::string& what) { recoverFromFailedRequest(t, what); });
}

}  // namespace tramora
