// A grid generator on the real platform (offscreen), run from a fresh
// program folder that holds the pictures, with the pauses off. Ending the
// program throws ProgramEnded instead of closing the test process.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "grid/frame/gera.h"
#include "grid/frame/menus.h"
#include "platform/qt_platform.h"
#include "platform/runtime.h"

namespace tramora_test {

namespace fs = std::filesystem;

struct ProgramEnded {
    plat::ExitMode mode;
    int code;
};

class TestPlatform : public plat::QtPlatform {
public:
    void setExitMode(plat::ExitMode mode) override {
        exitMode = mode;
        QtPlatform::setExitMode(mode);
    }
    [[noreturn]] void exitProgram(int code) override { throw ProgramEnded{exitMode, code}; }
    // A drawing surface width to report in place of the real one (0: the real one).
    bool setWindowConfig(plat::WindowConfig& cfg) override {
        const bool applied = QtPlatform::setWindowConfig(cfg);
        if (reportedWidth > 0)
            cfg.width = reportedWidth;
        return applied;
    }
    // Called in place of a pause when set (the pause is then skipped).
    void sleepMs(int ms) override {
        if (onSleep)
            onSleep(ms);
        else
            QtPlatform::sleepMs(ms);
    }
    // Keeps the picture each print starts with, then prints as the platform
    // does; a printer that fails (`failPrint` throws) prints nothing.
    void print() override {
        if (failPrint)
            failPrint();
        printed.push_back(surface().snapshot());
        printing = true;
        QtPlatform::print();
        printing = false;
    }
    // Called with every menu or item greyed or enabled, on the caller's thread.
    void setMenuItemEnabled(int menu, int item, bool enabled) override {
        if (onMenuEnabled)
            onMenuEnabled(menu, item, enabled);
        QtPlatform::setMenuItemEnabled(menu, item, enabled);
    }
    plat::ExitMode exitMode = plat::ExitMode::Default;
    int reportedWidth = 0;
    std::vector<QImage> printed;
    std::function<void(int ms)> onSleep;
    std::function<void()> failPrint;
    std::function<void(int menu, int item, bool enabled)> onMenuEnabled;
    std::atomic<bool> printing{false};  // inside print()
};

class TramoraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir_ = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        dir_ = fs::path(TEST_BINARY_DIR) / "work" / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(fs::path(TEST_PROGRAM_FOLDER) / "TB", dir_ / "TB", fs::copy_options::recursive);
        fs::current_path(dir_);
        resetPlatform();
    }

    // A new frame without menus; the program state is dropped with it.
    void resetPlatform() {
        t_.reset();
        platform_.reset();
        platform_ = std::make_unique<TestPlatform>();
        platform_->script.messageBox = [this](const std::string& text, const std::string& caption,
                                              plat::MsgType type) {
            messages.push_back(caption + ": " + text);
            messageTypes.push_back(type);
            return answers.empty() ? int(plat::MsgOk) : takeAnswer();
        };
        platform_->script.about = [this](const std::string& text) { aboutShown.push_back(text); };
    }

    void TearDown() override {
        t_.reset();
        platform_.reset();
        fs::current_path(previousDir_);
    }

    tramora::Tramora& make(bool norvane = false) {
        t_ = std::make_unique<tramora::Tramora>(*platform_, norvane);
        t_->pauses = false;
        return *t_;
    }

    // Builds the menus and runs the start-up up to the main-loop head.
    tramora::Tramora& start(bool norvane = false) {
        auto& t = make(norvane);
        tramora::INITIALSETTINGS(t);
        tramora::GERA(t, false);
        return t;
    }

    // The codes posted by the menu commands that the poll has not taken yet.
    std::vector<int> posted() const { return t_->posted.codes(); }
    // Runs on this thread the part of each waiting request that belongs to
    // the program thread (the command's dialogs and changes), as the poll
    // starts it, and leaves waiting the codes those parts ask for.
    void runCommands() {
        std::vector<tramora::PostedRequest> left;
        while (std::optional<tramora::PostedRequest> r = t_->posted.take()) {
            int code = r->code;
            if (r->command)
                code = r->command(*t_);
            if (code != tramora::kNoRequest)
                left.push_back(tramora::PostedRequest{code, nullptr});
        }
        for (tramora::PostedRequest& r : left)
            t_->posted.post(std::move(r));
    }
    // A menu item picked, and the program thread's part of its command run.
    void pick(int menu, int item) {
        platform_->triggerMenuItem(menu, item);
        runCommands();
    }
    // Passes of the poll until nothing is waiting; the number of passes.
    int pollAll() {
        int passes = 0;
        for (; !t_->posted.empty() && passes < 50; ++passes)
            tramora::POLL_PASS(*t_);
        return passes;
    }

    // A grid of nEta x nQsi nodes on the rectangle x = 0..(nQsi-1)*dx,
    // y = 0..(nEta-1)*dy: node (i, j) at ((j-1)*dx, (i-1)*dy).
    static void rectangularGrid(tramora::Tramora& t, int nEta, int nQsi, double dx, double dy) {
        auto& g = t.grid();
        g.nEta = nEta;
        g.nQsi = nQsi;
        for (int i = 1; i <= nEta; ++i)
            for (int j = 1; j <= nQsi; ++j) {
                g.x(i, j) = (j - 1) * dx;
                g.y(i, j) = (i - 1) * dy;
            }
    }

    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::string readFile(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    plat::Rgb pixel(int x, int y) { return platform_->surface().pixel(x, y); }
    QImage snapshot() { return platform_->surface().snapshot(); }
    QImage picture(const std::string& relative) {
        return QImage(QString::fromStdString((dir_ / relative).string()));
    }

    // Makes every file dialog leave `elsewhere` (made here) current, as a
    // dialog may, before it answers as scripted.
    fs::path fileDialogsLeaveAnotherFolderCurrent() {
        const fs::path elsewhere = dir_ / "elsewhere";
        fs::create_directories(elsewhere);
        auto dialog = platform_->script.fileDialog;
        platform_->script.fileDialog = [dialog, elsewhere](const plat::FileDialogSpec& spec, bool save) {
            fs::current_path(elsewhere);
            return dialog(spec, save);
        };
        return elsewhere;
    }

    TestPlatform& platform() { return *platform_; }
    const fs::path& dir() const { return dir_; }

    std::vector<std::string> messages;
    std::vector<plat::MsgType> messageTypes;
    std::vector<int> answers;  // answers to message boxes, in order (OK when empty)
    std::vector<std::string> aboutShown;

private:
    int takeAnswer() {
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }

    fs::path previousDir_;
    fs::path dir_;
    std::unique_ptr<TestPlatform> platform_;
    std::unique_ptr<tramora::Tramora> t_;
};

inline plat::Rgb rgbOf(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// Items of a menu as texts, separators as "-".
inline std::vector<std::string> menuItems(plat::Platform& p, int menu) {
    std::vector<std::string> out;
    for (int i = 0; i <= p.menuItemCount(menu); ++i)
        out.push_back(i > 0 && p.menuItemIsSeparator(menu, i) ? "-" : p.menuItemText(menu, i));
    return out;
}

}  // namespace tramora_test
