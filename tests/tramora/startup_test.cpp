#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "common/settings_file.h"
#include "tests/support/cannot_write.h"
#include "tests/tramora/fixture.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"
#include "tests/grid/temp_folder.h"

namespace {

using tramora_test::ProgramEnded;
using tramora_test::TramoraFixture;
namespace fs = std::filesystem;

TEST_F(TramoraFixture, StartWithoutSettingsFilesShowsTheWelcomeScreenInEnglish) {
    auto& t = start();

    EXPECT_EQ(t.prefs.uiLanguage, 2);
    EXPECT_EQ(t.prefs.gridColor, 0);
    EXPECT_TRUE(fs::exists(dir() / "idioma"));
    EXPECT_EQ(readFile("idioma"), "");
    EXPECT_TRUE(fs::exists(dir() / "cor"));
    EXPECT_EQ(readFile("cor"), "");
    EXPECT_TRUE(fs::exists(dir() / "Tramora_warning"));
    EXPECT_EQ(t.folders.programDir, fs::current_path().string());
    EXPECT_EQ(t.folders.programDirLength, int(t.folders.programDir.size()));
    EXPECT_EQ(t.window.config.title, "Tramora");
    EXPECT_EQ(t.window.atStart.width, t.window.config.width);
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_EQ(t.view.legendText, std::string(500, ' '));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(platform().aboutText(), tramora::aboutText(2));
    EXPECT_NE(platform().aboutText().find("Version"), std::string::npos);
    EXPECT_LE(tramora::aboutText(1).size(), 512u);
    EXPECT_LE(tramora::aboutText(2).size(), 512u);

    // The welcome screen: grey band, first stripe, the English picture.
    EXPECT_EQ(pixel(400, 15), 0xC0C0C0u);
    EXPECT_EQ(pixel(5, 300), 0x777777u);
    const QImage welcome = picture("TB/Tramora_e.bmp");
    ASSERT_FALSE(welcome.isNull());
    EXPECT_EQ(pixel(355 + 100, 150 + 100), tramora_test::rgbOf(welcome, 100, 100));
}

// The coordinate files of a save killed after its journal went ahead are
// put in place at the start; the aside files of the program's own files
// left by earlier runs are removed.
TEST_F(TramoraFixture, ASaveCutShortIsSettledAtTheStart) {
    const std::string folder = fs::current_path().string();
    std::string journal = "forward\n";
    for (const char* name : {"node.txt", "node_qsi_eta.txt", "grid.txt", "grid_qsi_eta.txt"}) {
        writeFile(std::string(name) + ".tmp", std::string("new ") + name);
        writeFile(name, std::string("old ") + name);
        journal += "1 " + folder + "/" + name + "\n";
    }
    fs::rename(dir() / "node.txt.tmp", dir() / "node.txt");  // renamed before the kill
    writeFile("Tramora_saving", journal);
    for (const char* stale : {"refino.tmp", "Malha.txt.tmp", "info.tmp"}) writeFile(stale, "half");
    start();
    for (const char* name : {"node.txt", "node_qsi_eta.txt", "grid.txt", "grid_qsi_eta.txt"})
        EXPECT_EQ(readFile(name), std::string("new ") + name);
    for (const auto& e : fs::directory_iterator(dir())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        EXPECT_NE(e.path().filename(), "Tramora_saving");
    }
}

// A journal planted in the program folder that names a file outside it
// changes nothing there and is removed at the start.
TEST_F(TramoraFixture, APlantedJournalChangesNoFileOutsideItsSave) {
    const fs::path out = dir().string() + "_outside";
    fs::create_directories(out);
    std::ofstream(out / "thesis.txt") << "the user's thesis";
    std::ofstream(out / "thesis.txt.old.tmp") << "planted";
    writeFile("Tramora_saving", "back\n1 " + (out / "thesis.txt").string() + "\n");
    start();
    EXPECT_EQ(testfiles::contentOf(out / "thesis.txt"), "the user's thesis");
    EXPECT_EQ(testfiles::contentOf(out / "thesis.txt.old.tmp"), "planted");
    EXPECT_FALSE(fs::exists(dir() / "Tramora_saving"));
    fs::remove_all(out);
}

// idioma and cor as found in the folder, and what the program makes of them.
struct SettingsCase {
    const char* idioma;
    const char* cor;
    int language;
    int color;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << "idioma \"" << c.idioma << "\", cor \"" << c.cor << "\"";
}

class StartSettings : public TramoraFixture, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(StartSettings, LanguageAndGridColour) {
    const SettingsCase& c = GetParam();
    writeFile("idioma", c.idioma);
    writeFile("cor", c.cor);
    auto& t = start();
    EXPECT_EQ(t.prefs.uiLanguage, c.language);
    EXPECT_EQ(t.prefs.gridColor, c.color);
    EXPECT_EQ(platform().aboutText(), tramora::aboutText(c.language));
    EXPECT_EQ(platform().menuItemText(1, 0), c.language == 1 ? "&Arquivo" : "&File");
}

INSTANTIATE_TEST_SUITE_P(Table, StartSettings,
                         ::testing::Values(SettingsCase{"", "", 2, 0},
                                           SettingsCase{"           1\n", "          12\n", 1, 12},
                                           SettingsCase{" 2", " 9", 2, 9},
                                           SettingsCase{"3", "5", 3, 5},
                                           SettingsCase{"abc", "15", 2, 15},
                                           SettingsCase{"1", "16", 1, 0},
                                           SettingsCase{"1", "-1", 1, 0},
                                           SettingsCase{"1", "red", 1, 0},
                                           SettingsCase{"1", "99999999999", 1, 0}));

TEST(GridColour, OnlyPaletteIndicesAreKept) {
    EXPECT_EQ(tramora::gridColorFromFile(std::nullopt), 0);
    for (int v = 0; v <= 15; ++v)
        EXPECT_EQ(tramora::gridColorFromFile(v), v);
    for (int v : {-1, 16, 255, -2147483647 - 1, 2147483647})
        EXPECT_EQ(tramora::gridColorFromFile(v), 0) << v;
}

TEST_F(TramoraFixture, SecondCopyInTheSameFolderWarnsAndEndsQuietly) {
    ASSERT_EQ(plat::acquireInstanceLock("Tramora_warning"), 0);
    auto& t = make();
    tramora::INITIALSETTINGS(t);
    try {
        tramora::GERA(t, false);
        FAIL() << "the second copy kept running";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.mode, plat::ExitMode::Quiet);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Attention: This software is already running or the PC is running with no administrator's "
              "privilege!");
    EXPECT_EQ(messageTypes[0], plat::MsgType::Warning);
    // It ended before reading the grid colour.
    EXPECT_FALSE(fs::exists(dir() / "cor"));
}

TEST_F(TramoraFixture, LockFileLeftByAnEarlierRunIsTakenOver) {
    writeFile("Tramora_warning", "");
    auto& t = start();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_EQ(plat::acquireInstanceLock("Tramora_warning"), 1);
}

// A lock file that cannot be made, for whatever reason, refuses the start
// as a held one does. A link in its place is not followed: the file it leads
// to stays as it was, a dangling link's target is not created.
TEST_F(TramoraFixture, LockFileThatCannotBeMadeRefusesTheStart) {
    const fs::path outside = dir().parent_path() / (dir().filename().string() + ".outside");
    fs::remove_all(outside);
    fs::create_directories(outside);
    std::ofstream(outside / "victim") << "someone else's file";
    const std::string lock = (dir() / "Tramora_warning").string();
    const std::vector<UnmakeableLock> cases = unmakeableLocks(lock, outside);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        messageTypes.clear();
        fs::remove_all(lock);
        c.plant();
        if (c.readOnlyFolder) {
            // The settings files missing too: they cannot be created either.
            fs::remove(dir() / "idioma");
            fs::remove(dir() / "cor");
        }
        auto& t = make();
        std::optional<ProgramEnded> ended;
        {
            // Root writes whatever the folder's mode says: the menus are set
            // up and the start runs as another user then.
            std::optional<AsUserWhoCannotWrite> cannotWrite;
            if (c.readOnlyFolder)
                cannotWrite.emplace(dir());
            tramora::INITIALSETTINGS(t);
            try {
                tramora::GERA(t, false);
            } catch (const ProgramEnded& end) {
                ended = end;
            }
        }
        ASSERT_TRUE(ended.has_value()) << "the start went on";
        EXPECT_EQ(ended->mode, plat::ExitMode::Quiet);
        EXPECT_EQ(ended->code, 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0],
                  "Attention: This software is already running or the PC is running with no administrator's "
                  "privilege!");
        EXPECT_EQ(messageTypes[0], plat::MsgType::Warning);
    }
    std::ifstream victim(outside / "victim");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(victim)), {}), "someone else's file");
    EXPECT_FALSE(fs::exists(outside / "nothing"));
    EXPECT_FALSE(fs::exists(dir() / "Tramora_warning"));
    fs::remove_all(outside);
}

// A surface of 640 pixels is too narrow; 641 starts (below).
TEST_F(TramoraFixture, SurfaceOf640PixelsEndsTheDefaultWay) {
    platform().reportedWidth = 640;
    auto& t = make();
    try {
        tramora::GERA_STARTUP(t);
        FAIL() << "started at 640 pixels";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.mode, plat::ExitMode::Default);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Attention: This software does not work appropriately in this resolution!");
    EXPECT_EQ(messageTypes[0], plat::MsgType::Warning);
}

TEST_F(TramoraFixture, SurfaceOf641PixelsStarts) {
    platform().reportedWidth = 641;
    auto& t = make();
    tramora::GERA_STARTUP(t);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(t.window.config.width, 641);
    EXPECT_EQ(t.prefs.uiLanguage, 2);
}

}  // namespace
