// Program-wide state of the digitizer and the routines of its frame: start-up,
// menus and language, toolbar, action dispatcher and start screens.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "digitizer/core/digitizing_state.h"
#include "platform/platform.h"

namespace quelvo {

enum class HostMode { StandAlone, Zavrex, Tramora };

inline bool isHosted(HostMode m) { return m != HostMode::StandAlone; }

// Action numbers run by DO_WHILE.
enum Action : int {
    kNoAction = 0,
    kLoadChart = 1,
    kAxesPrompt = 2,
    kPointsPrompt = 3,
    kUndo = 4,
    kSaveData = 5,
    kClear = 6,
    kAdjust = 7,
    kLanguageChange = 8,
};

constexpr int kToolbarButtons = 7;
constexpr int kDescriptionLength = 50;
constexpr int kCaptionLength = 15;

// Busy guard values.
constexpr int kIdle = 0;
constexpr int kBusy = 1;
constexpr int kTrackingPress = 100;

constexpr plat::Rgb kFaceColor = 0xC0C0C0;
constexpr plat::Rgb kBandColor = 0xB0B0B0;
constexpr plat::Rgb kSplashBackground = 0x909090;

struct Toolbar {
    int buttonCount = 0;
    int left = 0;          // x of button 1's left edge
    int extraWidth = 0;    // a box runs from x to x + extraWidth + 30
    std::array<std::string, kToolbarButtons + 1> caption;      // 1-based
    std::array<std::string, kToolbarButtons + 1> description;  // 1-based
    std::string showDescriptions = "   ";
    plat::Rgb bandColor = 0;
    // Set by the first BUTTONS call, whichever thread makes it.
    std::atomic<bool> iconsDrawn{false};
    std::array<int, kToolbarButtons + 1> hover{};  // 1-based: 1 while the mouse is over button k

    // Left edge of button k (1-based).
    int buttonX(int k) const { return left + (k - 1) * (extraWidth + 35); }
    // The last button every toolbar loop handles.
    int lastButton() const { return buttonCount < kToolbarButtons ? buttonCount : kToolbarButtons; }
    // Strict hit test of button k.
    bool hit(int k, int x, int y) const {
        int xk = buttonX(k);
        return x > xk && x < xk + extraWidth + 30 && y > 3 && y < 27;
    }
    bool descriptionsShown() const;
};

// Values settled at start-up, before any menu command can run (see
// INITIALSETTINGS); afterwards only the commands on the GUI thread change them.
struct Settings {
    // Read by the main routine while the Language command may change it.
    std::atomic<int> uiLanguage{2};
    std::string programDir;  // the folder current at start-up, kept whole
    plat::Rgb markColor = 0x000000;
    int screenWidth = 0;
    int screenHeight = 0;
    int originX = 0;  // offset of the centred 800 x 600 layout
    int originY = 0;
};

// The request word of the dispatcher and the state flags around it.
struct Flags {
    // Written on both threads (the hosted start runs an action on the
    // program thread while the GUI thread serves the mouse).
    std::atomic<int> actionCode{0};
    std::atomic<int> busyFlag{0};
    int bitmapLoaded = 0;
    bool popupOpen = false;
    bool languageSwitched = false;
};

// Step routines of actions 1..7 and other commands, plugged in by the
// digitizing code.
using StepRoutine = std::function<void()>;
using MouseRoutine = std::function<void(int event, int keys, int x, int y)>;

struct PlugIns {
    std::array<StepRoutine, 8> steps;  // 1..7

    // Menu commands that belong to the digitizing and help code.
    struct Commands {
        StepRoutine saveProject;   // S_IMAGEM
        StepRoutine pointColor;    // LEIAME
        StepRoutine help;          // AJUDA_SOFT
        StepRoutine stepsPage;     // STEPS
        StepRoutine usingHelp;     // AJUDA_WIN
        StepRoutine homePage;      // HOMEPAGE
        StepRoutine email;         // EMAIL
    } commands;

    // REDRAW_CHART: the chart and every mark dot drawn again, as after a
    // change of the point colour.
    StepRoutine redrawChart;

    // The drawing window's mouse callback, registered by the start-up.
    MouseRoutine mouse;
};

struct Quelvo {
    explicit Quelvo(plat::Platform& platform, HostMode mode = HostMode::StandAlone)
        : p(platform), hostMode(mode) {}

    plat::Platform& p;
    const HostMode hostMode;

    Settings settings;
    Flags flags;
    Toolbar toolbar;
    PlugIns plugins;
    // The mark table, calibration and chart of the digitizing steps.
    DigitizingState digitizing;

    // Pauses between window changes; tests may set it to false.
    bool pauses = true;

    const std::string& dir() const { return settings.programDir; }
    // A path below PROGRAM_DIR, e.g. "TB/Fig1.bmp".
    std::string inProgramDir(const std::string& relative) const;
    void pause(int ms);
};

// Layout origin of the 800 x 600 layout on a screen of the given size.
void computeOrigin(int screenWidth, int screenHeight, int& originX, int& originY);

// Pads or cuts a text to `length` characters.
std::string padded(const std::string& text, std::size_t length);

// Start-up and idle loop (the main routine). `idleForever` false returns
// after start-up, for tests.
void QUICKWIN_TOOLBAR_MODERNA(Quelvo& q, bool idleForever = true);
// Settles everything the menu commands read (language and About text,
// program folder, layout origin, toolbar data, point colour, flags) on the GUI thread, before
// the menus exist and before the main routine starts on its own thread.
void settleStartupState(Quelvo& q);
// Start-up descriptions of the toolbar buttons.
void setStartupDescriptions(Quelvo& q);
plat::Rgb markColorForChoice(int choice, plat::Rgb current);
// Reads a one-value settings file of the program folder ("idioma", "cor_p");
// a file that cannot be created is reported by name.
std::optional<int> readSettingsFile(Quelvo& q, const std::string& name);
// The box shown when a settings file cannot be created or written.
void reportSettingsFileError(Quelvo& q, const std::string& name);

// Menus and language.
bool INITIALSETTINGS(Quelvo& q);
void WINABOUT_EXT(Quelvo& q);
void ALL_RESULTS(Quelvo& q);
void LANGUAGE(Quelvo& q);
void LANGUAGE_CHANGE(Quelvo& q);
// Description of the save button (5), the same at start-up and after a
// language switch.
const char* saveDescription(HostMode mode, int language);
std::string aboutText(int language);

// A set of the three menus, by number.
struct MenuSet {
    unsigned bits = 0;
    constexpr MenuSet() = default;
    constexpr MenuSet(std::initializer_list<int> menus) {
        for (int m : menus)
            bits |= 1u << m;
    }
    constexpr bool has(int menu) const { return (bits >> menu) & 1u; }
};

// The commands of the menu bar, as far as greying goes.
enum class MenuCommand { Action, SaveProject, AllResults, Language, PointColor, HelpPage, About, Exit };
// The menus `command` greys while it runs (items are never greyed one by one).
MenuSet menusGreyedBy(MenuCommand command);

// Action callbacks and the dispatcher.
void NOVO(Quelvo& q);
void ABRIR(Quelvo& q);
void EXEC(Quelvo& q);
void RESULTADOS(Quelvo& q);
void PP1(Quelvo& q);
void PP2(Quelvo& q);
void PP3(Quelvo& q);
void requestAction(Quelvo& q, int action);
// Greys or enables menus 1 to lastMenu as wholes.
void setMenusEnabled(Quelvo& q, int lastMenu, bool enabled);
// Greys or enables the given menus as wholes.
void setMenusEnabled(Quelvo& q, MenuSet menus, bool enabled);
void DO_WHILE(Quelvo& q);
void SOM(const std::string& unused);
void BUTTON_BEVEL(plat::Surface& s, int x, int w, int top, int bottom, bool raised);

// Runs `work`, then `handBack` however `work` ends, so that a command that
// fails still gives the window back (menus enabled, flags cleared). When the
// program is ending (plat::ProgramAborted) nothing is handed back and the end
// passes on.
void handingBack(const std::function<void()>& work, const std::function<void()>& handBack);
// Runs a command that the GUI or the start-up calls. A failure that escapes
// the command is shown in an error box that names it, and the program goes
// on; the program's end passes on.
void runCommand(Quelvo& q, const std::function<void()>& command);
// The error box of a failed command.
void reportFailure(Quelvo& q, const std::string& what);

// Toolbar.
void TOOLBAR_FRAME(Quelvo& q);
// The description band under the toolbar strip and its lower line.
void drawBand(Quelvo& q);
void BUTTONS(Quelvo& q, int mode);
void EXECUTA(Quelvo& q);
void DESCRITOR(Quelvo& q, int k);
int LOAD_BMP(Quelvo& q, const std::string& path, int x, int y);
void REMAPEAMENTO(Quelvo& q);
std::string iconPath(const Quelvo& q, int k, bool highlighted);
void drawIcon(Quelvo& q, int k, bool highlighted);
// Paints over the raised or sunken edge of button k in the face colour.
void eraseButtonEdge(Quelvo& q, int k);
// Button k at rest: no edge, normal icon (drawn without restoring the palette).
void restButton(Quelvo& q, int k);
// Selects the first font the platform accepts from `chain`; false when it
// refuses all (the current font stays).
bool selectFirstFont(plat::Surface& s, const std::vector<std::string>& chain);
// The five-face chain Arial, times new roman, courier new, tahoma,
// cac futura casual, each with the option letters `style` (e.g. "h14").
std::vector<std::string> fontChain(const std::string& style);
// The title chain: "t'Arial'h30w20i", then the other faces at height 30.
std::vector<std::string> titleFontChain();

// Start screens.
void SPLASH_SCREEN(Quelvo& q, bool startup);
void GRID(Quelvo& q);
int gridPanelStep(int width);

}  // namespace quelvo
