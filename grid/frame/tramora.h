// Program-wide state of the grid generator and the helpers every routine of
// its frame uses. The routines are declared in the header of their source
// file (gera.h, menus.h, open_flow.h, ...).
#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/captions.h"
#include "common/text.h"
#include "grid/core/attraction_dialogs.h"
#include "grid/core/data_files.h"
#include "grid/core/grid.h"
#include "grid/core/sweep.h"
#include "grid/core/texts.h"
#include "platform/platform.h"

namespace tramora {

// Request codes posted by the menu callbacks and performed by GERA's poll on
// the program thread.
enum Request : int {
    kNoRequest = 0,
    kOpenData = 1,
    kSweepBlock = 2,
    kRedraw = 3,
    kPrint = 4,
    kLegend = 5,
    kDigitizeContour = 6,
    kZoom = 7,
};

// Menu numbers and the item positions that greying and renaming use.
enum Menu : int { kFileMenu = 1, kActionsMenu = 2, kPreferencesMenu = 3, kInformationMenu = 4 };
enum FileItem : int { kNewItem = 1, kOpenItem = 3, kExitItem = 5 };
enum ActionsItem : int {
    kCleanItem = 1,
    kAttractItem = 3,
    kRecuperateItem = 5,
    kCoordinatesItem = 7,
    kPrintItem = 9,
    kLegendItem = 11,
    kEnhanceItem = 13,
    kRefineItem = 15,
    kZoomItem = 17,
    kNorvaneItem = 19,
};
enum PreferencesItem : int { kColorItem = 1, kLanguageItem1 = 3, kLanguageItem2 = 4 };

// MATH_ERROR_FLAG after an error of the exponential or the square root.
constexpr int kMathErrorFlag = -1314;
constexpr int kLegendLength = 500;
constexpr int kTitleLength = 255;
constexpr int kFileNameLength = 512;

// Program thread: what GERA keeps about the picture: its title and legend,
// and where and at what scales the grid is drawn.
struct ViewState {
    std::string pictureTitle = std::string(kTitleLength, ' ');
    std::string legendText = std::string(kLegendLength, ' ');
    int plotOriginX = 200;
    int plotOriginY = 500;
    float gridXMin = 0, gridXMax = 0, gridYMin = 0, gridYMax = 0;
    float scaleX = 1, scaleY = 1;
    float scaleY0 = 1;
    float yScaleFactor = 1.0f;
    bool showAxes = false;
};

// Written on the program thread (from the settings files at start-up, then
// by requests); the menu commands read them on the window thread, hence atomic.
struct Preferences {
    std::atomic<int> uiLanguage{0};              // 1 Portuguese, 2 English
    std::atomic<int> gridColor{0};               // palette index 0..15 of the grid lines
    std::atomic<int> circlesAtIntersections{0};  // 1: circles where grid lines cross
    std::atomic<int> circlesAtNodes{0};          // 1: circles at the cell centres
};

// Program thread: whether the zoom is on (ZOOM_ON, the zoom commands toggle
// it), whether the enlarged view is on the window, and where the normal view
// was scrolled to when it was enlarged.
struct EnlargedView {
    std::atomic<int> zoomOn{0};
    bool shown = false;
    int normalScrollX = 0, normalScrollY = 0;
};

// Set when the program's state is made, before the program thread starts
// and before the window serves any input (the program folder by the
// state's constructor, executableDir by main right after), and not changed
// afterwards: both threads read them without a lock.
struct Folders {
    std::string programDir;      // PROGRAM_DIR: the folder current at start-up, kept whole
    int programDirLength = 0;    // its length as the platform reported it
    // The folder of the program's own executable: the digitizer is looked
    // for there when the program folder has none.
    std::string executableDir;
};

// Program thread: WINDOW_CONFIG as last applied (start-up, print, zoom), and
// the configuration the platform gave at start-up, which print and zoom restore.
struct WindowSizes {
    plat::WindowConfig config;
    plat::WindowConfig atStart;
};

// Program thread: the data file and the choices of the open flow, kept for
// the whole run; the file kind and the way the interior is formed are
// separate choices.
struct OpenOptions {
    std::string dataFileName = std::string(kFileNameLength, ' ');
    int fromDigitizer = 0;      // 1: the data file was written from the digitizer, not chosen
    bool contourOnly = true;    // CONTOUR_ONLY: a contour file, else an all-points file
    bool linkBoundary = true;   // LINK_BOUNDARY: interior by linking opposite boundary points
    bool slowStart = false;     // SLOW_START: pause after each progress picture
};

// Program thread (the sweep blocks, the attraction dialogs, refine and
// restore): the attraction elements and the sweep blocks. The memory holds
// ATTRACTION_STATE, REFRESH_INDEX_TEXTS and what the attraction dialogs
// showed last.
struct Smoothing {
    Attraction attraction;
    AttractionMemory attractionMemory;
    int sweepsPerBlock = kFirstBlockSweeps;  // SWEEPS_PER_BLOCK
    SweepBlock sweeper;
    int mathErrorFlag = 0;  // MATH_ERROR_FLAG: kMathErrorFlag after a math error of a sweep
};

// How a request ended, as its routine tells the poll.
enum class RequestEnd {
    // Straight back to the poll: the item states stay as the request left
    // them (redraw, print, legend, zoom, a hand-off that ended early).
    BackToPoll,
    // Through the main-loop head with no grid produced: cancelled, or the
    // welcome screen is up again.
    Idle,
    // Through the main-loop head with a grid on the window.
    GridShown,
};

struct Tramora;
using Routine = std::function<RequestEnd(Tramora&)>;

// A request posted by a menu command. `command`, when set, is the part of
// the command that works on the program's state: it runs first on the
// program thread, with the data the menu command collected, and returns the
// code then performed (kNoRequest: nothing more).
struct PostedRequest {
    int code = kNoRequest;
    std::function<int(Tramora&)> command;
};

// The hand-over from the window thread to the program thread: menu commands
// post, the poll takes the requests one at a time in the order they were
// posted. Nothing posted is lost: a request posted while another runs waits
// for it.
class RequestQueue {
public:
    void post(PostedRequest request);
    std::optional<PostedRequest> take();
    bool empty() const;
    // The codes waiting, oldest first.
    std::vector<int> codes() const;

private:
    mutable std::mutex mutex_;
    std::deque<PostedRequest> queue_;
};

// The requests whose work lives outside the frame. Each starts as the named
// routine of that name (see data_set.h, sweep_blocks.h, view_requests.h,
// digitize_contour.h); tests may put their own in place. Each returns how
// its request ended.
struct RequestRoutines {
    Routine openDataSet;     // request 1 after the entry: file kind, reading, interior
    Routine sweepBlock;      // request 2
    Routine print;           // request 4
    Routine legend;          // request 5
    // Request 6: back to the poll when it ended before a contour file was
    // written (the menus enabled again), else as the open flow on that file
    // ended.
    Routine digitizeContour;
    Routine zoom;            // request 7
    Routine generationStart; // "Calculate" in the Initial Grid dialog: the sweep blocks
};

struct Tramora {
    Tramora(plat::Platform& platform, bool norvane = false);

    plat::Platform& p;
    // Fixed for the run: the program runs as the simulation program's variant.
    const bool norvaneMode;

    // Requests posted by the menu commands (window thread), taken by the
    // poll (program thread).
    RequestQueue posted;
    void post(int code, std::function<int(Tramora&)> command = nullptr) {
        posted.post(PostedRequest{code, std::move(command)});
    }

    // Everything below belongs to the program thread unless its comment
    // says otherwise.
    RequestRoutines requests;
    // 1 while the welcome screen is up: LAYOUT sets it, the poll clears it
    // when a request ends with a grid on the window.
    std::atomic<int> welcomeShown{0};

    Preferences prefs;
    Folders folders;
    WindowSizes window;

    // GRID_X, GRID_Y, the saved first grid and the counts (about 8 MB).
    std::unique_ptr<GridData> gridData;
    GridData& grid() { return *gridData; }
    const GridData& grid() const { return *gridData; }
    OpenOptions open;
    Smoothing smoothing;
    ViewState view;
    EnlargedView enlarged;

    // Window thread, where the coordinate viewer's dialog runs: its last
    // choice, cell centres (true) or nodes.
    bool showNodes = false;

    // Pauses between window changes; tests may set it to false.
    bool pauses = true;
    void pause(int ms);

    bool portuguese() const { return prefs.uiLanguage == 1; }
    // The language of the texts: 1 Portuguese, 2 English (any other setting).
    int language() const { return portuguese() ? 1 : 2; }
    // A message text or caption in the current language.
    const char* text(Msg id) const { return tramora::text(id, language()); }
    // The caption of the warning boxes in the current language.
    const char* attention() const { return fmtio::attentionCaption(language()); }
    // A path below PROGRAM_DIR, e.g. "TB/Tramora_e.bmp".
    std::string inProgramDir(const std::string& relative) const;
};

using fmtio::padded;
// Removes trailing blanks.
using fmtio::trimRight;

// Gives the focus back to the frame after a message box or dialog.
void focusFrame(Tramora& t);
// Greys or enables menus first..last as wholes.
void setMenusEnabled(Tramora& t, int first, int last, bool enabled);
// Selects the first font the platform accepts from the five-face chain with
// the option letters `style` (e.g. "h16e"); false when all are refused.
bool selectFontChain(plat::Surface& s, const std::string& style);

}  // namespace tramora
