/*
 * Checks the digitizer's menu bar through the test platform: the item texts in each host mode and
 * language, the separators shown when a menu opens, and the Language, All Results and About
 * commands. The platform counts menus and items from 1, and item 0 is a menu's title; items()
 * reads a menu in that order, as the user sees it. The language comes from the "idioma" file in
 * the fixture's directory, where 1 gives Portuguese labels and 2 English. The Language dialog runs
 * inside its command, so its answer is scripted as a callback before the menu item is triggered. A
 * test that needs a second fresh program calls TearDown and SetUp in between.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "tests/digitizer/fixture.h"
#include "digitizer/frame/menus.h"
#include "tests/digitizer/host_mode_names.h"

namespace {

using quelvo::HostMode;
using quelvo_test::QuelvoFixture;
namespace fs = std::filesystem;

// Reads one menu as strings: index 0 is the title and indexes 1 to menuItemCount are its items, so
// a count of 5 gives 6 entries, as in the Preferences list below. Separators become "-", but the
// title is always read as text.
std::vector<std::string> items(plat::Platform& p, int menu) {
    std::vector<std::string> out;
    for (int i = 0; i <= p.menuItemCount(menu); ++i)
        out.push_back(p.menuItemIsSeparator(menu, i) && i > 0 ? "-" : p.menuItemText(menu, i));
    return out;
}

TEST_F(QuelvoFixture, EnglishStandAloneMenuBar) {
    auto& q = make();
    // INITIALSETTINGS builds the menus and writes the language file into the fixture's directory;
    // the checks below read the menus it built.
    EXPECT_TRUE(quelvo::INITIALSETTINGS(q));
    EXPECT_TRUE(fs::exists(dir() / "idioma"));
    auto& p = platform();
    ASSERT_EQ(p.menuCount(), 3);
    // Eighteen entries: the title and 17 items, with separators between the commands and one
    // closing the menu.
    const std::vector<std::string> file = {
        "&File", "&1 Load Graphic Bitmap", "&2 Information About the Axes",
        "&3 Information About the Points", "&Undo the Last Action", "-", "&Save Data File (txt)", "-",
        "&Clear the Screen", "-", "Adjustment: &Move 1 Pixel", "-", "Save &Project", "-", "&All Results",
        "-", "&Exit", "-"};
    EXPECT_EQ(items(p, 1), file);
    const std::vector<std::string> prefs = {"&Preferences", "&Color of the Points", "-", "&Idioma",
                                            "&Language", "-"};
    EXPECT_EQ(items(p, 2), prefs);
    const std::vector<std::string> help = {"&Help", "&Quelvo Help", "-", "S&teps", "-", "&Windows Help", "-",
                                           "&Home Page", "-", "&Send Email", "-", "&About", "-"};
    EXPECT_EQ(items(p, 3), help);
}

TEST_F(QuelvoFixture, HostedFileMenuEndsWithMainMenu) {
    // The reader must accept this blank-padded layout; 1 selects the Portuguese labels checked
    // below.
    writeFile("idioma", "           1\n");  // as the grid generator writes it
    auto& q = make(HostMode::Tramora);
    quelvo::INITIALSETTINGS(q);
    auto& p = platform();
    // Item 14 leads back to the host's main menu, and item 15 is the closing separator checked
    // after it.
    ASSERT_EQ(p.menuItemCount(1), 15);
    EXPECT_EQ(p.menuItemText(1, 0), "&Arquivo");
    EXPECT_EQ(p.menuItemText(1, 6), "&Salvar Arquivos de Dados para Tramora");
    EXPECT_EQ(p.menuItemText(1, 14), "&Menu Principal");
    EXPECT_TRUE(p.menuItemIsSeparator(1, 15));
    EXPECT_EQ(p.menuItemText(3, 11), "&Sobre");
}

// Every separator of the menu bar shows when its menu opens, also the last
// ones, which end the File and Preferences menus.
TEST_F(QuelvoFixture, OpenMenusShowEverySeparatorTheLastOnesToo) {
    // Each mode gets a fresh fixture from TearDown and SetUp before start builds and shows its
    // frame.
    for (const quelvo::HostMode mode : {quelvo::HostMode::StandAlone, quelvo::HostMode::Tramora}) {
        TearDown();
        SetUp();
        start(mode);
        platform().frame()->show();
        for (QAction* title : platform().frame()->menuBar()->actions()) {
            QMenu* menu = title->menu();
            ASSERT_NE(menu, nullptr);
            // Opening the menu lays out its actions, so actionGeometry reports the height each
            // separator is drawn with. A zero height is reported with the mode, the menu title and
            // the separator's position.
            menu->popup(QPoint(0, 0));
            int separators = 0;
            for (QAction* a : menu->actions()) {
                if (!a->isSeparator())
                    continue;
                ++separators;
                EXPECT_GT(menu->actionGeometry(a).height(), 0)
                    << quelvo::hostModeName(mode) << " " << title->text().toStdString() << " separator " << separators;
            }
            // Every menu has separators, so a count of zero would mean the loop checked nothing.
            EXPECT_GT(separators, 0);
            menu->hide();
        }
    }
}

TEST_F(QuelvoFixture, ZavrexSaveItem) {
    auto& q = make(HostMode::Zavrex);
    quelvo::INITIALSETTINGS(q);
    EXPECT_EQ(platform().menuItemText(1, 6), "&Save Data File to Zavrex");
}

class LanguageCommand : public QuelvoFixture {
protected:
    // Answers the Language dialog: select `radio` (0: leave it) and press
    // `button`; records whether the menus were grey meanwhile.
    void answer(int radio, int button) {
        // The callback runs while the triggered command's dialog is open, so it must be installed
        // before triggerMenuItem. Controls are read by id: 2 is Cancel, 1007 the group box, and
        // 1003 and 1004 the Portuguese and English radios. Button 1 confirms and 2 cancels.
        platform().script.dialog = [this, radio, button](plat::Dialog& d) {
            ASSERT_EQ(d.tpl().id, 104);
            seenCaption = d.caption();
            seenCancel = d.text(2);
            seenGroup = d.text(1007);
            seenPortugueseChecked = d.checked(1003);
            for (int m = 1; m <= 3; ++m)
                menusGreyMeanwhile = menusGreyMeanwhile && !platform().menuItemEnabled(m, 0);
            if (radio)
                d.setChecked(radio, true);
            d.press(button);
        };
    }
    void expectMenusEnabledAndIdle(const quelvo::Quelvo& q) {
        for (int m = 1; m <= 3; ++m)
            EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << m;
        // Both at 0 show that the command left no busy state or pending action behind.
        EXPECT_EQ(q.flags.busyFlag, 0);
        EXPECT_EQ(q.flags.actionCode, 0);
    }

    std::string seenCaption, seenCancel, seenGroup;
    bool seenPortugueseChecked = false;
    bool menusGreyMeanwhile = true;
};

TEST_F(LanguageCommand, SwitchToPortugueseRelabelsEverything) {
    auto& q = start();
    answer(1003, 1);
    // In English the Language item is the fourth of Preferences. In Portuguese, item 3 (Idioma)
    // reaches the same dialog, as the Cancel test does.
    platform().triggerMenuItem(2, 4);

    EXPECT_EQ(seenCaption, "Language");
    EXPECT_EQ(seenCancel, "&Cancel");
    EXPECT_EQ(seenGroup, "Choose of the language");
    EXPECT_FALSE(seenPortugueseChecked);
    EXPECT_TRUE(menusGreyMeanwhile);

    // The file is rewritten with one leading blank, not in the generator's padded layout.
    EXPECT_EQ(readFile("idioma"), " 1\n");
    EXPECT_EQ(q.settings.uiLanguage, 1);
    auto& p = platform();
    EXPECT_EQ(p.menuItemText(1, 0), "&Arquivo");
    EXPECT_EQ(p.menuItemText(1, 1), "&1 Carregar Bitmap com o Gráfico");
    EXPECT_EQ(p.menuItemText(1, 6), "&Salvar Arquivos de Dados (txt)");
    EXPECT_EQ(p.menuItemText(1, 14), "&Todos os Resultados");
    EXPECT_EQ(p.menuItemText(1, 16), "Sai&r");
    EXPECT_EQ(p.menuItemText(2, 0), "&Preferências");
    EXPECT_EQ(p.menuItemText(2, 1), "&Cor dos Pontos");
    EXPECT_EQ(p.menuItemText(2, 3), "&Idioma");
    EXPECT_EQ(p.menuItemText(3, 0), "Aj&uda");
    EXPECT_EQ(p.menuItemText(3, 9), "&Enviar Email");
    EXPECT_NE(p.aboutText().find("Versão"), std::string::npos);
    // Relabelled descriptions stand two blanks further left, except the save button's.
    EXPECT_EQ(q.toolbar.description[1], quelvo::padded("     Bitmap", 50));
    EXPECT_EQ(q.toolbar.description[5], quelvo::padded("    Salva (txt)", 50));
    EXPECT_EQ(q.toolbar.description[7], quelvo::padded("Ajustamento", 50));
    expectMenusEnabledAndIdle(q);
}

TEST_F(LanguageCommand, CancelChangesNothing) {
    writeFile("idioma", " 1\n");
    auto& q = start();
    // Captured before the dialog, so the test can show that Cancel leaves the descriptions and the
    // drawn toolbar unchanged.
    const auto descriptions = q.toolbar.description;
    const QImage before = platform().surface().snapshot();
    // English is selected but Cancel is pressed, so the selection must not take effect.
    answer(1004, 2);
    platform().triggerMenuItem(2, 3);

    EXPECT_EQ(seenCancel, "&Cancelar");
    EXPECT_EQ(seenGroup, "Escolha do idioma");
    EXPECT_TRUE(seenPortugueseChecked);
    EXPECT_EQ(readFile("idioma"), " 1\n");
    EXPECT_EQ(q.settings.uiLanguage, 1);
    EXPECT_EQ(platform().menuItemText(1, 1), "&1 Carregar Bitmap com o Gráfico");
    EXPECT_EQ(q.toolbar.description, descriptions);
    // No toolbar button changed.
    EXPECT_EQ(platform().surface().snapshot(), before);
    expectMenusEnabledAndIdle(q);
}

TEST_F(LanguageCommand, OkWithTheCurrentLanguageRewritesTheFile) {
    // OK with the radio left as read still rewrites the file in the short layout and sets
    // languageSwitched.
    writeFile("idioma", "           2\n");
    auto& q = start();
    answer(0, 1);
    platform().triggerMenuItem(2, 4);
    EXPECT_EQ(readFile("idioma"), " 2\n");
    EXPECT_TRUE(q.flags.languageSwitched);
    EXPECT_EQ(q.toolbar.description[1], quelvo::padded("     Bitmap", 50));
    EXPECT_EQ(platform().menuItemText(1, 1), "&1 Load Graphic Bitmap");
    expectMenusEnabledAndIdle(q);
}

TEST_F(LanguageCommand, TramoraModeSwitchToEnglish) {
    writeFile("idioma", " 1\n");
    auto& q = start(HostMode::Tramora);
    answer(1004, 1);
    platform().triggerMenuItem(2, 4);
    EXPECT_EQ(q.settings.uiLanguage, 2);
    EXPECT_EQ(platform().menuItemText(1, 6), "&Save Data File to Tramora");
    EXPECT_EQ(platform().menuItemText(1, 14), "&Main Menu");
    EXPECT_EQ(q.toolbar.description[5], quelvo::padded("Saves to Tramora", 50));
}

// After a switch, every item of every menu reads as in a program started in
// the new language, in each host mode and both ways.
struct Switch {
    HostMode mode;
    // The whole content written to the language file before the start; radio is the control the
    // dialog selects, 1003 for Portuguese or 1004 for English.
    const char* startLanguage;
    int radio;
};

// Lets gtest print a case as, say, "Tramora to Portuguese" in its messages.
void PrintTo(const Switch& s, std::ostream* os) {
    *os << quelvo::hostModeName(s.mode) << " to " << (s.radio == 1003 ? "Portuguese" : "English");
}

class LanguageSwitch : public LanguageCommand, public ::testing::WithParamInterface<Switch> {
protected:
    // All menus of the bar in menu order, each read by items.
    std::vector<std::vector<std::string>> menuBar() {
        std::vector<std::vector<std::string>> bar;
        for (int m = 1; m <= platform().menuCount(); ++m)
            bar.push_back(items(platform(), m));
        return bar;
    }
};

TEST_P(LanguageSwitch, RenamesEveryItemAsAStartInTheNewLanguageNamesIt) {
    const Switch c = GetParam();
    // Reference run: a program built directly in the target language, whose menus INITIALSETTINGS
    // alone creates.
    writeFile("idioma", c.radio == 1003 ? " 1\n" : " 2\n");
    quelvo::INITIALSETTINGS(make(c.mode));
    const auto fresh = menuBar();
    TearDown();
    SetUp();

    writeFile("idioma", c.startLanguage);
    start(c.mode);
    const auto before = menuBar();
    // The start must differ from the reference; otherwise the final comparison would pass without
    // any switch.
    ASSERT_NE(before, fresh);
    answer(c.radio, 1);
    platform().triggerMenuItem(2, 4);
    EXPECT_EQ(menuBar(), fresh);
}

// Six cases, one for each of three host modes and each direction. The name generator turns each
// case into a name such as TramoraToPortuguese.
INSTANTIATE_TEST_SUITE_P(
    ModesAndLanguages, LanguageSwitch,
    ::testing::Values(Switch{HostMode::StandAlone, " 2\n", 1003}, Switch{HostMode::StandAlone, " 1\n", 1004},
                      Switch{HostMode::Tramora, " 2\n", 1003}, Switch{HostMode::Tramora, " 1\n", 1004},
                      Switch{HostMode::Zavrex, " 2\n", 1003}, Switch{HostMode::Zavrex, " 1\n", 1004}),
    [](const ::testing::TestParamInfo<Switch>& info) {
        return quelvo::hostModeName(info.param.mode) + (info.param.radio == 1003 ? "ToPortuguese" : "ToEnglish");
    });

TEST_F(QuelvoFixture, AllResultsOpensTheResultsFolder) {
    auto& q = start();
    std::string opened;
    // Checks that all three menu titles are grey while the document opens, then reports success.
    platform().script.openDocument = [&](const std::string& target) {
        opened = target;
        for (int m = 1; m <= 3; ++m)
            EXPECT_FALSE(platform().menuItemEnabled(m, 0));
        return true;
    };
    platform().triggerMenuItem(1, 14);
    // All Results opens the Results folder inside the fixture's directory.
    EXPECT_EQ(opened, (dir() / "Results").string());
    for (int m = 1; m <= 3; ++m)
        EXPECT_TRUE(platform().menuItemEnabled(m, 0));
    (void)q;
}

TEST_F(QuelvoFixture, AboutCommandShowsTheCurrentText) {
    auto& q = start();
    // Cleared so that only the About command's showing is counted.
    aboutShown.clear();
    platform().triggerMenuItem(3, 11);
    ASSERT_EQ(aboutShown.size(), 1u);
    // The start shows language 2's text, English. Both texts must stay within 512 bytes.
    EXPECT_EQ(aboutShown[0], quelvo::aboutText(2));
    EXPECT_LE(quelvo::aboutText(1).size(), 512u);
    EXPECT_LE(quelvo::aboutText(2).size(), 512u);
    (void)q;
}

}  // namespace

namespace {

// A language file that cannot be written is reported by name; the new
// language still holds for the run.
TEST_F(LanguageCommand, UnwritableLanguageFileIsReportedAndTheSwitchHolds) {
    auto& q = start();
    fs::remove(dir() / "idioma");
    // A directory under the language file's name makes the rewrite fail.
    fs::create_directory(dir() / "idioma");
    answer(1003, 1);
    platform().triggerMenuItem(2, 4);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"idioma\""), std::string::npos) << messages[0];
    // The language stays 1 despite the failed write, and the menus still show Portuguese.
    EXPECT_EQ(q.settings.uiLanguage, 1);
    EXPECT_EQ(platform().menuItemText(1, 0), "&Arquivo");
    expectMenusEnabledAndIdle(q);
}

}  // namespace
