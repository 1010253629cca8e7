// The start-up state that menu commands read is settled before they can run,
// and settings files that cannot be created are reported.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "common/settings_file.h"
#include "tests/digitizer/fixture.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/startup.h"
#include "digitizer/digitizing/steps.h"
#include "tests/grid/temp_folder.h"

namespace {

using quelvo_test::QuelvoFixture;
namespace fs = std::filesystem;

TEST_F(QuelvoFixture, StartUpStateIsSettledWhenTheMenusExist) {
    writeFile("idioma", " 1\n");
    auto& q = make();
    quelvo::INITIALSETTINGS(q);

    EXPECT_EQ(q.settings.uiLanguage, 1);
    EXPECT_EQ(q.settings.programDir, fs::current_path().string());
    EXPECT_EQ(q.settings.screenWidth, 800);
    EXPECT_EQ(q.settings.originX, 0);
    EXPECT_EQ(q.toolbar.buttonCount, 7);
    EXPECT_EQ(q.toolbar.left, 263);
    EXPECT_EQ(q.toolbar.extraWidth, -4);
    EXPECT_EQ(q.toolbar.showDescriptions, "SIM");
    EXPECT_EQ(q.toolbar.bandColor, 0xB0B0B0u);
    EXPECT_EQ(q.toolbar.description[2], quelvo::padded("        Eixos", 50));
    EXPECT_EQ(q.toolbar.caption[7], std::string(15, ' '));
    EXPECT_TRUE(static_cast<bool>(q.plugins.mouse));
    EXPECT_EQ(platform().menuItemText(1, 0), "&Arquivo");
    EXPECT_EQ(platform().aboutText(), quelvo::aboutText(1));
}

// The colour file is read by the start-up (once the lock is held), not while
// the menus are set up: a copy that ends at the lock has not touched it.
TEST_F(QuelvoFixture, ThePointColourIsReadByTheStartUpNotByTheMenusSetUp) {
    struct Case {
        const char* content;  // cor_p's, when there is one
        plat::Rgb color;
    };
    const Case cases[] = {{nullptr, 0x00FFFF}, {" 3\n", 0xFF0000}, {" 7\n", 0x000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        if (c.content)
            writeFile("cor_p", c.content);
        auto& q = make();
        quelvo::INITIALSETTINGS(q);
        EXPECT_EQ(q.settings.markColor, 0x000000u);  // as at load
        EXPECT_EQ(fs::exists(dir() / "cor_p"), c.content != nullptr);
        quelvo::QUICKWIN_TOOLBAR_MODERNA(q);
        EXPECT_EQ(q.settings.markColor, c.color);
        EXPECT_TRUE(fs::exists(dir() / "cor_p"));
        TearDown();
        SetUp();
    }
}

// What a command changed while the start-up still ran is not overwritten by
// the start-up, and the toolbar it draws afterwards is whole.
TEST_F(QuelvoFixture, CommandsRunBeforeTheMainRoutineKeepTheirEffect) {
    writeFile("cor_p", " 3\n");  // red, which the start-up reads
    auto& q = make();
    quelvo::INITIALSETTINGS(q);
    // Portuguese in the Language dialog, blue (the second colour) in the
    // point-colour dialog.
    platform().script.dialog = [](plat::Dialog& d) {
        d.setChecked(d.caption() == "Language" ? 1003 : 1004, true);
        d.press(1);
    };
    platform().triggerMenuItem(2, 3);  // Portuguese, before the main routine
    platform().triggerMenuItem(2, 1);  // blue, before the main routine
    quelvo::QUICKWIN_TOOLBAR_MODERNA(q);

    EXPECT_EQ(q.settings.uiLanguage, 1);
    EXPECT_EQ(q.settings.markColor, 0x0000FFu);
    EXPECT_EQ(readFile("cor_p"), " 2\n");
    EXPECT_EQ(q.toolbar.description[1], quelvo::padded("     Bitmap", 50));  // the relabelled text
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(mismatches(picture("TB/Fig" + std::to_string(k) + ".bmp"), q.toolbar.buttonX(k) + 2, 5), 0)
            << k;
}

TEST_F(QuelvoFixture, InstalledMouseServesTheToolbar) {
    auto& q = start();
    QWidget* v = view();
    ASSERT_NE(v, nullptr);
    const int x3 = q.toolbar.buttonX(3);
    QTest::mouseMove(v, QPoint(x3 + 10, 15));
    EXPECT_EQ(pixel(x3, 3), 0xFFFFFFu);  // raised
    EXPECT_EQ(mismatches(picture("TB/Fig3_color.bmp"), x3 + 2, 5), 0);
    EXPECT_EQ(q.toolbar.hover[3], 1);
}

// A colour file that cannot be created is reported as such, with the reason
// in the start language, and the start-up goes on with colour 1. (A language
// file that cannot be created ends the program: startup_test.)
TEST_F(QuelvoFixture, AColourFileThatCannotBeCreatedIsReportedAndTheStartGoesOn) {
    struct Case {
        const char* language;  // idioma's content
        const char* box;
    };
    const Case cases[] = {
        {"", "Attention: The file \"cor_p\" cannot be created: Is a directory"},
        {" 1\n", "Atenção: Não foi possível criar o arquivo \"cor_p\": o nome é de uma pasta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        messages.clear();
        aboutShown.clear();
        writeFile("idioma", c.language);
        fs::create_directory(dir() / "cor_p");  // nothing can be created in its place
        auto& q = start();
        EXPECT_EQ(messages, std::vector<std::string>{c.box});
        EXPECT_EQ(q.settings.uiLanguage, *c.language ? 1 : 2);
        EXPECT_EQ(q.settings.markColor, 0x00FFFFu);
        EXPECT_TRUE(fs::is_directory(dir() / "cor_p"));
        EXPECT_EQ(aboutShown.size(), 1u);  // the start-up went on to its end
        TearDown();
        SetUp();
    }
}

// The reason of the box: the system's text of the error, in Portuguese words
// for the common ones; a bare write error when the system named none. A file
// that was missing says it could not be created, one with a new value that
// it could not be written.
TEST_F(QuelvoFixture, SettingsFileBoxNamesTheFailureAndTheReason) {
    using Failure = quelvo::SettingsFileFailure;
    struct Case {
        int language;
        int error;
        Failure failure;
        const char* box;
    };
    const Case cases[] = {
        {2, EACCES, Failure::NotWritten, "Attention: The file \"path\" could not be written: Permission denied"},
        {1, EACCES, Failure::NotWritten, "Atenção: Não foi possível gravar o arquivo \"path\": permissão negada"},
        {1, ENOSPC, Failure::NotWritten,
         "Atenção: Não foi possível gravar o arquivo \"path\": não há espaço livre no disco"},
        {2, 0, Failure::NotWritten, "Attention: The file \"path\" could not be written: write error"},
        {1, 0, Failure::NotWritten, "Atenção: Não foi possível gravar o arquivo \"path\": erro de gravação"},
        {2, EACCES, Failure::NotCreated, "Attention: The file \"path\" cannot be created: Permission denied"},
        {1, EACCES, Failure::NotCreated, "Atenção: Não foi possível criar o arquivo \"path\": permissão negada"},
        {2, EISDIR, Failure::NotCreated, "Attention: The file \"path\" cannot be created: Is a directory"},
    };
    auto& q = make();
    for (const auto& c : cases) {
        q.settings.uiLanguage = c.language;
        messages.clear();
        quelvo::reportSettingsFileError(q, "path", c.error, c.failure);
        EXPECT_EQ(messages, std::vector<std::string>{c.box});
    }
}

// A language file that the Language command cannot replace is reported as
// not written, and the program goes on in the language chosen.
TEST_F(QuelvoFixture, ALanguageFileThatCannotBeWrittenIsReported) {
    writeFile("idioma", " 2\n");
    auto& q = start();
    EXPECT_TRUE(messages.empty());
    fs::remove(dir() / "idioma");
    fs::create_directory(dir() / "idioma");  // nothing can replace a folder
    platform().script.dialog = [](plat::Dialog& d) {
        d.setChecked(1003, true);
        d.press(1);
    };
    platform().triggerMenuItem(2, 4);
    EXPECT_EQ(messages, std::vector<std::string>{"Attention: The file \"idioma\" could not be written: Is a directory"});
    EXPECT_EQ(q.settings.uiLanguage, 1);
    EXPECT_EQ(platform().menuItemText(1, 0), "&Arquivo");
}

// Links planted for the settings files: a dangling one is neither reported
// nor followed to create its target, one to a file elsewhere is read but
// never written through; a new value replaces the link.
TEST_F(QuelvoFixture, SettingsFilesThatAreLinksAreReadButNeverWrittenThrough) {
    const fs::path outside = dir().parent_path() / (dir().filename().string() + ".outside");
    fs::remove_all(outside);
    fs::create_directories(outside);
    std::ofstream(outside / "colour") << " 3\n";
    fs::create_symlink(outside / "no_language", dir() / "idioma");
    fs::create_symlink(outside / "colour", dir() / "cor_p");
    fs::create_symlink(outside / "no_folder", dir() / "path");

    auto& q = start();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(q.settings.uiLanguage, 2);
    EXPECT_EQ(q.settings.markColor, 0xFF0000u);  // colour 3, read through the link
    EXPECT_EQ(quelvo::lastBitmapFolder(q), std::getenv("HOME") ? std::getenv("HOME") : "/");
    EXPECT_TRUE(messages.empty());

    // Point colour 2 (its second radio), then Portuguese (the first).
    auto choose = [this](int radio) {
        platform().script.dialog = [radio](plat::Dialog& d) {
            d.setChecked(radio, true);
            d.press(1);
        };
    };
    choose(1004);
    platform().triggerMenuItem(2, 1);
    choose(1003);
    platform().triggerMenuItem(2, 4);
    EXPECT_TRUE(messages.empty());
    for (const char* name : {"idioma", "cor_p"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir() / name))) << name;
    EXPECT_EQ(readFile("cor_p"), " 2\n");
    EXPECT_EQ(fmtio::readSettingInt((dir() / "idioma").string()), 1);

    EXPECT_EQ(testfiles::contentOf(outside / "colour"), " 3\n");
    EXPECT_FALSE(fs::exists(outside / "no_language"));
    EXPECT_FALSE(fs::exists(outside / "no_folder"));
    fs::remove_all(outside);
}

TEST(SettingsFile, ReadingCreatesOrReportsTheFile) {
    const fs::path dir = fs::path(TEST_BINARY_DIR) / "work" / "settings_file_read";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder_in_the_way");
    std::ofstream(dir / "plain") << "x";
    std::ofstream(dir / "value") << "           3\n";
    std::ofstream(dir / "text") << "abc\n";
    struct Case {
        const char* name;
        std::optional<int> value;
        bool createFailed;
        int error;  // why it could not be created
        bool fileAfter;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, 0, true},
        {"value", 3, false, 0, true},
        {"text", std::nullopt, false, 0, true},
        {"folder_in_the_way", std::nullopt, true, EISDIR, false},
        {"plain/idioma", std::nullopt, true, ENOTDIR, false},  // below a regular file
    };
    for (const auto& c : cases) {
        const fs::path path = dir / c.name;
        const fmtio::SettingRead read = fmtio::readSetting(path.string());
        EXPECT_EQ(read.value, c.value) << c.name;
        EXPECT_EQ(read.createFailed, c.createFailed) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_EQ(fs::is_regular_file(path), c.fileAfter) << c.name;
    }
    EXPECT_EQ(fs::file_size(dir / "missing"), 0u);
    fs::remove_all(dir);
}

}  // namespace
