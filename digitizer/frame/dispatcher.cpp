// The action callbacks and the dispatcher that runs every step action with
// the pressed-button feedback and the busy guard, and the guards that give
// the window back when a command fails.
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/toolbar.h"
#include "platform/command_failure.h"

#include <exception>

namespace quelvo {

namespace {

// Runs a function when the scope ends, also by an exception, unless
// dismissed. A failure of the function itself is swallowed: a destructor
// must not throw, and the failure that unwinds is the one to report.
class ScopeGuard {
public:
    explicit ScopeGuard(const std::function<void()>& onExit) : onExit_(onExit) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() {
        if (!armed_)
            return;
        try {
            onExit_();
        } catch (...) {
        }
    }
    void dismiss() { armed_ = false; }

private:
    const std::function<void()>& onExit_;
    bool armed_ = true;
};

// Steps 7 to 12 of a step action: menus, flags, captions, the button at rest.
void finishStepAction(Quelvo& q, int code) {
    setMenusEnabled(q, menusGreyedBy(MenuCommand::Action), true);
    q.flags.busyFlag = kIdle;
    q.flags.actionCode = kNoAction;
    BUTTONS(q, 1);
    eraseButtonEdge(q, code);
    LOAD_BMP(q, iconPath(q, code, false), q.toolbar.buttonX(code) + 2, 5);
    if (q.toolbar.descriptionsShown())
        DESCRITOR(q, 0);
}

void finishLanguageChange(Quelvo& q) {
    setMenusEnabled(q, menusGreyedBy(MenuCommand::Language), true);
    q.flags.busyFlag = kIdle;
    q.flags.actionCode = kNoAction;
    BUTTONS(q, 1);
}

}  // namespace

void handingBack(const std::function<void()>& work, const std::function<void()>& handBack) {
    ScopeGuard guard(handBack);
    try {
        work();
    } catch (const plat::ProgramAborted&) {
        guard.dismiss();
        throw;
    }
}

void runCommand(Quelvo& q, const std::function<void()>& command) {
    plat::runCatchingFailure(command,
                             [&q](const std::string& what) { plat::showCommandFailed(q.p, q.settings.uiLanguage, what); });
}

void SOM(const std::string&) {}

void setMenusEnabled(Quelvo& q, int lastMenu, bool enabled) {
    for (int m = 1; m <= lastMenu; ++m)
        q.p.setMenuItemEnabled(m, 0, enabled);
}

void setMenusEnabled(Quelvo& q, MenuSet menus, bool enabled) {
    for (int m = 1; m <= 3; ++m)
        if (menus.has(m))
            q.p.setMenuItemEnabled(m, 0, enabled);
}

void startAction(Quelvo& q, int action) {
    setMenusEnabled(q, menusGreyedBy(action == kLanguageChange ? MenuCommand::Language : MenuCommand::Action),
                    false);
    q.flags.busyFlag = kBusy;
    q.flags.actionCode = action;
    DO_WHILE(q, action);
}

void NOVO(Quelvo& q) { startAction(q, kLoadChart); }
void ABRIR(Quelvo& q) { startAction(q, kAxesPrompt); }
void EXEC(Quelvo& q) { startAction(q, kPointsPrompt); }
void RESULTADOS(Quelvo& q) { startAction(q, kUndo); }
void PP1(Quelvo& q) { startAction(q, kSaveData); }
void PP2(Quelvo& q) { startAction(q, kClear); }
void PP3(Quelvo& q) { startAction(q, kAdjust); }

void BUTTON_BEVEL(plat::Surface& s, int x, int w, int top, int bottom, bool raised) {
    const int right = x + w + 30;
    const plat::Rgb light = raised ? 0xD0D0D0 : 0x505050;
    const plat::Rgb dark = raised ? 0x505050 : 0xD0D0D0;
    const plat::Rgb outerLight = raised ? 0xFFFFFF : 0x000000;
    const plat::Rgb outerDark = raised ? 0x000000 : 0xFFFFFF;

    s.setColorRgb(light);
    s.moveTo(x + 1, bottom - 2);
    s.lineTo(x + 1, top + 1);
    s.lineTo(x + w + 28, top + 1);

    s.setColorRgb(dark);
    s.moveTo(x + 1, bottom - 1);
    s.lineTo(x + w + 29, bottom - 1);
    s.lineTo(x + w + 29, top + 1);

    s.setColorRgb(outerLight);
    s.moveTo(x, top);
    s.lineTo(right, top);
    s.moveTo(x, top);
    s.lineTo(x, bottom);

    s.setColorRgb(outerDark);
    s.lineTo(right, bottom);
    s.lineTo(right, top);
}

// The window is handed back (menus enabled, flags cleared, button at rest)
// however the step ends; a failure then passes on to the command's caller,
// which reports it (runCommand).
void DO_WHILE(Quelvo& q, int code) {
    if (code >= kLoadChart && code <= kAdjust) {
        handingBack(
            [&] {
                BUTTONS(q, 0);
                BUTTON_BEVEL(q.p.surface(), q.toolbar.buttonX(code), q.toolbar.extraWidth, 3, 27, false);
                drawIcon(q, code, true);
                q.pause(100);
                if (q.plugins.steps[code])
                    q.plugins.steps[code]();
                q.pause(100);
            },
            [&] { finishStepAction(q, code); });
    } else if (code == kLanguageChange) {
        handingBack(
            [&] {
                BUTTONS(q, 0);
                q.pause(100);
                LANGUAGE_CHANGE(q);
                q.pause(100);
            },
            [&] { finishLanguageChange(q); });
    }
}

}  // namespace quelvo
