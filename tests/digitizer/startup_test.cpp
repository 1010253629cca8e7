#include <gtest/gtest.h>

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_errors.h"

#include "tests/digitizer/fixture.h"
#include "tests/support/cannot_write.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/startup.h"
#include "tests/grid/temp_folder.h"

namespace {

using quelvo::HostMode;
using quelvo_test::QuelvoFixture;
namespace fs = std::filesystem;

TEST(Layout, OriginCentresThe800By600Layout) {
    struct Case {
        int w, h, ox, oy;
    };
    const Case cases[] = {
        {800, 600, 0, 0},     {640, 480, 0, 0},       {1024, 768, 112, 84},
        {1280, 1024, 240, 212}, {1025, 768, 112, 84}, {1024, 576, 112, -12},
    };
    for (const auto& c : cases) {
        int ox = -1, oy = -1;
        quelvo::computeOrigin(c.w, c.h, ox, oy);
        EXPECT_EQ(ox, c.ox) << c.w << "x" << c.h;
        EXPECT_EQ(oy, c.oy) << c.w << "x" << c.h;
    }
}

TEST(Layout, MarkColourChoices) {
    EXPECT_EQ(quelvo::markColorForChoice(1, 0), 0x00FFFFu);
    EXPECT_EQ(quelvo::markColorForChoice(2, 0), 0x0000FFu);
    EXPECT_EQ(quelvo::markColorForChoice(3, 0), 0xFF0000u);
    EXPECT_EQ(quelvo::markColorForChoice(4, 0), 0xFFCC00u);
    EXPECT_EQ(quelvo::markColorForChoice(7, 0x000000), 0x000000u);
    EXPECT_EQ(quelvo::markColorForChoice(0, 0x123456), 0x123456u);
}

TEST_F(QuelvoFixture, StandAloneStartWithoutSettingsFiles) {
    writeFile("dt_temp", "left over");
    auto& q = start();

    EXPECT_EQ(q.settings.uiLanguage, 2);
    EXPECT_TRUE(fs::exists(dir() / "idioma"));
    EXPECT_EQ(readFile("idioma"), "");
    EXPECT_EQ(q.settings.markColor, 0x00FFFFu);
    EXPECT_TRUE(fs::exists(dir() / "cor_p"));
    EXPECT_FALSE(fs::exists(dir() / "dt_temp"));
    EXPECT_TRUE(fs::exists(dir() / "Quelvo_warning"));
    EXPECT_EQ(q.settings.programDir, fs::current_path().string());

    // The offscreen screen is 800 pixels wide: the layout is not shifted.
    EXPECT_EQ(q.settings.screenWidth, 800);
    EXPECT_EQ(q.settings.originX, 0);
    EXPECT_EQ(q.toolbar.left, 263);
    EXPECT_EQ(q.toolbar.extraWidth, -4);
    EXPECT_EQ(q.toolbar.buttonCount, 7);
    EXPECT_EQ(q.toolbar.showDescriptions, "SIM");
    EXPECT_EQ(q.toolbar.description[4], quelvo::padded("      Undoes", 50));
    EXPECT_EQ(q.toolbar.description[5], quelvo::padded("   Saves (txt)", 50));
    EXPECT_EQ(q.toolbar.caption[1], std::string(15, ' '));
    EXPECT_EQ(q.flags.busyFlag, 0);
    EXPECT_EQ(q.flags.actionCode, 0);

    ASSERT_EQ(aboutShown.size(), 1u);
    EXPECT_NE(aboutShown[0].find("Version"), std::string::npos);

    // Splash background, the toolbar face, band and the first icon.
    EXPECT_EQ(pixel(20, 300), 0x909090u);
    EXPECT_EQ(pixel(100, 15), 0xC0C0C0u);
    EXPECT_EQ(pixel(100, 40), 0xB0B0B0u);
    EXPECT_EQ(pixel(100, 54), 0x000000u);
    for (int k = 1; k <= 7; ++k) {
        const QImage icon = picture("TB/Fig" + std::to_string(k) + ".bmp");
        ASSERT_FALSE(icon.isNull()) << k;
        EXPECT_EQ(mismatches(icon, q.toolbar.buttonX(k) + 2, 5), 0) << k;
    }
    // Separators left of button 1 and right of button 7.
    EXPECT_EQ(pixel(261, 10), 0x707070u);
    EXPECT_EQ(pixel(262, 10), 0xFFFFFFu);
    EXPECT_EQ(pixel(263 + 6 * 31 + 28, 10), 0x707070u);
}

TEST_F(QuelvoFixture, PortugueseSettingsAndAnOddColour) {
    writeFile("idioma", " 1\n");
    writeFile("cor_p", " 7\n");
    auto& q = start();
    EXPECT_EQ(q.settings.uiLanguage, 1);
    EXPECT_EQ(q.settings.markColor, 0x000000u);
    EXPECT_EQ(q.toolbar.description[2], quelvo::padded("        Eixos", 50));
    EXPECT_EQ(q.toolbar.description[7], quelvo::padded("  Ajustamento", 50));
    ASSERT_EQ(aboutShown.size(), 1u);
    EXPECT_NE(aboutShown[0].find("Versão"), std::string::npos);
}

TEST_F(QuelvoFixture, AnyLanguageButPortugueseIsEnglishEverywhere) {
    for (const char* value : {"3", " 0\n", "-1", "           99\n"}) {
        SCOPED_TRACE(value);
        writeFile("idioma", value);
        messages.clear();
        aboutShown.clear();
        auto& q = make();
        quelvo::INITIALSETTINGS(q);
        quelvo::QUICKWIN_TOOLBAR_MODERNA(q);
        EXPECT_EQ(q.settings.uiLanguage, 2);
        EXPECT_EQ(q.toolbar.description[1], quelvo::padded("       Bitmap", 50));
        EXPECT_EQ(q.toolbar.description[5], quelvo::padded("   Saves (txt)", 50));
        ASSERT_EQ(aboutShown.size(), 1u);
        EXPECT_EQ(aboutShown[0], quelvo::aboutText(2));
        EXPECT_EQ(platform().menuItemText(1, 1), "&1 Load Graphic Bitmap");
        // Warnings and questions are shown, in English.
        platform().triggerMenuItem(1, 8);
        EXPECT_EQ(messages, std::vector<std::string>{"Attention: Go to the \"Step 1: Bitmap\"!"});
        TearDown();
        SetUp();
    }
}

TEST_F(QuelvoFixture, TramoraModeRunsActionOneWithMenusGreyAndMouseIgnored) {
    int calls = 0;
    auto& q = make(HostMode::Tramora);
    quelvo::INITIALSETTINGS(q);
    q.plugins.steps[quelvo::kLoadChart] = [&] {
        ++calls;
        EXPECT_FALSE(platform().menuItemEnabled(1, 0));
        EXPECT_FALSE(platform().menuItemEnabled(2, 0));
        EXPECT_TRUE(platform().menuItemEnabled(3, 0));
        EXPECT_EQ(q.flags.busyFlag, quelvo::kBusy);
        EXPECT_EQ(q.flags.actionCode, quelvo::kLoadChart);
        // A hover over a button while the action runs changes nothing.
        const QImage before = platform().surface().snapshot();
        quelvo::MOUSE(q, plat::MouseMove, 0, q.toolbar.buttonX(3) + 10, 15);
        EXPECT_EQ(platform().surface().snapshot(), before);
    };
    quelvo::QUICKWIN_TOOLBAR_MODERNA(q);

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aboutShown.empty());
    EXPECT_TRUE(platform().menuItemEnabled(1, 0));
    EXPECT_TRUE(platform().menuItemEnabled(2, 0));
    EXPECT_EQ(q.flags.busyFlag, 0);
    EXPECT_EQ(q.flags.actionCode, 0);
    EXPECT_EQ(q.toolbar.description[5], quelvo::padded("Saves to Tramora", 50));
    // White background, the grey panel of the start screen.
    EXPECT_EQ(pixel(5, 300), 0x777777u);
    EXPECT_EQ(pixel(700, 550), 0xF5F5F5u);
}

// A second copy in the same folder shows the English warning and ends with
// code 0; the first copy's lock file stays.
TEST_F(QuelvoFixture, SecondCopyWarnsAndEndsQuietly) {
    ASSERT_EQ(plat::acquireInstanceLock("Quelvo_warning"), 0);
    writeFile("idioma", " 1");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform().script.messageBox = [](const std::string& text, const std::string& caption,
                                              plat::MsgType type) {
                if (type == plat::MsgType::Warning)
                    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
                return int(plat::MsgOk);
            };
            start();
        },
        ::testing::ExitedWithCode(0), "\\[Attention\\] This software is already running!");
    EXPECT_TRUE(fs::exists(dir() / "Quelvo_warning"));
}

// A lock file that cannot be made, for whatever reason, ends the start as a
// held one does: the English warning and a quiet end with code 0. A link in
// its place is not followed: the file it leads to stays as it was, a
// dangling link's target is not created.
TEST_F(QuelvoFixture, ALockFileThatCannotBeMadeEndsTheStartQuietly) {
    const fs::path outside = dir().parent_path() / (dir().filename().string() + ".outside");
    fs::remove_all(outside);
    fs::create_directories(outside);
    std::ofstream(outside / "victim") << "someone else's file";
    const fs::path lock = dir() / "Quelvo_warning";
    // The language file is there: the start reaches the lock.
    writeFile("idioma", " 2\n");
    const std::vector<UnmakeableLock> cases = unmakeableLocks(lock, outside);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lock);
        c.plant();
        EXPECT_EXIT(
            {
                platform().script.messageBox = [](const std::string& text, const std::string& caption,
                                                  plat::MsgType type) {
                    if (type == plat::MsgType::Warning)
                        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
                    return int(plat::MsgOk);
                };
                // The child process alone: it need not be undone.
                std::optional<AsUserWhoCannotWrite> cannotWrite;
                if (c.readOnlyFolder)
                    cannotWrite.emplace(dir());
                start();
            },
            ::testing::ExitedWithCode(0), "\\[Attention\\] This software is already running!");
        // The folders as the child left them (it ran this test up to here).
        EXPECT_EQ(testfiles::contentOf(outside / "victim"), "someone else's file");
        EXPECT_FALSE(fs::exists(outside / "nothing"));
        EXPECT_EQ(fs::exists(fs::symlink_status(lock)), !c.readOnlyFolder);
    }
    fs::remove_all(outside);
}

// What a run of the program showed before it ended: every box, in order
// ("caption: text"), and whether the main routine began. A child process
// writes it on one line, then ends with the program's exit code.
std::string endReport(const std::vector<std::string>& boxes, bool mainRoutineRan) {
    std::string line = "boxes:";
    for (const std::string& box : boxes)
        line += " <" + box + ">";
    return line + (mainRoutineRan ? " | main routine ran" : " | main routine not run") + " | end\n";
}

// A death test's pattern that matches `text` and nothing in its place.
std::string exactly(const std::string& text) {
    std::string pattern;
    for (char c : text) {
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// Runs the digitizer as its entry point does (the runner, the menu bar's
// set-up, the start-up on the window thread) in the current folder, as a
// user who cannot write it when asked; then writes endReport and ends with
// the program's exit code. A start that goes on to the About box ends the
// process with 95 after the report.
[[noreturn]] void runProgramAndReport(bool asUserWhoCannotWrite) {
    // The child process alone: it need not be undone.
    std::optional<AsUserWhoCannotWrite> cannotWrite;
    if (asUserWhoCannotWrite)
        cannotWrite.emplace(fs::current_path());
    std::unique_ptr<quelvo::Quelvo> state;
    std::vector<std::string> boxes;
    bool mainRoutineRan = false;
    plat::ProgramHooks hooks;
    hooks.initialSettings = [&](plat::Platform& p) {
        p.script.messageBox = [&boxes](const std::string& text, const std::string& caption, plat::MsgType) {
            boxes.push_back(caption + ": " + text);
            return int(plat::MsgOk);
        };
        p.script.about = [&](const std::string&) {
            std::fputs(endReport(boxes, mainRoutineRan).c_str(), stderr);
            std::_Exit(95);
        };
        state = std::make_unique<quelvo::Quelvo>(p, HostMode::StandAlone);
        quelvo::installDigitizing(*state);
        return quelvo::INITIALSETTINGS(*state);
    };
    hooks.windowMain = [&](plat::Platform&) {
        mainRoutineRan = true;
        quelvo::QUICKWIN_TOOLBAR_MODERNA(*state);
    };
    const int code = plat::runProgramWith(*qobject_cast<QApplication*>(QCoreApplication::instance()), hooks);
    std::fputs(endReport(boxes, mainRoutineRan).c_str(), stderr);
    std::_Exit(code);
}

// A program folder the program cannot use shows one box, then the program
// ends quietly with code 0. A language file that is missing and cannot be
// created ends it while the menus are set up, before the main routine; a
// language file that is there lets the start reach the lock, which cannot be
// made in a folder this user cannot write, and nothing is said about the
// colour file before that box.
TEST(QuelvoFolderItCannotUse, OneBoxThenTheEnd) {
    const std::string lockBox = "Attention: This software is already running!";
    const std::string denied = fmtio::systemErrorText(EACCES);
    const std::string isFolder = fmtio::systemErrorText(EISDIR);
    struct Case {
        const char* name;
        std::vector<const char*> folders;  // made in the program folder
        const char* language;              // the language file's content, if there is one
        bool cannotWrite;
        std::string box;
        bool mainRoutineRan;
    };
    const Case cases[] = {
        {"no language file, a folder this user cannot write", {}, nullptr, true,
         "Attention: The file \"idioma\" cannot be created: " + denied, false},
        {"Portuguese language file, a folder this user cannot write", {}, " 1\n", true, lockBox, true},
        {"English language file, a folder this user cannot write", {}, " 2\n", true, lockBox, true},
        {"a folder in the language file's place", {"idioma"}, nullptr, false,
         "Attention: The file \"idioma\" cannot be created: " + isFolder, false},
        {"folders in the language and colour files' places", {"idioma", "cor_p"}, nullptr, false,
         "Attention: The file \"idioma\" cannot be created: " + isFolder, false},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path previous = fs::current_path();
    const fs::path folder = fs::path(TEST_BINARY_DIR) / "work" / "QuelvoFolderItCannotUse";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : c.folders)
            fs::create_directory(folder / name);
        if (c.language)
            std::ofstream(folder / "idioma", std::ios::binary) << c.language;
        fs::current_path(folder);
        EXPECT_EXIT(runProgramAndReport(c.cannotWrite), ::testing::ExitedWithCode(0),
                    exactly(endReport({c.box}, c.mainRoutineRan)));
        fs::current_path(previous);
        // Not root: the child left the folder read-only.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(folder);
}

// A project save killed after its renames went ahead (the image in place,
// the data file still aside) is finished when the program starts again, and
// the hand-off file's aside is removed. The save's aside copies carry the
// token its journal records.
TEST_F(QuelvoFixture, AProjectSaveCutShortIsFinishedAtTheStart) {
    fs::create_directories(dir() / "TB" / "Projects");
    const std::string image = (dir() / "TB" / "Projects" / "wing.bmp").string();
    const std::string data = (dir() / "TB" / "Projects" / "wing.dat").string();
    const std::string token = "00112233445566778899aabbccddeeff";
    writeFile("TB/Projects/wing.bmp", "new image");
    writeFile("TB/Projects/wing.bmp." + token + ".old.tmp", "old image");
    writeFile("TB/Projects/wing.dat", "old data");
    writeFile("TB/Projects/wing.dat." + token + ".tmp", "new data");
    writeFile("Quelvo_saving", "forward\naside " + token + "\n1 " + image + "\n1 " + data + "\n");
    writeFile("dt_temp.tmp", "half a hand-off fi");
    start();
    EXPECT_EQ(readFile("TB/Projects/wing.bmp"), "new image");
    EXPECT_EQ(readFile("TB/Projects/wing.dat"), "new data");
    const std::string left[] = {"TB/Projects/wing.bmp." + token + ".old.tmp",
                                "TB/Projects/wing.dat." + token + ".tmp", "Quelvo_saving", "dt_temp.tmp"};
    for (const std::string& name : left)
        EXPECT_FALSE(fs::exists(dir() / name)) << name;
}

// A journal planted in the program folder that names a project pair in
// another folder reaches no copy there that its save did not make: the
// pair's X.bmp.tmp and X.dat.old.tmp (another program's, or planted) and
// everything else in that folder stay as they were.
TEST_F(QuelvoFixture, APlantedJournalChangesNoPairInAnotherFolder) {
    const fs::path out = dir().string() + "_pair";
    fs::remove_all(out);
    fs::create_directories(out / "sub");
    for (const char* name : {"thesis.bmp", "thesis.dat", "sub/notes.txt"}) {
        std::ofstream(out / name) << "the user's " << name;
        std::ofstream(out / (std::string(name) + ".tmp")) << "planted beside " << name;
        std::ofstream(out / (std::string(name) + ".old.tmp")) << "planted old " << name;
    }
    auto tree = [&out] {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::recursive_directory_iterator(out))
            m[fs::relative(e.path(), out).string()] =
                e.is_directory() ? "<folder>" : testfiles::contentOf(e.path());
        return m;
    };
    const auto before = tree();
    writeFile("Quelvo_saving",
              "forward\n1 " + (out / "thesis.bmp").string() + "\n1 " + (out / "thesis.dat").string() + "\n");
    start();
    EXPECT_EQ(tree(), before);
    EXPECT_FALSE(fs::exists(dir() / "Quelvo_saving"));
    fs::remove_all(out);
}

// A journal planted in the program folder that names files outside it (not
// an image and its .dat) changes nothing there and is removed at the start.
TEST_F(QuelvoFixture, APlantedJournalChangesNoFileOutsideItsSave) {
    const fs::path out = dir().string() + "_outside";
    fs::create_directories(out);
    std::ofstream(out / "thesis.txt") << "the user's thesis";
    std::ofstream(out / "thesis.txt.tmp") << "planted";
    std::ofstream(out / "thesis.dat.old.tmp") << "planted";
    writeFile("Quelvo_saving", "forward\n1 " + (out / "thesis.txt").string() + "\n1 " + (out / "thesis.dat").string() + "\n");
    start();
    EXPECT_EQ(testfiles::contentOf(out / "thesis.txt"), "the user's thesis");
    EXPECT_EQ(testfiles::contentOf(out / "thesis.txt.tmp"), "planted");
    EXPECT_EQ(testfiles::contentOf(out / "thesis.dat.old.tmp"), "planted");
    EXPECT_FALSE(fs::exists(dir() / "Quelvo_saving"));
    fs::remove_all(out);
}

TEST_F(QuelvoFixture, LockLeftByAnEarlierRunIsReused) {
    writeFile("Quelvo_warning", "");
    auto& q = start();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(q.toolbar.buttonCount, 7);
    EXPECT_EQ(plat::acquireInstanceLock("Quelvo_warning"), 1);
}

}  // namespace

namespace {

TEST_F(QuelvoFixture, MissingPicturesDrawNothingAndStartUpGoesOn) {
    fs::remove_all(dir() / "TB");
    fs::remove(dir() / "Points.bmp");
    auto& q = start(quelvo::HostMode::Tramora);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(q.flags.busyFlag, 0);
    // The toolbar face shows where the icons would be, the frame of the
    // start screen's picture is still drawn around an empty opening.
    EXPECT_EQ(pixel(q.toolbar.buttonX(1) + 12, 15), 0xC0C0C0u);
    EXPECT_EQ(pixel(245, 200), 0x777777u);
    EXPECT_EQ(pixel(300, 200), 0xF5F5F5u);
}

}  // namespace

namespace {

// The program folder is kept whole, however long its path.
TEST_F(QuelvoFixture, LongProgramFolderIsKeptWhole) {
    fs::path deep = dir();
    while (deep.string().size() <= 300)
        deep /= std::string(40, 'd');
    fs::create_directories(deep);
    fs::current_path(deep);
    auto& q = start();
    EXPECT_GT(q.settings.programDir.size(), 300u);
    EXPECT_EQ(q.settings.programDir, deep.string());
    EXPECT_EQ(q.inProgramDir("TB/Logo.bmp"), (deep / "TB" / "Logo.bmp").string());
    EXPECT_TRUE(fs::exists(deep / "idioma"));
}

}  // namespace
