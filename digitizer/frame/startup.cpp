// Start-up of the digitizer: single-instance lock, window and layout,
// language and colour settings, start screen, toolbar, and the idle loop.
#include "common/settings_file.h"
#include "digitizer/frame/quelvo.h"
#include "platform/runtime.h"

namespace quelvo {

std::string Quelvo::inProgramDir(const std::string& relative) const {
    if (programDir.empty() || programDir.back() == '/')
        return programDir + relative;
    return programDir + "/" + relative;
}

void Quelvo::pause(int ms) {
    if (pauses)
        p.sleepMs(ms);
}

std::string padded(const std::string& text, std::size_t length) {
    std::string out = text.substr(0, length);
    out.resize(length, ' ');
    return out;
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

const char* saveDescription(HostMode mode, int language) {
    const bool pt = language == 1;
    switch (mode) {
    case HostMode::Zavrex: return pt ? "Salva para ZAV" : "Saves to ZAV";
    case HostMode::Tramora: return pt ? "Salva para Tramora" : "Saves to Tramora";
    default: return pt ? "    Salva (txt)" : "   Saves (txt)";
    }
}

void setStartupDescriptions(Quelvo& q) {
    struct Row {
        const char* pt;
        const char* en;
    };
    static const Row kRows[] = {
        {"       Bitmap", "       Bitmap"}, {"        Eixos", "        Axes"},
        {"       Pontos", "       Points"}, {"      Desfaz", "      Undoes"},
        {"", ""},                          {"       Limpa", "       Clears"},
        {"  Ajustamento", "  Adjustment"},
    };
    for (int k = 1; k <= q.toolbar.buttonCount && k <= kToolbarButtons; ++k) {
        q.toolbar.caption[k] = std::string(kCaptionLength, ' ');
        const Row& row = kRows[k - 1];
        std::string text;
        if (q.uiLanguage == 1 || q.uiLanguage == 2)
            text = k == 5 ? saveDescription(q.hostMode, q.uiLanguage) : q.uiLanguage == 1 ? row.pt : row.en;
        q.toolbar.description[k] = padded(text, kDescriptionLength);
    }
}

namespace {

// Only one copy runs per program folder. A lock left by an earlier run is
// reused; when the lock file cannot be made the program runs without it.
void singleInstanceLock(Quelvo& q) {
    if (plat::acquireInstanceLock("Quelvo_warning") == 1) {
        q.p.messageBox("This software is already running!", "Attention", plat::MsgType::Warning);
        q.p.setExitMode(plat::ExitMode::Quiet);
        q.p.exitProgram(0);
    }
}

void sizeFrame(Quelvo& q) {
    plat::Rect max = q.p.frameMaxRect();
    plat::Rect r{max.x, max.y, static_cast<int>(max.width * 0.98), static_cast<int>(max.height * 0.89)};
    q.p.setFrameRect(r);
    q.p.tileWindows();
    q.pause(50);
    max = q.p.frameMaxRect();
    plat::Rect now = q.p.frameRect();
    if (now.width < max.width || now.height < max.height)
        q.p.maximizeFrame();
    q.pause(10);
    q.p.tileWindows();
    q.pause(200);
}

}  // namespace

void QUICKWIN_TOOLBAR_MODERNA(Quelvo& q, bool idleForever) {
    auto& p = q.p;
    auto& s = p.surface();

    q.pause(50);
    singleInstanceLock(q);
    q.actionCode = kNoAction;
    q.bitmapLoaded = 0;
    q.pause(50);

    plat::WindowConfig cfg = p.windowConfig();
    q.screenWidth = cfg.width;
    q.screenHeight = cfg.height;
    computeOrigin(q.screenWidth, q.screenHeight, q.originX, q.originY);

    q.pause(50);
    plat::WindowConfig want;
    want.title = "BITMAP";
    p.setWindowConfig(want);
    q.pause(50);

    s.setBackgroundRgb(q.hostMode == HostMode::Tramora ? 0xFFFFFF : kSplashBackground);
    s.clear();
    p.toggleStatusBar();
    q.pause(50);
    sizeFrame(q);

    q.uiLanguage = readLanguageFile();
    if (q.uiLanguage == 1 || q.uiLanguage == 2)
        p.setAboutText(aboutText(q.uiLanguage));

    selectFirstFont(s, titleFontChain());

    q.programDir = plat::currentDir();
    if (q.programDir.empty()) {
        if (q.uiLanguage == 1)
            p.messageBox("Falha obtendo o diretório!", "Atenção", plat::MsgType::Warning);
        else if (q.uiLanguage == 2)
            p.messageBox("Failed to get current directory!", "Attention", plat::MsgType::Warning);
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

    q.toolbar.buttonCount = kToolbarButtons;
    q.toolbar.showDescriptions = "SIM";
    setStartupDescriptions(q);

    q.markColor = markColorForChoice(fmtio::readSettingInt("cor_p").value_or(1), q.markColor);

    q.toolbar.extraWidth = -4;
    q.toolbar.left = q.originX + 263;
    TOOLBAR_FRAME(q);

    p.setMouseCallback([&q](int event, int keys, int x, int y) { MOUSE(q, event, keys, x, y); });

    q.busyFlag = kIdle;
    q.popupOpen = false;
    plat::deleteFile("dt_temp");

    if (!isHosted(q.hostMode)) {
        WINABOUT_EXT(q);
    } else {
        setMenusEnabled(q, 2, false);
        q.busyFlag = kBusy;
        q.actionCode = kLoadChart;
        DO_WHILE(q);
        p.raiseFrame();
    }

    while (idleForever)
        p.sleepMs(500);
}

}  // namespace quelvo
