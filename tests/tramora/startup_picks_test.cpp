// The grid generator as it runs (the runner with its window thread and
// program thread, GERA's start-up with its pauses) while a user on another
// thread picks, during the start-up, the commands that name files of the
// program folder: Home Page, Software Help, the grid's colour and the
// coordinate viewer. The program thread is held before each call it makes
// to the platform until the welcome screen is up, and the user picks the
// four items at every one of those places. Each names the program folder's
// own files wherever the start-up stands. In a child process.
#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/captions.h"
#include "common/settings_file.h"
#include "docs/project_info.h"
#include "grid/core/refine.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"
#include "grid/resources/dialogs.h"
#include "platform/qt_platform.h"
#include "tests/tramora/from_outside.h"
#include "tests/support/forwarding_platform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSoftwareHelpItem = 1;
constexpr int kHomePageItem = 9;
constexpr int kChosenColor = 12;  // red

fs::path folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(TEST_BINARY_DIR) / "work" / (std::string("StartUpPicks.") + info->name());
}

using tramora_test::pickFromOutside;
using tramora_test::waitUntil;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "[" + line + "]\n";
    return all;
}

// Runs the program in the current folder; ends the process with 0 when
// every pick named the program folder's files and the program ended with
// code 0.
[[noreturn]] void runProgramOnce() {
    std::unique_ptr<plat_test::ForwardingPlatform> platform;
    std::unique_ptr<tramora::Tramora> state;
    // What the picks asked of the platform, in order (window thread only).
    std::vector<std::string> documents, boxes;
    int colorDialogs = 0;
    // The program thread and the user hand over through relaxed atomics
    // only: a lock or a condition variable between them would order the
    // program thread's writes before the picks for ThreadSanitizer, and
    // hide the unordered accesses this test is there to find.
    std::atomic<int> held{0};     // the program thread's holds so far
    std::atomic<int> served{0};   // the holds at which the user has picked
    std::atomic<bool> startUpOver{false};
    std::thread user;

    plat::ProgramHooks hooks;
    hooks.initialSettings = [&](plat::Platform& p) {
        auto& real = static_cast<plat::QtPlatform&>(p);
        platform = std::make_unique<plat_test::ForwardingPlatform>(real);
        state = std::make_unique<tramora::Tramora>(*platform);
        real.script.openDocument = [&](const std::string& target) {
            documents.push_back(target);
            return true;
        };
        real.script.dialog = [&](plat::Dialog& d) {
            if (d.caption() == "Colors") {
                ++colorDialogs;
                d.setChecked(tramora::ctl::colors::kBlack, false);
                d.setChecked(tramora::ctl::colors::kRed, true);
            } else if (d.caption() != "Coordinates") {
                boxes.push_back("unexpected dialog " + d.caption());
            }
            d.press(tramora::ctl::kOk);
        };
        real.script.messageBox = [&](const std::string& text, const std::string& caption, plat::MsgType type) {
            boxes.push_back(caption + (type == plat::MsgType::Warning ? " (warning): " : ": ") + text);
            return int(plat::MsgOk);
        };
        // Until the welcome screen is up, the program thread waits before
        // each platform call until the user has picked.
        platform->beforeCallOffGuiThread = [&] {
            if (startUpOver.load(std::memory_order_relaxed))
                return;
            if (state->welcomeShown == 1) {
                startUpOver.store(true, std::memory_order_relaxed);
                return;
            }
            const int hold = held.fetch_add(1, std::memory_order_relaxed) + 1;
            waitUntil([&] { return served.load(std::memory_order_relaxed) >= hold; });
        };
        return tramora::INITIALSETTINGS(*state);
    };
    hooks.main = [&](plat::Platform& p) {
        user = std::thread([&p, &state, &held, &served, &startUpOver] {
            for (int hold = 1;; ++hold) {
                waitUntil([&] {
                    return held.load(std::memory_order_relaxed) >= hold ||
                           startUpOver.load(std::memory_order_relaxed);
                });
                if (held.load(std::memory_order_relaxed) < hold)
                    break;
                // Home Page first: it names its file without reading
                // anything else the program thread writes, which would order
                // what it reads after those writes.
                pickFromOutside(p, tramora::kInformationMenu, kHomePageItem);
                pickFromOutside(p, tramora::kInformationMenu, kSoftwareHelpItem);
                pickFromOutside(p, tramora::kPreferencesMenu, tramora::kColorItem);
                pickFromOutside(p, tramora::kActionsMenu, tramora::kCoordinatesItem);
                served.store(hold, std::memory_order_relaxed);
            }
            // The colour's redraws done, the user leaves through File/Exit.
            waitUntil([&] { return state->posted.empty() && p.menuItemEnabled(tramora::kFileMenu, 0); });
            pickFromOutside(p, tramora::kFileMenu, tramora::kExitItem);
        });
        tramora::GERA(*state);
    };
    const int code = plat::runProgramWith(*qobject_cast<QApplication*>(QCoreApplication::instance()), hooks);
    user.join();

    const int holds = held.load();
    // The start-up's pauses alone hold it five times.
    if (holds < 5)
        fail("the program thread was held " + std::to_string(holds) + " times");
    const std::string dir = fs::current_path().string();
    std::vector<std::string> expectedDocuments, expectedBoxes;
    const tramora::ViewerFiles viewed = tramora::viewerFiles(false);
    for (int k = 0; k < holds; ++k) {
        expectedDocuments.push_back(dir + "/" + kHomePage);
        expectedDocuments.push_back(dir + "/" + tramora::text(tramora::Msg::HelpDocument, 2));
        expectedBoxes.push_back(std::string(fmtio::attentionCaption(2)) + " (warning): " +
                                tramora::text(tramora::Msg::FileNotFound, 2) + "\n" + dir + "/" + viewed.first +
                                "\n" + dir + "/" + viewed.second);
    }
    if (documents != expectedDocuments)
        fail("documents opened:\n" + joined(documents) + "expected:\n" + joined(expectedDocuments));
    if (boxes != expectedBoxes)
        fail("boxes shown:\n" + joined(boxes) + "expected:\n" + joined(expectedBoxes));
    if (colorDialogs != holds)
        fail("colour dialogs: " + std::to_string(colorDialogs) + " for " + std::to_string(holds) + " holds");
    if (code != 0)
        fail("exit code " + std::to_string(code));
    std::_Exit(0);
}

TEST(StartUpPicksDeathTest, CommandsPickedDuringTheStartUpNameTheProgramFoldersFiles) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::remove_all(folder());
    fs::create_directories(folder());
    fs::copy(fs::path(TEST_PROGRAM_FOLDER) / "TB", folder() / "TB", fs::copy_options::recursive);
    std::ofstream(folder() / "idioma", std::ios::binary) << "2\n";
    std::ofstream(folder() / "cor", std::ios::binary) << "0\n";
    const fs::path previous = fs::current_path();
    fs::current_path(folder());

    EXPECT_EXIT(runProgramOnce(), ::testing::ExitedWithCode(0), "");

    fs::current_path(previous);
    // The colour chosen was kept in the program folder.
    EXPECT_EQ(fmtio::readSettingInt((folder() / "cor").string()), kChosenColor);
}

}  // namespace
