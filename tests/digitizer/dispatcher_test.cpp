// Commands that fail still give the window back, and the menus are grey
// while each command runs and enabled again afterwards.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/digitizer/fixture.h"
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/menus.h"
#include "digitizer/frame/startup.h"

namespace {

using quelvo::HostMode;
using quelvo_test::QuelvoFixture;

// The Failures fixture adds checks that, after a failing command, the menus, the flags and the
// toolbar are back at rest.
class Failures : public QuelvoFixture {
protected:
    void expectWindowGivenBack(const quelvo::Quelvo& q) {
        // Index 0 of each of menus 1 to 3 is checked, because the tests treat it as the state of
        // the whole menu.
        for (int m = 1; m <= 3; ++m)
            EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << "menu " << m;
        // Both the busy flag and the action code must be reset, because the next command is
        // expected to run as usual.
        EXPECT_EQ(q.flags.busyFlag, quelvo::kIdle);
        EXPECT_EQ(q.flags.actionCode, quelvo::kNoAction);
    }
    // Button k shows no edge and its normal icon.
    void expectButtonAtRest(const quelvo::Quelvo& q, int k) {
        // buttonX gives the button's left edge. The pixels at (xk, 3) and (xk+26, 27), the
        // top-left and bottom-right corners, must be plain 0xC0C0C0 with no edge drawn. The icon
        // TB/Fig<k>.bmp placed at (xk+2, 5) must match pixel for pixel.
        const int xk = q.toolbar.buttonX(k);
        EXPECT_EQ(pixel(xk, 3), 0xC0C0C0u) << k;
        EXPECT_EQ(pixel(xk + 26, 27), 0xC0C0C0u) << k;
        EXPECT_EQ(mismatches(picture("TB/Fig" + std::to_string(k) + ".bmp"), xk + 2, 5), 0) << k;
    }
};

TEST_F(Failures, AFailingStepFromTheFileMenuIsReportedAndTheWindowComesBack) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::string box;
    };
    // A std::exception contributes its what() text to the box. Any other thrown value, here the
    // int 7, gives "unknown error".
    const Case cases[] = {
        {"standard exception", [] { throw std::runtime_error("disk full"); },
         "Error: The command failed: disk full"},
        {"other exception", [] { throw 7; }, "Error: The command failed: unknown error"},
    };
    auto& q = start();
    for (const auto& c : cases) {
        // Clearing the messages for each case keeps the one-box expectation local to that case.
        messages.clear();
        // File item 4 runs the Undo step, which is replaced here with the failing one.
        q.plugins.steps[quelvo::kUndo] = c.raise;
        platform().triggerMenuItem(1, 4);
        EXPECT_EQ(messages, std::vector<std::string>{c.box}) << c.name;
        expectWindowGivenBack(q);
        expectButtonAtRest(q, 4);
        // The description area at (350, 40) must be back to 0xB0B0B0.
        EXPECT_EQ(pixel(350, 40), 0xB0B0B0u) << c.name;  // description box cleared
    }
    // The next command runs as usual.
    int runs = 0;
    // A plain step after the two failures shows that the dispatcher is not left stuck.
    q.plugins.steps[quelvo::kUndo] = [&] { ++runs; };
    platform().triggerMenuItem(1, 4);
    EXPECT_EQ(runs, 1);
}

TEST_F(Failures, TheBoxIsInTheLanguageOfTheRun) {
    // The file " 1\n" selects language 1, so the box is expected in Portuguese.
    writeFile("idioma", " 1\n");
    auto& q = start();
    q.plugins.steps[quelvo::kClear] = [] { throw std::runtime_error("sem papel"); };
    platform().triggerMenuItem(1, 8);
    EXPECT_EQ(messages, std::vector<std::string>{"Erro: O comando falhou: sem papel"});
    expectWindowGivenBack(q);
}

TEST_F(Failures, AFailingStepFromAToolbarPressLeavesEveryButtonAtRest) {
    auto& q = start();
    q.plugins.steps[6] = [] { throw std::runtime_error("no chart"); };
    int later = 0;
    q.plugins.steps[7] = [&] { ++later; };
    // Button 7 scribbled over: the release puts every other button to rest.
    platform().surface().setColorRgb(0xFF0000);
    platform().surface().rectangle(true, q.toolbar.buttonX(7), 3, q.toolbar.buttonX(7) + 26, 27);
    // Pressed on button 2, released on 6: 2 was highlighted by the press.
    pressAndRelease(q.toolbar.buttonX(2) + 10, 15, q.toolbar.buttonX(6) + 10, 15);
    EXPECT_EQ(messages, std::vector<std::string>{"Error: The command failed: no chart"});
    expectWindowGivenBack(q);
    for (int k = 1; k <= 7; ++k)
        expectButtonAtRest(q, k);
    // later staying at 0 confirms that step 7 did not run during the failure.
    EXPECT_EQ(later, 0);
    // The toolbar answers again.
    pressAndRelease(q.toolbar.buttonX(7) + 10, 15, q.toolbar.buttonX(7) + 10, 15);
    EXPECT_EQ(later, 1);
}

TEST_F(Failures, AFailingHostedFirstActionLeavesTheProgramIdle) {
    // The program is made in the Tramora host mode without start(). QUICKWIN_TOOLBAR_MODERNA is
    // expected to run kLoadChart as its first action.
    auto& q = make(HostMode::Tramora);
    quelvo::INITIALSETTINGS(q);
    q.plugins.steps[quelvo::kLoadChart] = [] { throw std::runtime_error("no chart"); };
    quelvo::QUICKWIN_TOOLBAR_MODERNA(q);
    EXPECT_EQ(messages, std::vector<std::string>{"Error: The command failed: no chart"});
    expectWindowGivenBack(q);
    expectButtonAtRest(q, 1);
}

// When the program is ending nothing after the step runs and no box shows.
TEST_F(Failures, TheProgramsEndPassesThroughUntouched) {
    auto& q = start();
    // ProgramAborted must pass out of RESULTADOS. There is no box, the busy flag stays kBusy and
    // menu 1 stays grey, which shows that nothing after the step ran.
    q.plugins.steps[quelvo::kUndo] = [] { throw plat::ProgramAborted(); };
    EXPECT_THROW(quelvo::RESULTADOS(q), plat::ProgramAborted);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(q.flags.busyFlag, quelvo::kBusy);
    EXPECT_FALSE(platform().menuItemEnabled(1, 0));
}

TEST_F(Failures, AFailingLanguageDialogGivesTheMenusBack) {
    auto& q = start();
    // Every dialog now throws, so the Language item (2, 4) fails inside its dialog.
    platform().script.dialog = [](plat::Dialog&) { throw std::runtime_error("no dialog"); };
    platform().triggerMenuItem(2, 4);
    EXPECT_EQ(messages, std::vector<std::string>{"Error: The command failed: no dialog"});
    expectWindowGivenBack(q);
    // The File item keeps its English text, so the failed change left the language as it was.
    EXPECT_EQ(platform().menuItemText(1, 1), "&1 Load Graphic Bitmap");
}

TEST_F(Failures, AFailingAllResultsGivesTheMenusBack) {
    auto& q = start();
    // All Results (1, 14) reaches openDocument, which throws here.
    platform().script.openDocument = [](const std::string&) -> bool { throw std::runtime_error("no viewer"); };
    platform().triggerMenuItem(1, 14);
    EXPECT_EQ(messages, std::vector<std::string>{"Error: The command failed: no viewer"});
    expectWindowGivenBack(q);
}

// The menus each command greys while it runs, and all enabled afterwards,
// also when the command fails.
TEST_F(QuelvoFixture, MenusGreyedAroundEachCommand) {
    using Slot = quelvo::StepRoutine quelvo::PlugIns::Commands::*;
    // Slot points to a member of Commands. enabledMeanwhile holds the states of menus 1 to 3 as
    // seen from inside the command.
    struct Row {
        const char* name;
        int menu, item;
        Slot slot;  // null: a command of the frame
        std::vector<bool> enabledMeanwhile;
    };
    // File and Preferences commands grey all three menus. The Help commands leave File and
    // Preferences enabled and grey only Help. About greys none.
    const Row rows[] = {
        {"Save Project", 1, 12, &quelvo::PlugIns::Commands::saveProject, {false, false, false}},
        {"All Results", 1, 14, nullptr, {false, false, false}},
        {"Color of the Points", 2, 1, &quelvo::PlugIns::Commands::pointColor, {false, false, false}},
        {"Quelvo Help", 3, 1, &quelvo::PlugIns::Commands::help, {true, true, false}},
        {"Steps", 3, 3, &quelvo::PlugIns::Commands::stepsPage, {true, true, false}},
        {"Windows Help", 3, 5, &quelvo::PlugIns::Commands::usingHelp, {true, true, false}},
        {"Home Page", 3, 7, &quelvo::PlugIns::Commands::homePage, {true, true, false}},
        {"Send Email", 3, 9, &quelvo::PlugIns::Commands::email, {true, true, false}},
        {"About", 3, 11, nullptr, {true, true, true}},
    };
    auto& q = start();
    // The first pass succeeds. The second pass throws with the row's name, which then becomes the
    // text of the box.
    for (bool fails : {false, true}) {
        for (const auto& row : rows) {
            std::vector<bool> seen;
            auto record = [&] {
                for (int m = 1; m <= 3; ++m)
                    seen.push_back(platform().menuItemEnabled(m, 0));
                if (fails)
                    throw std::runtime_error(row.name);
            };
            // A row with a null slot reaches record through the openDocument hook (All Results) or
            // the about hook (About). Both hooks are installed for every row.
            if (row.slot)
                q.plugins.commands.*row.slot = record;
            platform().script.openDocument = [&](const std::string&) {
                record();
                return true;
            };
            platform().script.about = [&](const std::string&) { record(); };
            messages.clear();
            platform().triggerMenuItem(row.menu, row.item);
            EXPECT_EQ(seen, row.enabledMeanwhile) << row.name;
            for (int m = 1; m <= 3; ++m)
                EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << row.name << " menu " << m;
            // The box text is checked only for rows that have a slot.
            if (fails && row.slot) {
                EXPECT_EQ(messages, std::vector<std::string>{std::string("Error: The command failed: ") + row.name});
            }
        }
    }
}

// While an action runs, File and Preferences are grey and Help stays
// usable; while the language is chosen, all three are grey. Afterwards every
// menu is enabled again. Each action is started from its File item.
TEST_F(QuelvoFixture, MenusGreyedWhileAnActionRuns) {
    struct Row {
        const char* name;
        int menu, item;
        // An action of 0 marks the two language items, which record from the dialog hook instead
        // of a step.
        int action;  // 0: the language change
        std::vector<bool> enabledMeanwhile;
    };
    // The actions grey File and Preferences and leave Help enabled. Both language items grey all
    // three menus.
    const Row rows[] = {
        {"Load Graphic Bitmap", 1, 1, quelvo::kLoadChart, {false, false, true}},
        {"Information About the Axes", 1, 2, quelvo::kAxesPrompt, {false, false, true}},
        {"Information About the Points", 1, 3, quelvo::kPointsPrompt, {false, false, true}},
        {"Undo the Last Action", 1, 4, quelvo::kUndo, {false, false, true}},
        {"Save Data File", 1, 6, quelvo::kSaveData, {false, false, true}},
        {"Clear the Screen", 1, 8, quelvo::kClear, {false, false, true}},
        {"Adjustment", 1, 10, quelvo::kAdjust, {false, false, true}},
        {"Idioma", 2, 3, 0, {false, false, false}},
        {"Language", 2, 4, 0, {false, false, false}},
    };
    auto& q = start();
    for (const auto& row : rows) {
        std::vector<bool> seen;
        auto record = [&] {
            for (int m = 1; m <= 3; ++m)
                seen.push_back(platform().menuItemEnabled(m, 0));
        };
        // The dialog hook set for a language row stays in place. Both language rows come last, so
        // no later row is affected.
        if (row.action != 0)
            q.plugins.steps[row.action] = record;
        else
            platform().script.dialog = [&](plat::Dialog&) { record(); };
        platform().triggerMenuItem(row.menu, row.item);
        EXPECT_EQ(seen, row.enabledMeanwhile) << row.name;
        for (int m = 1; m <= 3; ++m)
            EXPECT_TRUE(platform().menuItemEnabled(m, 0)) << row.name << " menu " << m;
    }
}

}  // namespace
