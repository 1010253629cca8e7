// The grid generator as it runs: the runner with its two threads, GERA's
// start-up and 200 ms poll, File/Open chosen once from the menu, the dialogs
// answered by a script, and File/Exit at the end; in a child process. The
// coordinate files it leaves are checked against the plain sweep loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <thread>

#include "grid/core/coordinate_files.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"
#include "platform/qt_platform.h"
#include "tests/tramora/from_outside.h"
#include "tests/tramora/generation_helpers.h"

namespace {

namespace fs = std::filesystem;
using namespace tramora_test::annulus;

constexpr int kEta = 8, kQsi = 10;

// The running test's own folder, so that the tests can run side by side.
fs::path folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(TEST_BINARY_DIR) / "work" / (std::string("WholeProgram.") + info->name());
}

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

constexpr int kZoomMenu = 5;  // added by the enlarged view: "zoom (-)"

using tramora_test::pickFromOutside;
using tramora_test::waitUntil;

// What the user does once the grid is finished, before File/Exit.
enum class Then {
    Exit,
    // Zoom (+), then zoom (-) as soon as it shows, while the program thread
    // polls; File/Exit only when both were done.
    ZoomInAndOut,
    // Print, whose request fails (out of memory); File/Exit once the error
    // box was answered and the menus are back.
    FailingPrint,
};

// Runs the program in the current folder; ends the process with the
// program's exit code (0 after File/Exit), 90 + n when something went wrong.
[[noreturn]] void runProgramOnce(Then then = Then::Exit) {
    const bool zoomInAndOut = then == Then::ZoomInAndOut;
    const bool failingPrint = then == Then::FailingPrint;
    std::unique_ptr<tramora::Tramora> state;
    auto zooms = std::make_shared<std::atomic<int>>(0);
    auto failures = std::make_shared<std::atomic<int>>(0);
    plat::ProgramHooks hooks;
    hooks.initialSettings = [&](plat::Platform& p) {
        state = std::make_unique<tramora::Tramora>(p);
        if (failingPrint)
            state->requests.print = [](tramora::Tramora&) -> tramora::RequestEnd { throw std::bad_alloc(); };
        tramora::Routine zoom = state->requests.zoom;
        state->requests.zoom = [zoom, zooms](tramora::Tramora& t) {
            const tramora::RequestEnd end = zoom(t);
            ++*zooms;
            return end;
        };
        return tramora::INITIALSETTINGS(*state);
    };
    hooks.main = [&](plat::Platform& p) {
        tramora::Tramora& t = *state;
        p.script.dialog = [&](plat::Dialog& d) {
            d.press(1);  // file kind: contour; interior: linked; Initial Grid: calculate
        };
        p.script.fileDialog = [](const plat::FileDialogSpec&, bool) -> std::optional<std::string> {
            return (folder() / "sector.txt").string();
        };
        auto questions = std::make_shared<std::atomic<int>>(0);
        p.script.messageBox = [&t, &p, questions, zooms, failures, zoomInAndOut, failingPrint](
                                  const std::string& text, const std::string& caption, plat::MsgType type) {
            if (type != plat::MsgType::YesNo) {
                // The only warning expected: the failed print's.
                if (!failingPrint || type != plat::MsgType::Warning || caption != "Error" ||
                    text != "The command failed: " + std::string(std::bad_alloc().what()))
                    std::_Exit(91);
                ++*failures;
                return int(plat::MsgOk);
            }
            if (++*questions == 1)
                return int(plat::MsgYes);
            // The grid is finished: leave through File/Exit once the
            // main-loop head has enabled the File menu again.
            std::thread([&p, zooms, failures, zoomInAndOut, failingPrint] {
                waitUntil([&p] { return p.menuItemEnabled(tramora::kFileMenu, 0); });
                if (failingPrint) {
                    // File comes back before the Actions items get their
                    // states: a pick before that is refused by the grey menu.
                    waitUntil([&p] {
                        return p.menuItemEnabled(tramora::kActionsMenu, 0) &&
                               p.menuItemEnabled(tramora::kActionsMenu, tramora::kPrintItem);
                    });
                    pickFromOutside(p, tramora::kActionsMenu, tramora::kPrintItem);
                    waitUntil([&failures] { return *failures >= 1; });
                    waitUntil([&p] {
                        return p.menuItemEnabled(tramora::kFileMenu, 0) &&
                               p.menuItemEnabled(tramora::kActionsMenu, 0) &&
                               p.menuItemEnabled(tramora::kActionsMenu, tramora::kPrintItem);
                    });
                }
                if (zoomInAndOut) {
                    // As a user does: Zoom (+) once it can be picked, then
                    // zoom (-) from the menu the enlarged view adds, perhaps
                    // while the poll still draws the enlarged view.
                    waitUntil([&p] {
                        return p.menuItemEnabled(tramora::kActionsMenu, 0) &&
                               p.menuItemEnabled(tramora::kActionsMenu, tramora::kZoomItem);
                    });
                    pickFromOutside(p, tramora::kActionsMenu, tramora::kZoomItem);
                    // The menu shows before its item is added.
                    waitUntil([&p] {
                        return p.menuCount() >= kZoomMenu && p.menuItemEnabled(kZoomMenu, 0) &&
                               p.menuItemEnabled(kZoomMenu, 1);
                    });
                    pickFromOutside(p, kZoomMenu, 1);
                    waitUntil([&zooms] { return *zooms >= 2; });
                    if (*zooms != 2)
                        std::_Exit(94);
                    waitUntil([&p] { return p.menuItemEnabled(tramora::kFileMenu, 0); });
                }
                pickFromOutside(p, tramora::kFileMenu, tramora::kExitItem);
            }).detach();
            return int(plat::MsgNo);
        };
        // The user chooses File/Open once, before the start-up (with its
        // pauses and the welcome screen) has ended: the program keeps the
        // request and its first poll opens the file-kind dialog.
        p.triggerMenuItem(tramora::kFileMenu, tramora::kOpenItem);
        tramora::GERA(t);
    };
    const int code = plat::runProgramWith(*qobject_cast<QApplication*>(QCoreApplication::instance()), hooks);
    std::_Exit(code == 0 ? 0 : 92);
}

void prepareFolder() {
    fs::remove_all(folder());
    fs::create_directories(folder());
    fs::copy(fs::path(TEST_PROGRAM_FOLDER) / "TB", folder() / "TB", fs::copy_options::recursive);
    std::ofstream(folder() / "sector.txt", std::ios::binary) << annulusContour(kEta, kQsi);
    std::ofstream(folder() / "idioma", std::ios::binary) << "2\n";
}

TEST(WholeProgramDeathTest, OpensAContourAndLeavesTheKernelsGridInItsFiles) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    prepareFolder();
    const fs::path previous = fs::current_path();
    fs::current_path(folder());

    EXPECT_EXIT(runProgramOnce(), ::testing::ExitedWithCode(0), "");

    fs::current_path(previous);
    const auto expected = expectedGrid(kEta, kQsi, true, 132);
    const auto files = tramora::coordinateFiles(*expected, 2);
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(contentOf(folder() / "grid.txt"), files->grid);
    EXPECT_EQ(contentOf(folder() / "grid_qsi_eta.txt"), files->gridQsiEta);
    EXPECT_EQ(contentOf(folder() / "node.txt"), files->node);
    EXPECT_EQ(contentOf(folder() / "node_qsi_eta.txt"), files->nodeQsiEta);
}

// Zoom (+) and zoom (-) picked while the program thread polls and draws are
// both kept and performed in turn before File/Exit ends the run.
TEST(WholeProgramDeathTest, ZoomInAndOutPickedWhileThePollRunsAreBothDone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    prepareFolder();
    const fs::path previous = fs::current_path();
    fs::current_path(folder());
    EXPECT_EXIT(runProgramOnce(Then::ZoomInAndOut), ::testing::ExitedWithCode(0), "");
    fs::current_path(previous);
}

// A request that fails does not end the program: its error box is shown,
// the menus come back, the grid's files stay, and File/Exit ends the run
// with code 0.
TEST(WholeProgramDeathTest, AFailedRequestIsReportedAndTheProgramGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    prepareFolder();
    const fs::path previous = fs::current_path();
    fs::current_path(folder());
    EXPECT_EXIT(runProgramOnce(Then::FailingPrint), ::testing::ExitedWithCode(0), "");
    fs::current_path(previous);
    const auto files = tramora::coordinateFiles(*expectedGrid(kEta, kQsi, true, 132), 2);
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(contentOf(folder() / "grid.txt"), files->grid);
}

}  // namespace
