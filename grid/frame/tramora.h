// Program-wide state of the grid generator and the routines of its frame:
// start-up and request loop, menus and language, welcome screen, file
// dialogs, the grid picture and the view set-up.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/core/attraction_dialogs.h"
#include "grid/core/data_files.h"
#include "grid/core/grid.h"
#include "grid/core/sweep.h"
#include "platform/platform.h"
#include "common/text.h"

namespace tramora {

// Request codes posted in REQUEST_CODE by the menu callbacks and performed
// by GERA's poll on the program thread.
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

// What GERA keeps about the picture of the current data set.
struct ViewState {
    std::string pictureTitle = std::string(kTitleLength, ' ');
    int plotOriginX = 200;
    int plotOriginY = 500;
    float gridXMin = 0, gridXMax = 0, gridYMin = 0, gridYMax = 0;
    float scaleX = 1, scaleY = 1;
    float scaleY0 = 1;
    float yScaleFactor = 1.0f;
    bool showAxes = false;
};

struct Tramora;
using Routine = std::function<void(Tramora&)>;

// The requests whose work lives outside the frame. Each starts as the named
// routine below; tests may put their own in place.
struct RequestRoutines {
    Routine openDataSet;     // request 1 after the entry: file kind, reading, interior
    Routine sweepBlock;      // request 2
    Routine print;           // request 4
    Routine legend;          // request 5
    // Request 6: true when a contour file was written and the open flow
    // went on with it to its end; false when it ended early (REQUEST_CODE
    // already 0, the menus enabled again).
    std::function<bool(Tramora&)> digitizeContour;
    Routine zoom;            // request 7
    Routine generationStart; // "Calculate" in the Initial Grid dialog
};

struct Tramora {
    Tramora(plat::Platform& platform, bool norvane = false);

    plat::Platform& p;
    // Fixed for the run: the program runs as the simulation program's variant.
    const bool norvaneMode;

    // Shared between the window thread (menu callbacks) and the program
    // thread (GERA): whole words, written options first, REQUEST_CODE last.
    std::atomic<int> requestCode{0};
    std::atomic<int> uiLanguage{0};
    std::atomic<int> gridColor{0};
    std::atomic<int> circlesAtIntersections{0};
    std::atomic<int> circlesAtNodes{0};
    std::atomic<int> welcomeShown{0};
    std::atomic<int> zoomOn{0};
    // Program thread: the enlarged view is on the window, and where the
    // normal view was scrolled to when it was enlarged.
    bool zoomedView = false;
    int normalScrollX = 0, normalScrollY = 0;

    int mathErrorFlag = 0;
    int fromDigitizer = 0;
    // Written by LEGENDA on the window thread before it posts the legend
    // request; read by the drawings after the request was seen.
    std::string legendText = std::string(kLegendLength, ' ');
    std::string dataFileName = std::string(kFileNameLength, ' ');

    std::string programDir;      // the folder current at start-up, kept whole
    int programDirLength = 0;    // its length as the platform reported it
    // The folder of the program's own executable: the digitizer is looked
    // for there when the program folder has none.
    std::string executableDir;
    plat::WindowConfig windowConfig;
    plat::WindowConfig startWindowConfig;

    // GRID_X, GRID_Y, the saved first grid and the counts (about 8 MB).
    std::unique_ptr<GridData> gridData;
    GridData& grid() { return *gridData; }
    const GridData& grid() const { return *gridData; }
    ViewState view;
    RequestRoutines requests;

    // Options of the open flow, kept for the whole run. The file kind and
    // the way the interior is formed are separate choices.
    bool contourOnly = true;    // CONTOUR_ONLY: a contour file, else an all-points file
    bool linkBoundary = true;   // LINK_BOUNDARY: interior by linking opposite boundary points
    bool slowStart = false;     // SLOW_START: pause after each progress picture

    // The attraction elements and the sweep blocks. The memory holds
    // ATTRACTION_STATE, REFRESH_INDEX_TEXTS and what the attraction dialogs
    // showed last.
    Attraction attraction;
    AttractionMemory attractionMemory;
    int sweepsPerBlock = kFirstBlockSweeps;  // SWEEPS_PER_BLOCK
    SweepBlock sweeper;

    // The coordinate viewer's last choice: cell centres (true) or nodes.
    bool showNodes = false;

    // Pauses between window changes; tests may set it to false.
    bool pauses = true;
    void pause(int ms);

    bool portuguese() const { return uiLanguage == 1; }
    // The text for the current language: Portuguese for 1, English otherwise.
    const char* text(const char* pt, const char* en) const { return portuguese() ? pt : en; }
    // A path below PROGRAM_DIR, e.g. "TB/Tramora_e.bmp".
    std::string inProgramDir(const std::string& relative) const;
};

// Pads or cuts a text to `length` characters.
std::string padded(const std::string& text, std::size_t length);
// Removes trailing blanks.
using fmtio::trimRight;

// Gives the focus back to the frame after a message box or dialog.
void focusFrame(Tramora& t);
// Greys or enables menus first..last as wholes.
void setMenusEnabled(Tramora& t, int first, int last, bool enabled);
// Selects the first font the platform accepts from the five-face chain with
// the option letters `style` (e.g. "h16e"); false when all are refused.
bool selectFontChain(plat::Surface& s, const std::string& style);

// --- Start-up and the request loop --------------------------------------
// The main routine. `keepPolling` false returns after the start-up has reached
// the main-loop head, for tests.
void GERA(Tramora& t, bool keepPolling = true);
void GERA_STARTUP(Tramora& t);
// The main-loop head after the request `finished` has ended (0 after the
// start-up). A request posted while the start-up was still running is left
// for the poll, its menus as its command left them.
void MAIN_LOOP_HEAD(Tramora& t, int finished);
// One pass of the poll, without its pause: performs the posted request and,
// when the request ends there, the main-loop head.
void POLL_PASS(Tramora& t);
std::string aboutText(int language);
// A `cor` value as the program uses it: a palette index 0..15, else 0.
int gridColorFromFile(std::optional<int> value);

// --- Open flow entry and the grid reset -----------------------------------
// Entry of the open flow: zeroes the grid data; with no request pending it
// draws the welcome screen, otherwise it runs the data-set routine.
void ABRE_DADOS(Tramora& t);
void zeroGrids(Tramora& t);
// What the entry does before it looks at the request: grids zeroed, sweep
// count, saved-grid flag, index-text flag and hand-off flag set to 0.
void resetDataSet(Tramora& t);

// --- Data set: file kind, reading, interior -----------------------------------
// How a pass of the flow from the file kind on ended.
enum class FlowStep {
    Restart,   // back to the entry (bad file, Back, a count message)
    Ended,     // cancelled (REQUEST_CODE 0) or a grid has been produced
};
// The flow from the branch on the file kind on: reads the file (the contour
// file named in DATA_FILE_NAME without a dialog when FROM_DIGITIZER is 1),
// asks for the interior, builds it, sets up the view and generates.
FlowStep OPEN_FROM_FILE_KIND(Tramora& t);
// Shows the text of a failed read and gives the focus back.
void showDataFileError(Tramora& t, DataFileError error);

// --- Sweep blocks and their ends ----------------------------------------------
// Blocks of SWEEPS_PER_BLOCK sweeps with the progress pictures and the
// precision question, until the user declines; then the finish.
void RUN_SWEEP_BLOCKS(Tramora& t);
// Keeps the first finished grid and writes the four coordinate files into
// the program folder; a file that cannot be written is named in an error box.
void FINISH_GRID(Tramora& t);
// After an error of the exponential or the square root, or a coordinate that
// is not a finite number: the message, zeroed grids, the welcome screen.
void MATH_ERROR_ABORT(Tramora& t);

// --- Menus and commands (window thread) -----------------------------------
bool INITIALSETTINGS(Tramora& t);
void SUBR0(Tramora& t);
void SUBR1(Tramora& t);
void SUBR2(Tramora& t);
void SUBR6(Tramora& t);
void COR(Tramora& t);
void IDIOMA(Tramora& t);
void AJUDA_SOFT(Tramora& t);
void ABOUT(Tramora& t);
void EMAIL(Tramora& t);
void HOMEPAGE(Tramora& t);
// Renames every item of menus 1 to 4 to the current language.
void renameMenus(Tramora& t);
// Writes a one-value settings file; shows an error box naming the file and
// the reason when it cannot be written. False then.
bool writeSettingsValue(Tramora& t, const std::string& name, int value);

// Attraction, restore, coordinate viewer, refinement.
void SUBR3(Tramora& t);
void SUBR4(Tramora& t);
void SUBR5(Tramora& t);
void SUBR7(Tramora& t);
// Print, legend, zoom in and out.
void IMPRIMA(Tramora& t);
void LEGENDA(Tramora& t);
void ZOOM(Tramora& t);
void ZOOM_MENOS(Tramora& t);
// The export of the simulation program's variant; ends the program unless
// the user cancels.
void SALVAR_MALHA(Tramora& t);
// Draws "ESPERE" / " WAIT" as a shadowed label while a sweep block is coming.
void drawWait(Tramora& t);

// The defaults of RequestRoutines.
// Request 1 after the entry: the file-kind dialog, then the flow from the
// file kind on, again from the entry whenever it starts over.
void OPEN_DATA_SET(Tramora& t);
// Request 2: one more block of sweeps on the grid shown (then the question).
void SWEEP_BLOCK(Tramora& t);
// "Calculate" in the Initial Grid dialog: default parameters, first block.
void GENERATION_START(Tramora& t);
// Request 4: the enlarged picture printed, the window restored.
void PRINT_REQUEST(Tramora& t);
// Request 5: the legend strip redrawn with the legend.
void LEGEND_REQUEST(Tramora& t);
// Request 6: the counts, the digitizer started and waited for, its points
// confirmed and saved as a contour file, and the open flow on that file.
bool CONTOUR_HANDOFF(Tramora& t);
// Request 7: the enlarged view on or off.
void ZOOM_REQUEST(Tramora& t);
// The digitizer's program file: in the program folder, else beside this
// program's executable; "" when neither holds one.
std::string digitizerPath(const Tramora& t);

// --- Welcome screen ---------------------------------------------------------
void LAYOUT(Tramora& t);

// --- File dialogs -------------------------------------------------------------
// status: -1 a name was chosen, 0 cancelled. fileName is blank-padded to 512.
void OPEN1(Tramora& t, std::string& fileName, int& status, const std::string& title,
           const std::string& folder);
void SAVE1(Tramora& t, std::string& fileName, int& status, const std::string& title,
           const std::string& folder);

// --- Grid picture and view set-up ---------------------------------------------
void DESENHA(Tramora& t, int originX, int originY, float scaleX, float scaleY, bool showAxes,
             float xMin, float yMin, const std::string& title);
// Redraw request: clear, draw in the normal layout, REQUEST_CODE 0.
void REDRAW_REQUEST(Tramora& t);
// The view set-up: true when the user chose to calculate the grid; false
// when cancelled (the welcome screen is then shown and REQUEST_CODE is 0).
bool VIEW_SETUP(Tramora& t);

}  // namespace tramora
