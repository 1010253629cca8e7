// Start-up of the digitizer: single-instance lock, window and layout,
// language and colour settings, start screen and toolbar.
#include <cerrno>

#include "common/captions.h"
#include "common/file_errors.h"
#include "common/program_folder.h"
#include "common/settings_file.h"
#include "digitizer/frame/startup.h"
#include "digitizer/core/texts.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/help_commands.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/start_screens.h"
#include "digitizer/frame/toolbar.h"
#include "digitizer/core/save_files.h"
#include "digitizer/frame/zav3.h"
#include "platform/frame_size.h"
#include "platform/runtime.h"
#include "platform/single_instance.h"

namespace quelvo {

std::string Quelvo::inProgramDir(const std::string& relative) const {
    return fmtio::fileInFolder(settings.programDir, relative);
}

void Quelvo::pause(int ms) {
    if (pauses)
        p.sleepMs(ms);
}

void computeOrigin(int screenWidth, int screenHeight, int& originX, int& originY) {
    if (screenWidth > 800) {
        originX = (screenWidth - 800) / 2;
        originY = (screenHeight - 600) / 2;
    } else {
        originX = 0;
        originY = 0;
    }
}

plat::Rgb markColorForChoice(int choice, plat::Rgb current) {
    switch (choice) {
    case 1: return 0x00FFFF;
    case 2: return 0x0000FF;
    case 3: return 0xFF0000;
    case 4: return 0xFFCC00;
    default: return current;
    }
}

void setStartupDescriptions(Quelvo& q) {
    static const fmtio::Text kRows[] = {
        {"       Bitmap", "       Bitmap"}, {"        Eixos", "        Axes"},
        {"       Pontos", "       Points"}, {"      Desfaz", "      Undoes"},
        {"", ""},                          {"       Limpa", "       Clears"},
        {"  Ajustamento", "  Adjustment"},
    };
    for (int k = 1; k <= q.toolbar.buttonCount && k <= kToolbarButtons; ++k) {
        q.toolbar.caption[k] = std::string(kCaptionLength, ' ');
        const fmtio::Text& row = kRows[k - 1];
        std::string text;
        const int lang = q.settings.uiLanguage;
        if (lang == 1 || lang == 2)
            text = k == 5 ? saveDescription(q.hostMode, lang) : row.in(lang);
        q.toolbar.description[k] = padded(text, kDescriptionLength);
    }
}

void reportSettingsFileError(Quelvo& q, const std::string& name, int error, SettingsFileFailure failure) {
    const int language = q.settings.uiLanguage == 1 ? 1 : 2;
    const std::string reason = fmtio::writeFailureReason(error, language);
    q.p.messageBox(failure == SettingsFileFailure::NotCreated ? fmtio::notCreatedMessage(name, reason, language)
                                                              : fmtio::notWrittenMessage(name, reason, language),
                   fmtio::attentionCaption(language), plat::MsgType::Warning);
}

std::optional<int> readSettingsFile(Quelvo& q, const std::string& name, IfNotCreated ifNotCreated) {
    const fmtio::SettingRead read = fmtio::readSetting(q.inProgramDir(name));
    if (read.createFailed) {
        reportSettingsFileError(q, name, read.error, SettingsFileFailure::NotCreated);
        if (ifNotCreated == IfNotCreated::EndTheProgram) {
            // Nothing is drawn yet: the box is the only one, and the end is
            // quiet, with code 0, as for a lock file that cannot be made.
            q.p.setExitMode(plat::ExitMode::Quiet);
            q.p.exitProgram(0);
        }
    }
    return read.value;
}

bool writeSettingsFile(Quelvo& q, const std::string& name, const std::string& line) {
    errno = 0;
    if (fmtio::writeSettingLine(q.inProgramDir(name), line))
        return true;
    reportSettingsFileError(q, name, errno, SettingsFileFailure::NotWritten);
    return false;
}

void settleStartupState(Quelvo& q) {
    Settings& set = q.settings;
    // The program folder names every settings file read below.
    set.programDir = plat::currentDir();
    // The menus are built in the start language. A language file that is
    // missing and cannot be created (a folder this user cannot write) ends
    // the program here, before anything is drawn, with its box in English.
    // Every value but 1 (Portuguese) means English, also one edited by hand:
    // the texts exist in these two languages only.
    set.uiLanguage = readSettingsFile(q, "idioma", IfNotCreated::EndTheProgram).value_or(2) == 1 ? 1 : 2;
    q.p.setAboutText(aboutText(set.uiLanguage));
    q.p.setLanguage(set.uiLanguage == 1);

    // The drawing window's size before the program configures it.
    const plat::WindowConfig cfg = q.p.windowConfig();
    set.screenWidth = cfg.width;
    set.screenHeight = cfg.height;
    computeOrigin(set.screenWidth, set.screenHeight, set.originX, set.originY);

    Toolbar& tb = q.toolbar;
    tb.buttonCount = kToolbarButtons;
    tb.showDescriptions = "SIM";
    setStartupDescriptions(q);
    tb.extraWidth = -4;
    tb.left = set.originX + 263;
    tb.bandColor = kBandColor;

    q.flags.actionCode = kNoAction;
    q.flags.busyFlag = kIdle;
    q.flags.bitmapLoaded = 0;
    q.flags.popupOpen = false;
}

namespace {

// Only one copy runs per program folder. A lock left by an earlier run is
// reused; a lock that cannot be made ends the start as a held one does.
void singleInstanceLock(Quelvo& q) {
    plat::holdSingleInstance(q.p, fmtio::fileInFolder(plat::currentDir(), "Quelvo_warning"),
                             "This software is already running!");
}

// The colour of the mark dots, read once the lock is held: a copy that ends
// at the lock shows no box about this file first. A file that cannot be
// created is reported, and the dots take colour 1.
void readPointColor(Quelvo& q) {
    Settings& set = q.settings;
    set.markColor = markColorForChoice(readSettingsFile(q, kPointColorFile).value_or(1), set.markColor);
}

}  // namespace

// The language and About text, program folder, origin, toolbar data and
// flags were settled by INITIALSETTINGS before the menus existed; the point
// colour is read here, once the lock is held. The routine runs on the window
// thread as a command of its own: its pauses and boxes serve the window, and
// a menu command picked meanwhile is kept by the platform and runs once the
// routine has returned.
void QUICKWIN_TOOLBAR_MODERNA(Quelvo& q) {
    auto& p = q.p;
    auto& s = p.surface();
    const Settings& set = q.settings;

    q.pause(50);
    singleInstanceLock(q);
    settleInterruptedSaves(set.programDir);
    readPointColor(q);
    q.pause(50);

    q.pause(50);
    plat::WindowConfig want;
    want.title = "BITMAP";
    p.setWindowConfig(want);
    q.pause(50);

    s.setBackgroundRgb(q.hostMode == HostMode::Tramora ? 0xFFFFFF : kSplashBackground);
    s.clear();
    p.toggleStatusBar();
    q.pause(50);
    plat::sizeFrame(p, {50, 10, 200}, [&q](int ms) { q.pause(ms); });

    const int language = set.uiLanguage;
    selectFirstFont(s, titleFontChain());

    if (set.programDir.empty()) {
        if (language == 1 || language == 2)
            p.messageBox(text(Msg::NoProgramFolder, language), fmtio::attentionCaption(language),
                         plat::MsgType::Warning);
        p.setExitMode(plat::ExitMode::Default);
        p.exitProgram(0);
    }

    switch (q.hostMode) {
    case HostMode::StandAlone:
        p.maximizeDrawingWindow();
        q.pause(100);
        SPLASH_SCREEN(q, true);
        break;
    case HostMode::Zavrex:
        q.pause(50);
        ZAV3(q);
        q.pause(50);
        selectFirstFont(s, titleFontChain());
        break;
    case HostMode::Tramora:
        q.pause(50);
        GRID(q);
        q.pause(50);
        selectFirstFont(s, titleFontChain());
        break;
    }

    TOOLBAR_FRAME(q);

    plat::deleteFile(q.inProgramDir("dt_temp"));

    // The start-up has drawn its last. The mouse is attached and the hosted
    // first load runs. The start-up is a command of the window thread: the
    // commands chosen during it run in their order once it has returned, so
    // none draws while the start-up does, none is lost, and a click cannot
    // start an action before the first load.
    if (q.plugins.mouse)
        p.setMouseCallback([&q](int event, int keys, int x, int y) {
            runCommand(q, [&] { q.plugins.mouse(event, keys, x, y); });
        });
    if (isHosted(q.hostMode)) {
        runCommand(q, [&] { startAction(q, kLoadChart); });
        p.raiseFrame();
    }
    if (!isHosted(q.hostMode))
        WINABOUT_EXT(q);
}

}  // namespace quelvo
