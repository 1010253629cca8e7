// A platform that passes every call on to a real one, and first lets a test
// act on each call made off the GUI thread: a program given it runs on the
// real platform (its frame, menus, scripts, surface and threads), while the
// test sees where the program thread stands. The scripts are the real
// platform's; this one's own are not used.
#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt_platform.h"

namespace plat_test {

// Wraps a QtPlatform held by reference, so the real platform must outlive this object; every
// override below calls through pass, and exitProgram calls before itself, so each call gets the
// same hook check.
class ForwardingPlatform : public plat::Platform {
    plat::QtPlatform& real_;

    // The hook runs only when one is set and the caller is not on the GUI thread; calls made on
    // the GUI thread go straight to the real platform without it.
    void before() const {
        if (beforeCallOffGuiThread && !real_.onGuiThread())
            beforeCallOffGuiThread();
    }
    // Runs the hook, then the call, and returns whatever the call returns, so void and
    // value-returning overrides share one path; each override's lambda captures by reference, so
    // arguments and out-parameters reach the real platform unchanged.
    template <class Call>
    auto pass(Call call) const {
        before();
        return call();
    }

public:
    // Points the surface_ member it inherits at the real platform's surface, so code that asks
    // this platform for its surface draws on the real one.
    explicit ForwardingPlatform(plat::QtPlatform& real) : real_(real) {
        // The real platform's surface, not owned.
        surface_.reset(&real.surface());
    }
    // release drops the pointer without deleting it, so destroying this wrapper leaves the real
    // platform's surface alive for its owner.
    ~ForwardingPlatform() override { (void)surface_.release(); }
    // Copies are barred: each copy would point at the same surface, and each would release it on
    // destruction.
    ForwardingPlatform(const ForwardingPlatform&) = delete;
    ForwardingPlatform& operator=(const ForwardingPlatform&) = delete;

    // Called before each call made off the GUI thread is passed on; the call
    // waits for it to return. Set before the program thread starts.
    std::function<void()> beforeCallOffGuiThread;

    plat::Rect screen() override { return pass([&] { return real_.screen(); }); }
    plat::WindowConfig windowConfig() override { return pass([&] { return real_.windowConfig(); }); }
    // cfg is passed by reference, so anything the real platform writes into it reaches the caller.
    bool setWindowConfig(plat::WindowConfig& cfg) override {
        return pass([&] { return real_.setWindowConfig(cfg); });
    }
    plat::Rect frameMaxRect() override { return pass([&] { return real_.frameMaxRect(); }); }
    plat::Rect frameRect() override { return pass([&] { return real_.frameRect(); }); }
    void setFrameRect(const plat::Rect& r) override { pass([&] { real_.setFrameRect(r); }); }
    void maximizeFrame() override { pass([&] { real_.maximizeFrame(); }); }
    void tileWindows() override { pass([&] { real_.tileWindows(); }); }
    void maximizeDrawingWindow() override { pass([&] { real_.maximizeDrawingWindow(); }); }
    void toggleStatusBar() override { pass([&] { real_.toggleStatusBar(); }); }
    // x and y are filled in by the real platform through the reference capture.
    void scrollPosition(int& x, int& y) override { pass([&] { real_.scrollPosition(x, y); }); }
    void setScrollPosition(int x, int y) override { pass([&] { real_.setScrollPosition(x, y); }); }
    void raiseFrame() override { pass([&] { real_.raiseFrame(); }); }

    // The callback is moved into the real platform inside the lambda; pass calls the lambda once,
    // so the move happens only once.
    void appendMenuItem(int menu, const std::string& text, plat::MenuCallback cb) override {
        pass([&] { real_.appendMenuItem(menu, text, std::move(cb)); });
    }
    void appendSeparator(int menu) override { pass([&] { real_.appendSeparator(menu); }); }
    void renameMenuItem(int menu, int item, const std::string& text) override {
        pass([&] { real_.renameMenuItem(menu, item, text); });
    }
    void setMenuItemEnabled(int menu, int item, bool enabled) override {
        pass([&] { real_.setMenuItemEnabled(menu, item, enabled); });
    }
    void insertMenu(int menu, const std::string& title) override { pass([&] { real_.insertMenu(menu, title); }); }
    void deleteMenu(int menu) override { pass([&] { real_.deleteMenu(menu); }); }
    int menuCount() override { return pass([&] { return real_.menuCount(); }); }
    int menuItemCount(int menu) override { return pass([&] { return real_.menuItemCount(menu); }); }
    std::string menuItemText(int menu, int item) override {
        return pass([&] { return real_.menuItemText(menu, item); });
    }
    bool menuItemEnabled(int menu, int item) override {
        return pass([&] { return real_.menuItemEnabled(menu, item); });
    }
    bool menuItemIsSeparator(int menu, int item) override {
        return pass([&] { return real_.menuItemIsSeparator(menu, item); });
    }
    void triggerMenuItem(int menu, int item) override { pass([&] { real_.triggerMenuItem(menu, item); }); }

    void setAboutText(const std::string& text) override { pass([&] { real_.setAboutText(text); }); }
    std::string aboutText() override { return pass([&] { return real_.aboutText(); }); }
    void showAbout() override { pass([&] { real_.showAbout(); }); }
    void showUsingHelp() override { pass([&] { real_.showUsingHelp(); }); }
    void print() override { pass([&] { real_.print(); }); }

    void setLanguage(bool portuguese) override { pass([&] { real_.setLanguage(portuguese); }); }
    // A const override is possible because pass and before are const members.
    bool portuguese() const override { return pass([&] { return real_.portuguese(); }); }

    int messageBox(const std::string& text, const std::string& caption, plat::MsgType type) override {
        return pass([&] { return real_.messageBox(text, caption, type); });
    }
    int runDialog(plat::Dialog& dlg) override { return pass([&] { return real_.runDialog(dlg); }); }
    std::optional<std::string> openFileDialog(const plat::FileDialogSpec& spec) override {
        return pass([&] { return real_.openFileDialog(spec); });
    }
    std::optional<std::string> saveFileDialog(const plat::FileDialogSpec& spec) override {
        return pass([&] { return real_.saveFileDialog(spec); });
    }

    void setMouseCallback(plat::MouseCallback cb) override { pass([&] { real_.setMouseCallback(std::move(cb)); }); }
    // The hook runs before the wait starts, not when the button is released, so a test sees the
    // program thread just as it begins to block.
    void waitLeftRelease(int& x, int& y) override { pass([&] { real_.waitLeftRelease(x, y); }); }

    bool openDocument(const std::string& target) override { return pass([&] { return real_.openDocument(target); }); }
    bool showTextFile(const std::string& path) override { return pass([&] { return real_.showTextFile(path); }); }
    int startAndWait(const std::string& program, const std::vector<std::string>& args) override {
        return pass([&] { return real_.startAndWait(program, args); });
    }
    void beep(int frequencyHz, int durationMs) override { pass([&] { real_.beep(frequencyHz, durationMs); }); }
    // Only the handing-over call is preceded by the hook; the command itself runs on the window
    // thread without it.
    void runOnWindowThread(const std::function<void()>& command) override {
        pass([&] { real_.runOnWindowThread(command); });
    }
    void sleepMs(int ms) override { pass([&] { real_.sleepMs(ms); }); }

    void setExitMode(plat::ExitMode mode) override { pass([&] { real_.setExitMode(mode); }); }
    // Calls before directly instead of going through pass, since there is nothing to return; the
    // hook still runs first when the caller is off the GUI thread.
    [[noreturn]] void exitProgram(int code) override {
        before();
        real_.exitProgram(code);
        std::abort();  // not reached: the real platform's end does not return
    }
};

}  // namespace plat_test
