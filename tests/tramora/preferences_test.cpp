/*
 * Tests for the Preferences and Information menu commands: the colour and circle dialogs, cleaning
 * the screen, and opening documents, mail and the About text. The Preferences fixture starts the
 * program, swaps in an open routine that draws a 3 x 3 grid, and runs one poll pass so every test
 * begins with a grid shown. Dialog answers are scripted before the menu pick. Each scripted dialog
 * records what it saw into fixture fields, which the test checks after the pick returns. Redraws
 * are only posted by the commands and take effect on the next `POLL_PASS`.
 */
#include <gtest/gtest.h>

#include "docs/project_info.h"
#include "grid/frame/view_math.h"
#include "tests/tramora/fixture.h"
#include "grid/frame/desenha.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"

namespace {

using tramora_test::TramoraFixture;
namespace fs = std::filesystem;

// cor as the colour command writes it: the value in free format, one record.
std::string fmtio_line(int value) {
    // Right-aligns the number in 12 columns: 12 gives "12", ten spaces before it, then a newline.
    const std::string digits = std::to_string(value);
    return std::string(12 - digits.size(), ' ') + digits + "\n";
}

// A program with a 3 x 3 grid on the unit square of side 2 shown: the
// lower-left node at (200, 470), 225 pixels per unit.
class Preferences : public TramoraFixture {
protected:
    // The open routine is replaced before the request is posted, so the single poll pass below
    // runs it and leaves the grid-shown menu states.
    tramora::Tramora& startWithGrid() {
        auto& t = start();
        t.requests.openDataSet = [](tramora::Tramora& t) {
            rectangularGrid(t, 3, 3, 1.0, 1.0);
            t.view.plotOriginX = 200;
            t.view.plotOriginY = 470;
            tramora::computeExtents(t.grid(), t.view);
            tramora::computeScales(t.view);
            tramora::REDRAW_REQUEST(t);
            return tramora::RequestEnd::GridShown;
        };
        t.post(tramora::kOpenData);
        tramora::POLL_PASS(t);
        return t;
    }
    // Plays the colour dialog: records which radios were selected, selects
    // `radio` (0: none) and closes with `button` (0: the close box).
    void answerColor(int radio, int button) {
        // Everything is read before `radio` is set, so `selected` reports the dialog's own
        // starting choice; the ASSERT only returns from this lambda.
        platform().script.dialog = [this, radio, button](plat::Dialog& d) {
            ASSERT_EQ(d.tpl().id, 114);
            caption = d.caption();
            group = d.text(1033);
            selected.clear();
            // The five colour radios: none of the others is expected to be checked.
            for (int id : {1000, 1001, 1047, 1048, 1049})
                if (d.checked(id))
                    selected.push_back(id);
            red = d.text(1001);
            if (radio)
                d.setChecked(radio, true);
            if (button)
                d.press(button);
        };
    }
    std::string caption, group, red;
    std::vector<int> selected;
};

// The cases run in order on one program, and each one's expected starting radio is the colour the
// case before it chose.
TEST_F(Preferences, ColourDialogChoicesWriteCorAndRedraw) {
    struct Case {
        int radio;
        int color;
        plat::Rgb ink;
    };
    const Case cases[] = {{1001, 12, 0xFF0000}, {1047, 13, 0xFF00FF}, {1048, 10, 0x00FF00},
                          {1049, 9, 0x0000FF}, {1000, 0, 0x000000}};
    auto& t = startWithGrid();
    int previous = 0;
    for (const Case& c : cases) {
        answerColor(c.radio, 1);
        pick(3, 1);
        EXPECT_EQ(caption, "Colors");
        EXPECT_EQ(group, "Grid: choose the color");
        EXPECT_EQ(red, "Red");
        // The current colour's radio was the one selected.
        const int expectedRadio[] = {1000, 0, 0, 0, 0, 0, 0, 0, 0, 1049, 1048, 0, 1001, 1047};
        EXPECT_EQ(selected, std::vector<int>{expectedRadio[previous]}) << c.color;
        EXPECT_EQ(t.prefs.gridColor, c.color);
        EXPECT_EQ(readFile("cor"), fmtio_line(c.color));
        EXPECT_EQ(posted(), std::vector<int>{tramora::kRedraw});
        tramora::POLL_PASS(t);
        EXPECT_TRUE(posted().empty());
        // Middle of the first eta line and of the last qsi line.
        EXPECT_EQ(pixel(312, 470), c.ink) << c.color;
        EXPECT_EQ(pixel(650, 357), c.ink) << c.color;
        previous = c.color;
    }
}

// A cor value with no radio is drawn and kept; pressing button 1 with nothing selected still
// rewrites the file in the padded format and posts a redraw.
TEST_F(Preferences, ColourFromAnOddCorValueSelectsNoRadioAndIsKept) {
    writeFile("cor", "5");
    auto& t = startWithGrid();
    EXPECT_EQ(t.prefs.gridColor, 5);
    EXPECT_EQ(pixel(312, 470), 0x800080u);
    answerColor(0, 1);
    pick(3, 1);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(t.prefs.gridColor, 5);
    EXPECT_EQ(readFile("cor"), fmtio_line(5));
    EXPECT_EQ(posted(), std::vector<int>{tramora::kRedraw});
}

// Button 0 closes without writing, so cor keeps its unpadded " 12" text and no redraw is posted.
TEST_F(Preferences, ColourDialogClosedByTheCloseBoxChangesNothing) {
    writeFile("cor", " 12");
    auto& t = startWithGrid();
    answerColor(1049, 0);
    pick(3, 1);
    EXPECT_EQ(t.prefs.gridColor, 12);
    EXPECT_EQ(readFile("cor"), " 12");
    EXPECT_TRUE(posted().empty());
}

// The caption stays "Colors" in both languages, while the group text and radio labels follow
// idioma.
TEST_F(Preferences, PortugueseColourDialog) {
    writeFile("idioma", "1");
    startWithGrid();
    answerColor(0, 0);
    pick(3, 1);
    EXPECT_EQ(caption, "Colors");
    EXPECT_EQ(group, "Malha: escolha a cor");
    EXPECT_EQ(red, "Vermelha");
}

// `seenIntersections` and `menusGrey` start true, so a false one can only come from what the
// dialog saw. `menusGrey` is anded across calls, so it turns false if any call finds a menu
// enabled.
TEST_F(Preferences, CircleOptions) {
    auto& t = startWithGrid();
    std::string seenGroup, seenNodes, seenCaption;
    bool seenIntersections = true, menusGrey = true;
    auto answer = [&](bool intersections, bool nodes, int button) {
        platform().script.dialog = [&, intersections, nodes, button](plat::Dialog& d) {
            ASSERT_EQ(d.tpl().id, 111);
            seenCaption = d.caption();
            seenGroup = d.text(1033);
            seenNodes = d.text(1006);
            seenIntersections = d.checked(1002);
            for (int m = 1; m <= 4; ++m)
                menusGrey = menusGrey && !platform().menuItemEnabled(m, 0);
            d.setChecked(1002, intersections);
            d.setChecked(1006, nodes);
            d.press(button);
        };
    };

    // Button 1 takes both checks, turns both circle options to 1 and posts a redraw; the menus
    // come back once the dialog closes.
    answer(true, true, 1);
    pick(2, 13);
    EXPECT_EQ(seenCaption, "Grid");
    EXPECT_EQ(seenGroup, "Intersections of lines and nodes");
    EXPECT_EQ(seenNodes, "Represent &nodes through circles");
    EXPECT_FALSE(seenIntersections);
    EXPECT_TRUE(menusGrey);
    EXPECT_EQ(t.prefs.circlesAtIntersections, 1);
    EXPECT_EQ(t.prefs.circlesAtNodes, 1);
    EXPECT_EQ(posted(), std::vector<int>{tramora::kRedraw});
    for (int m = 1; m <= 4; ++m)
        EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << m;
    tramora::POLL_PASS(t);
    // A circle of radius 1 at the centre of the lower-left cell (313, 357).
    EXPECT_EQ(pixel(312, 356), 0x000000u);
    EXPECT_EQ(pixel(314, 358), 0x000000u);
    EXPECT_EQ(pixel(311, 357), 0xFFFFFFu);

    // Empties the posted queue, so the `posted().empty()` check after the second dialog sees only
    // what that answer posted.
    while (t.posted.take()) {

    }
    // Button 2 leaves both options as the first answer set them and posts nothing, even though the
    // boxes were unchecked.
    answer(false, false, 2);
    pick(2, 13);
    EXPECT_TRUE(seenIntersections);
    EXPECT_EQ(t.prefs.circlesAtIntersections, 1);
    EXPECT_EQ(t.prefs.circlesAtNodes, 1);
    EXPECT_TRUE(posted().empty());
    for (int m = 1; m <= 4; ++m)
        EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << m;
}

// A saved node and a legend are filled in first, so that the checks below show that cleaning
// blanks them, not just the shown grid.
TEST_F(Preferences, CleanTheScreenDiscardsTheGridAndShowsTheWelcomeScreen) {
    auto& t = startWithGrid();
    t.grid().savedX(2, 2) = 7.0;
    t.view.legendText = tramora::padded("old legend", 500);
    ASSERT_EQ(pixel(312, 470), 0x000000u);
    pick(2, 1);
    EXPECT_EQ(t.grid().x(3, 3), 0.0);
    EXPECT_EQ(t.grid().savedX(2, 2), 0.0);
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_TRUE(posted().empty());
    // The legend is blanked to 500 spaces, the width `padded` gave it above.
    EXPECT_EQ(t.view.legendText, std::string(500, ' '));
    EXPECT_EQ(pixel(400, 15), 0xC0C0C0u);
    EXPECT_NE(pixel(312, 470), 0x000000u);
    for (int m = 1; m <= 3; ++m)
        EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << m;
    EXPECT_TRUE(platform().menuItemEnabled(1, 1));
    EXPECT_TRUE(platform().menuItemEnabled(1, 3));
    for (int item = 1; item <= 17; item += 2)
        EXPECT_FALSE(platform().menuItemEnabled(2, item)) << item;
    EXPECT_FALSE(platform().menuItemEnabled(3, 1));
}

// Each case builds a new program state after `resetPlatform`, so the idioma written just before it
// is the one read. `uiLanguage` is then set directly from its digit: "2" gives 2.
TEST_F(TramoraFixture, InformationCommands) {
    struct Case {
        const char* idioma;
        int item;
        std::string target;
    };
    std::vector<std::string> opened;
    // Before the start-up: the program folder was kept when the program's
    // state was made, and the documents are named in it.
    const Case cases[] = {
        {"2", 1, "Grid.pdf"},
        {"1", 1, "Malha.pdf"},
        {"2", 9, "Home.htm"},
    };
    for (const Case& c : cases) {
        writeFile("idioma", c.idioma);
        resetPlatform();
        platform().script.openDocument = [&](const std::string& target) {
            opened.push_back(target);
            // Returning false means the document could not be opened, and the test still expects
            // no message box.
            return false;  // nothing to open it with: no message follows
        };
        auto& t = make();
        tramora::INITIALSETTINGS(t);
        t.prefs.uiLanguage = c.idioma[0] - '0';
        opened.clear();
        pick(4, c.item);
        EXPECT_EQ(opened, std::vector<std::string>{(dir() / c.target).string()}) << c.item;
        EXPECT_TRUE(messages.empty());
    }
}

// Started, the program names its documents in the program folder, whatever
// folder is current when they are asked for.
TEST_F(TramoraFixture, DocumentsAreOpenedFromTheProgramFolder) {
    std::vector<std::string> opened;
    platform().script.openDocument = [&](const std::string& target) {
        opened.push_back(target);
        return true;
    };
    start();
    const fs::path elsewhere = dir() / "elsewhere";
    fs::create_directories(elsewhere);
    // The current folder is changed only after the start-up, so the expected paths show that
    // documents are resolved against `dir()`, not against the current folder.
    fs::current_path(elsewhere);
    pick(4, 1);
    pick(4, 9);
    EXPECT_EQ(opened, (std::vector<std::string>{(dir() / "Grid.pdf").string(), (dir() / "Home.htm").string()}));
}

// The home page is the one in the program folder; a build without a mail
// address says so instead of opening a mail to nobody.
TEST_F(TramoraFixture, HomePageShipsAndSendEmailNeedsAnAddress) {
    // The home page is checked in the real program folder, not in the test folder `dir()`.
    EXPECT_TRUE(fs::exists(fs::path(TEST_PROGRAM_FOLDER) / kHomePage));
    for (const char* idioma : {"1", "2"}) {
        writeFile("idioma", idioma);
        resetPlatform();
        std::vector<std::string> opened;
        platform().script.openDocument = [&](const std::string& target) {
            opened.push_back(target);
            return true;
        };
        auto& t = make();
        tramora::INITIALSETTINGS(t);
        t.prefs.uiLanguage = idioma[0] - '0';
        messages.clear();
        platform().triggerMenuItem(4, 7);
        // The branch follows the build's `kMailAddress`: empty gives one message in the current
        // language and opens nothing; otherwise a single mailto target is opened.
        if (std::string(kMailAddress).empty()) {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(noMailAddressText(idioma[0] == '1')), std::string::npos) << messages[0];
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{std::string("mailto:") + kMailAddress});
        }
    }
}

TEST_F(TramoraFixture, AboutShowsTheTextOfTheCurrentLanguage) {
    writeFile("idioma", "1");
    start();
    aboutShown.clear();
    pick(4, 5);
    ASSERT_EQ(aboutShown.size(), 1u);
    EXPECT_EQ(aboutShown[0], tramora::aboutText(1));
    // Checks that the Portuguese About text carries the accented "Versão" line.
    EXPECT_NE(aboutShown[0].find("Versão"), std::string::npos);
}

}  // namespace
