/*
 * Checks the menu bar texts that the program builds at start-up in English and Portuguese for
 * several contents of the idioma file, the extra items of the variant made by make(true), the Exit
 * item, and the Language dialog of the Preferences menu. That dialog's checks cover the radios it
 * shows, the idioma file it writes, the menus it renames, the About text, and the welcome screen,
 * which is redrawn while idle but left alone while a grid is shown. TramoraFixture supplies the
 * platform, the files and the picking of menu items, and LanguageCommand scripts the dialog and
 * records what it showed.
 */
#include <gtest/gtest.h>

#include "tests/tramora/fixture.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"

namespace {

using tramora_test::menuItems;
using tramora_test::ProgramEnded;
using tramora_test::TramoraFixture;
namespace fs = std::filesystem;
using Items = std::vector<std::string>;

// Each list is one menu as menuItems returns it: the title at position 0, then the items, with "-"
// for a separator and & before the mnemonic.
const Items kEnglishFile = {"&File", "&New", "-", "&Open", "-", "&Exit", "-"};
const Items kEnglishActions = {"&Actions",
                               "Clean the &screen", "-", "&Attract lines", "-", "&Recuperate grid", "-",
                               "Tramora: &Coordinates", "-", "&Print grid", "-", "&Legend", "-",
                               "Enhance &intersection of lines and nodes", "-", "Refine &grid", "-",
                               "&zoom (+)", "-"};
// The language item appears under both names, in the other order in Portuguese, so pick(3, 3) and
// pick(3, 4) both open the Language dialog.
const Items kEnglishPreferences = {"&Preferences", "&Color of the grid", "-", "&Language", "&Idioma", "-"};
const Items kEnglishInformation = {"&Information", "Software &Help", "-", "&Using help", "-", "&About", "-",
                                   "&Send email", "-", "Home &Page", "-"};

const Items kPortugueseFile = {"&Arquivo", "&Novo", "-", "&Abrir", "-", "&Sair", "-"};
const Items kPortugueseActions = {"Açõe&s",
                                  "&Limpar a tela", "-", "A&trair linhas", "-", "&Restaurar malha", "-",
                                  "Malha: &Coordenadas", "-", "&Imprimir malha", "-", "L&egenda", "-",
                                  "Realçar interseção de lin&has e nós", "-", "Refinar &malha", "-",
                                  "&zoom (+)", "-"};
const Items kPortuguesePreferences = {"&Preferências", "&Cor da malha", "-", "&Idioma", "&Language", "-"};
const Items kPortugueseInformation = {"&Informações", "&Ajuda do Software", "-", "&Usando a Ajuda", "-",
                                      "&Sobre", "-", "&Enviar Email", "-", "&Home Page", "-"};

void expectTree(plat::Platform& p, const Items& file, const Items& actions, const Items& prefs,
                const Items& info) {
    // The count is asserted first so that menus 1 to 4 exist before they are read; a failing
    // ASSERT returns only from this helper.
    ASSERT_EQ(p.menuCount(), 4);
    EXPECT_EQ(menuItems(p, 1), file);
    EXPECT_EQ(menuItems(p, 2), actions);
    EXPECT_EQ(menuItems(p, 3), prefs);
    EXPECT_EQ(menuItems(p, 4), info);
}

TEST_F(TramoraFixture, MenuBarInEachStartLanguage) {
    struct Case {
        const char* idioma;
        bool portuguese;
    };
    // Only the file holding 1 right-aligned in twelve columns starts in Portuguese here; an empty
    // file, "3" and "x" all give English.
    for (const Case c : {Case{"", false}, Case{"           1\n", true}, Case{"3", false}, Case{"x", false}}) {
        writeFile("idioma", c.idioma);
        // Each case starts from a fresh platform, so the menus of the previous case are not
        // counted again.
        resetPlatform();
        auto& t = make();
        EXPECT_TRUE(tramora::INITIALSETTINGS(t));
        if (c.portuguese)
            expectTree(platform(), kPortugueseFile, kPortugueseActions, kPortuguesePreferences,
                       kPortugueseInformation);
        else
            expectTree(platform(), kEnglishFile, kEnglishActions, kEnglishPreferences, kEnglishInformation);
    }
}

}  // namespace

namespace {

TEST_F(TramoraFixture, NorvaneVariantEndsFileWithMainMenuAndAddsTheExport) {
    // Here "1" gives Portuguese and "2" English, as pt below decides from the first character.
    for (const char* idioma : {"1", "2"}) {
        writeFile("idioma", idioma);
        resetPlatform();
        auto& t = make(true);
        tramora::INITIALSETTINGS(t);
        auto& p = platform();
        const bool pt = idioma[0] == '1';
        // The 18 positions of the Actions menu plus the export at 19 and its separator at 20.
        ASSERT_EQ(p.menuItemCount(2), 20);
        EXPECT_EQ(p.menuItemText(1, 5), pt ? "&Menu Principal" : "&Main Menu");
        EXPECT_EQ(p.menuItemText(2, 19), pt ? "&Salvar malha para \"Norvane\"" : "&Save grid to \"Norvane\"");
        EXPECT_TRUE(p.menuItemIsSeparator(2, 20));
    }
    // Outside the variant the Actions menu has 18 positions.
    resetPlatform();
    auto& t = make(false);
    tramora::INITIALSETTINGS(t);
    EXPECT_EQ(platform().menuItemCount(2), 18);
}

TEST_F(TramoraFixture, ExitItemEndsQuietly) {
    start();
    try {
        // Position 5 of the File menu is Exit: title 0, New 1, separator 2, Open 3, separator 4.
        // Ending the program throws ProgramEnded, so reaching FAIL means the pick returned.
        pick(1, 5);
        FAIL() << "the exit item did not end the program";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.mode, plat::ExitMode::Quiet);
        EXPECT_EQ(end.code, 0);
    }
}

// The language command: the dialog as shown, the file written, every item
// renamed, the About text and the welcome screen in the new language.
class LanguageCommand : public TramoraFixture {
protected:
    // Selects `radio` (0: leaves the dialog as shown) and closes it with
    // `button` (0: the close box).
    void answer(int radio, int button) {
        // The script records what the dialog shows before it changes anything, so the recorded
        // radios are the ones as opened.
        platform().script.dialog = [this, radio, button](plat::Dialog& d) {
            ASSERT_EQ(d.tpl().id, 113);
            seenGroup = d.text(1033);
            seenEnglishChecked = d.checked(1000);
            seenPortugueseChecked = d.checked(1001);
            for (int m = 1; m <= 4; ++m)
                menusGreyMeanwhile = menusGreyMeanwhile && !platform().menuItemEnabled(m, 0);
            if (radio)
                d.setChecked(radio, true);
            if (button)
                d.press(button);
        };
    }
    // Leftmost column holding the title's grey shadow (palette 8) in the
    // title's band of the welcome screen.
    int titleLeft() {
        const QImage img = snapshot();
        // Columns run outside and rows inside, so the first grey pixel found is in the leftmost
        // column; -1 means no shadow in the band.
        for (int x = 200; x < 600; ++x)
            for (int y = 465; y < 545; ++y)
                if (tramora_test::rgbOf(img, x, y) == 0x808080)
                    return x;
        return -1;
    }

    std::string seenGroup;
    bool seenEnglishChecked = false;
    bool seenPortugueseChecked = false;
    bool menusGreyMeanwhile = true;
};

TEST_F(LanguageCommand, CloseBoxAfterChoosingPortugueseSwitchesEverything) {
    auto& t = start();
    // The English title is the reference: the Portuguese one must begin 20 pixels further left.
    const int englishTitle = titleLeft();
    ASSERT_GT(englishTitle, 0);
    // Portuguese is chosen but the dialog is closed with the close box, which must still switch.
    answer(1001, 0);
    pick(3, 3);

    EXPECT_EQ(seenGroup, "Choose of the language");
    EXPECT_TRUE(seenEnglishChecked);
    EXPECT_FALSE(seenPortugueseChecked);
    EXPECT_TRUE(menusGreyMeanwhile);

    EXPECT_EQ(t.prefs.uiLanguage, 1);
    // The file holds 1 right-aligned in twelve columns and a newline.
    EXPECT_EQ(readFile("idioma"), "           1\n");
    expectTree(platform(), kPortugueseFile, kPortugueseActions, kPortuguesePreferences, kPortugueseInformation);
    EXPECT_EQ(platform().aboutText(), tramora::aboutText(1));
    for (int m = 1; m <= 4; ++m)
        EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << m;

    // The welcome screen again, with the Portuguese picture and title.
    const QImage pt = picture("TB/Tramora_p.bmp");
    const QImage en = picture("TB/Tramora_e.bmp");
    ASSERT_FALSE(pt.isNull());
    // Both sides are converted to RGB32 so that only the pixels are compared; the inequality with
    // the English picture shows the two pictures differ, which gives the equality its meaning.
    const QImage shown = snapshot().copy(355, 150, 330, 238).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, pt.convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(shown, en.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(titleLeft(), englishTitle - 20);
    // The idle item states came back with it.
    EXPECT_FALSE(platform().menuItemEnabled(2, 1));
    EXPECT_FALSE(platform().menuItemEnabled(3, 1));
}

TEST_F(LanguageCommand, SameLanguageStillRewritesRenamesAndRedraws) {
    // " 1" already starts Portuguese; the file must still be rewritten in the twelve-column form.
    writeFile("idioma", " 1");
    auto& t = start();
    // Marks that the redraw of the welcome screen paints over.
    auto& s = platform().surface();
    // The mark and the stale name make a redraw and a renaming visible even though the language
    // stays the same.
    s.setColorRgb(0x123456);
    s.rectangle(true, 400, 500, 420, 520);
    platform().renameMenuItem(2, 7, "stale");
    // Radios left as shown, dialog closed with button 1.
    answer(0, 1);
    pick(3, 3);

    EXPECT_EQ(seenGroup, "Escolha do idioma");
    EXPECT_TRUE(seenPortugueseChecked);
    EXPECT_EQ(t.prefs.uiLanguage, 1);
    EXPECT_EQ(readFile("idioma"), "           1\n");
    EXPECT_EQ(platform().menuItemText(2, 7), "Malha: &Coordenadas");
    EXPECT_NE(pixel(410, 510), 0x123456u);
}

TEST_F(LanguageCommand, WithAGridShownOnlyTheMenusChange) {
    auto& t = start();
    // The request shows a 3 by 3 grid, so after POLL_PASS the welcome screen is gone.
    t.requests.openDataSet = [](tramora::Tramora& t) {
        rectangularGrid(t, 3, 3, 1.0, 1.0);
        return tramora::RequestEnd::GridShown;
    };
    t.post(tramora::kOpenData);
    tramora::POLL_PASS(t);
    ASSERT_EQ(t.welcomeShown, 0);
    auto& s = platform().surface();
    s.setColorRgb(0x123456);
    s.rectangle(true, 400, 500, 420, 520);
    // Taken after the mark, so an equal picture afterwards shows that nothing was redrawn.
    const QImage before = snapshot();

    answer(1001, 1);
    pick(3, 4);
    EXPECT_EQ(t.prefs.uiLanguage, 1);
    EXPECT_EQ(platform().menuItemText(1, 0), "&Arquivo");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(t.grid().nEta, 3);
    EXPECT_EQ(t.grid().x(1, 2), 1.0);
    // The grid-shown states stay.
    EXPECT_TRUE(platform().menuItemEnabled(2, 1));
    // With a grid shown, item 1 of menu 2 stays enabled and item 3 of menu 1, Open, stays
    // disabled.
    EXPECT_FALSE(platform().menuItemEnabled(1, 3));
}

TEST_F(LanguageCommand, UnwritableLanguageFileIsReportedAndTheSwitchHolds) {
    auto& t = start();
    // A directory under the file's name makes writing idioma fail.
    fs::remove(dir() / "idioma");
    fs::create_directory(dir() / "idioma");
    answer(1001, 1);
    pick(3, 3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"idioma\""), std::string::npos) << messages[0];
    // rfind from position 0 tests for a prefix: the report comes in Portuguese because the switch
    // is already made.
    EXPECT_EQ(messages[0].rfind("Atenção: ", 0), 0u) << messages[0];
    EXPECT_EQ(t.prefs.uiLanguage, 1);
    EXPECT_EQ(platform().menuItemText(1, 0), "&Arquivo");
    for (int m = 1; m <= 4; ++m)
        EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << m;
}

}  // namespace
