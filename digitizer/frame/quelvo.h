// Program-wide state of the digitizer and the helpers every routine of its
// frame uses. The routines are declared in the header of their source file
// (startup.h, menus.h, dispatcher.h, toolbar.h, start_screens.h).
//
// One thread owns all of it: the window thread, where the start-up runs and
// every menu and mouse command after it.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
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
    // Set by the first BUTTONS call after the frame is drawn.
    bool iconsDrawn = false;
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
// INITIALSETTINGS); afterwards only the commands change them.
struct Settings {
    int uiLanguage = 2;
    std::string programDir;  // the folder current at start-up, kept whole
    plat::Rgb markColor = 0x000000;
    int screenWidth = 0;
    int screenHeight = 0;
    int originX = 0;  // offset of the centred 800 x 600 layout
    int originY = 0;
};

// The request word of the dispatcher and the state flags around it.
struct Flags {
    int actionCode = kNoAction;
    int busyFlag = kIdle;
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
    // A pause between window changes (none when `pauses` is false).
    void pause(int ms);
};

using fmtio::padded;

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

}  // namespace quelvo
