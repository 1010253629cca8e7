// Program-wide state of the digitizer and the routines of its frame: start-up,
// menus and language, toolbar, action dispatcher and start screens.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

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
    bool iconsDrawn = false;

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

// Step routines of actions 1..7, plugged in by the digitizing code.
using StepRoutine = std::function<void()>;

struct Quelvo {
    explicit Quelvo(plat::Platform& platform, HostMode mode = HostMode::StandAlone)
        : p(platform), hostMode(mode) {}

    plat::Platform& p;
    HostMode hostMode;

    int uiLanguage = 2;
    std::string programDir;  // the folder current at start-up, kept whole
    int screenWidth = 0;
    int screenHeight = 0;
    int originX = 0;
    int originY = 0;
    plat::Rgb markColor = 0x000000;

    // Written on both threads (the hosted start runs an action on the
    // program thread while the GUI thread serves the mouse).
    std::atomic<int> actionCode{0};
    std::atomic<int> busyFlag{0};
    int bitmapLoaded = 0;
    bool popupOpen = false;
    bool languageSwitched = false;

    Toolbar toolbar;
    std::array<int, kToolbarButtons + 1> buttonHover{};  // 1-based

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

    // Pauses between window changes; tests may set it to false.
    bool pauses = true;

    const std::string& dir() const { return programDir; }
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
// Start-up descriptions of the toolbar buttons.
void setStartupDescriptions(Quelvo& q);
// Description of the save button (5), the same at start-up and after a
// language switch.
const char* saveDescription(HostMode mode, int language);
plat::Rgb markColorForChoice(int choice, plat::Rgb current);

// Menus and language.
bool INITIALSETTINGS(Quelvo& q);
void WINABOUT_EXT(Quelvo& q);
void ALL_RESULTS(Quelvo& q);
void LANGUAGE(Quelvo& q);
void LANGUAGE_CHANGE(Quelvo& q);
std::string aboutText(int language);
int readLanguageFile();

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
void DO_WHILE(Quelvo& q);
void SOM(const std::string& unused);
void BUTTON_BEVEL(plat::Surface& s, int x, int w, int top, int bottom, bool raised);

// Toolbar.
void TOOLBAR_FRAME(Quelvo& q);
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
// The description band under the toolbar strip and its lower line.
void drawBand(Quelvo& q);
void SPLASH_SCREEN(Quelvo& q, bool startup);
void GRID(Quelvo& q);
int gridPanelStep(int width);

// Mouse: toolbar hover and press.
void MOUSE(Quelvo& q, int event, int keys, int x, int y);

}  // namespace quelvo
