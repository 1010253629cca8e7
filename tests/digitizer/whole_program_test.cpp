// The digitizer as it runs: the runner with the start-up on the window
// thread and no program thread, its pauses real. Before the start-up draws,
// a user on another thread picks Clear, the point colour and Undo; the picks
// are served in the start-up's first pause and kept, and run in that order
// once it has drawn its last (hosted, after the first load; stand-alone,
// before the About box). Then the user leaves through the File menu's last
// item, and the program ends with code 0. In a child process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "digitizer/digitizing/digitizing.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/startup.h"
#include "platform/qt_platform.h"
#include "tests/digitizer/host_mode_names.h"
#include "tests/digitizer/menu_positions.h"

namespace {

namespace fs = std::filesystem;
using quelvo::HostMode;

using namespace quelvo_test::menu;

fs::path folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(TEST_BINARY_DIR) / "work" / (std::string("QuelvoWholeProgram.") + info->name());
}

// Runs the program in the current folder; ends the process with 0 when the
// commands ran as expected and the program ended with code 0, 90 + n
// otherwise.
[[noreturn]] void runProgramOnce(HostMode mode) {
    std::unique_ptr<quelvo::Quelvo> state;
    std::vector<std::string> ran;  // the window thread's
    const std::vector<std::string> expected =
        quelvo::isHosted(mode) ? std::vector<std::string>{"load", "clear", "color", "undo"}
                               : std::vector<std::string>{"clear", "color", "undo", "about"};
    bool keptTillDrawn = true;
    bool startUpReturned = false;  // the window thread's
    std::mutex mutex;
    std::condition_variable changed;
    bool handedOver = false;
    std::thread user;

    plat::ProgramHooks hooks;
    hooks.initialSettings = [&](plat::Platform& p) {
        // As the program's entry point does, then recorders in place of the
        // commands' routines; each notes whether it was kept and found the
        // start-up's toolbar drawn.
        state = std::make_unique<quelvo::Quelvo>(p, mode);
        quelvo::installDigitizing(*state);
        const bool built = quelvo::INITIALSETTINGS(*state);
        auto record = [&](const char* name) {
            return [&, name] {
                ran.push_back(name);
                keptTillDrawn = keptTillDrawn && startUpReturned &&
                                state->p.surface().pixel(5, 40) == quelvo::kBandColor;
            };
        };
        state->plugins.steps[quelvo::kLoadChart] = [&] { ran.push_back("load"); };
        state->plugins.steps[quelvo::kClear] = record("clear");
        state->plugins.steps[quelvo::kUndo] = record("undo");
        state->plugins.commands.pointColor = record("color");
        p.script.about = [&](const std::string&) { ran.push_back("about"); };
        p.script.messageBox = [](const std::string&, const std::string&, plat::MsgType) -> int {
            std::_Exit(91);  // no box expected
        };
        // Tells the window thread when the user's picks wait for it.
        static_cast<plat::QtPlatform&>(p).onHandOverWait = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            handedOver = true;
            changed.notify_all();
        };
        return built;
    };
    hooks.windowMain = [&](plat::Platform& p) {
        user = std::thread([&p] {
            p.runOnWindowThread([&p] {
                p.triggerMenuItem(kFileMenu, kClearItem);
                p.triggerMenuItem(kPreferencesMenu, kPointColorItem);
                p.triggerMenuItem(kFileMenu, kUndoItem);
            });
        });
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return handedOver; });
        }
        quelvo::QUICKWIN_TOOLBAR_MODERNA(*state);
        startUpReturned = true;
        // The picks were answered in the start-up's first pause.
        user.join();
        // The user leaves through the File menu once the kept commands have
        // run and the menu can be picked again.
        const int lastItem = quelvo::isHosted(mode) ? 14 : 16;
        auto* leave = new QTimer(static_cast<plat::QtPlatform&>(p).frame());
        leave->setInterval(10);
        QObject::connect(leave, &QTimer::timeout, [&p, &ran, &expected, leave, lastItem] {
            if (ran.size() < expected.size() || !p.menuItemEnabled(kFileMenu, 0))
                return;
            leave->stop();
            try {
                p.triggerMenuItem(kFileMenu, lastItem);
            } catch (const plat::ProgramAborted&) {
                // The exit ends the program, as a click on it does.
            }
        });
        leave->start();
    };
    const int code = plat::runProgramWith(*qobject_cast<QApplication*>(QCoreApplication::instance()), hooks);

    if (code != 0)
        std::_Exit(92);
    if (ran != expected)
        std::_Exit(93);
    std::_Exit(keptTillDrawn ? 0 : 94);
}

class QuelvoWholeProgram : public ::testing::TestWithParam<HostMode> {};

TEST_P(QuelvoWholeProgram, CommandsPickedBeforeTheStartUpDrawsRunAfterItInOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::remove_all(folder());
    fs::create_directories(folder());
    fs::copy(fs::path(TEST_PROGRAM_FOLDER) / "TB", folder() / "TB", fs::copy_options::recursive);
    fs::copy_file(fs::path(TEST_PROGRAM_FOLDER) / "Points.bmp", folder() / "Points.bmp");
    std::ofstream(folder() / "idioma", std::ios::binary) << "2\n";
    const fs::path previous = fs::current_path();
    fs::current_path(folder());
    EXPECT_EXIT(runProgramOnce(GetParam()), ::testing::ExitedWithCode(0), "");
    fs::current_path(previous);
}

INSTANTIATE_TEST_SUITE_P(Modes, QuelvoWholeProgram,
                         ::testing::Values(HostMode::StandAlone, HostMode::Tramora, HostMode::Zavrex),
                         [](const ::testing::TestParamInfo<HostMode>& info) {
                             return quelvo::hostModeName(info.param);
                         });

}  // namespace
