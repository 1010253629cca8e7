// The menu bar: the model the programs query and its mirror on the QMenuBar.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/gui_helpers.h"

namespace {

using plat::QtPlatform;

// The titles shown on the menu bar, in order.
std::vector<std::string> barTitles(QtPlatform& p) {
    std::vector<std::string> titles;
    // Bar actions come in menu order, so bar position 0 is menu number 1: the platform numbers
    // menus from 1, the bar from 0.
    for (QAction* a : p.frame()->menuBar()->actions()) titles.push_back(a->text().toStdString());
    return titles;
}

// Takes a 0-based bar position, one less than the platform's menu number, and returns the QMenu
// behind that entry.
QMenu* barMenu(QtPlatform& p, int index) {
    return p.frame()->menuBar()->actions().at(index)->menu();
}

// Each test starts from two menus built through the platform, and every callback writes into the
// fixture, so a test can check which item ran, with what checked value and on which thread.
class MenusTest : public ::testing::Test {
protected:
    // File: Open, separator, Exit. Options: Colour, separator, Language.
    void SetUp() override {
        // The first item appended under a menu number becomes that menu's title, item 0; later
        // items take 1, 2, 3, and a separator holds a position of its own, so Exit is item 3.
        platform.appendMenuItem(1, "&File", nullptr);
        platform.appendMenuItem(1, "&Open", [this](bool checked) { record("open", checked); });
        platform.appendSeparator(1);
        platform.appendMenuItem(1, "E&xit", [this](bool checked) { record("exit", checked); });
        platform.appendMenuItem(2, "&Options", nullptr);
        platform.appendMenuItem(2, "&Colour", [this](bool checked) { record("colour", checked); });
        platform.appendSeparator(2);
        platform.appendMenuItem(2, "&Language", [this](bool checked) { record("language", checked); });
    }
    // Called from the item callbacks; it keeps the whole order of calls but only the last checked
    // value and thread.
    void record(const std::string& what, bool checked) {
        calls.push_back(what);
        lastChecked = checked;
        callbackThread = QThread::currentThread();
    }

    QtPlatform platform;
    std::vector<std::string> calls;
    // Starts true so that a false after a trigger shows the callback passed it.
    bool lastChecked = true;
    // Stays null until some callback runs.
    QThread* callbackThread = nullptr;
};

TEST_F(MenusTest, AppendedMenusAndSeparatorsTakePositions) {
    // menuItemCount leaves out the title: File holds Open, a separator and Exit, so the count is
    // 3.
    EXPECT_EQ(platform.menuCount(), 2);
    EXPECT_EQ(platform.menuItemCount(1), 3);
    EXPECT_EQ(platform.menuItemText(1, 0), "&File");
    EXPECT_EQ(platform.menuItemText(1, 1), "&Open");
    EXPECT_TRUE(platform.menuItemIsSeparator(1, 2));
    EXPECT_EQ(platform.menuItemText(1, 2), "");
    EXPECT_EQ(platform.menuItemText(1, 3), "E&xit");
    EXPECT_EQ(platform.menuItemText(2, 3), "&Language");
    EXPECT_FALSE(platform.menuItemIsSeparator(2, 3));

    EXPECT_EQ(barTitles(platform), (std::vector<std::string>{"&File", "&Options"}));
    // The QMenu holds no title, so platform item n is action n-1: Open is action 0 and Exit is
    // action 2.
    const QList<QAction*> file = barMenu(platform, 0)->actions();
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0]->text(), "&Open");
    EXPECT_TRUE(file[1]->isSeparator());
    EXPECT_EQ(file[2]->text(), "E&xit");
}

TEST_F(MenusTest, RenamingAnItemOrTheTitle) {
    // Renaming item 0 renames the menu's entry on the bar; item 3, Exit, is action 2 in the QMenu.
    platform.renameMenuItem(1, 0, "&Arquivo");
    platform.renameMenuItem(1, 3, "&Sair");
    EXPECT_EQ(platform.menuItemText(1, 0), "&Arquivo");
    EXPECT_EQ(platform.menuItemText(1, 3), "&Sair");
    EXPECT_EQ(barTitles(platform)[0], "&Arquivo");
    EXPECT_EQ(barMenu(platform, 0)->actions()[2]->text(), "&Sair");
}

TEST_F(MenusTest, GreyingAnItemOrAWholeMenu) {
    platform.setMenuItemEnabled(1, 1, false);
    EXPECT_FALSE(platform.menuItemEnabled(1, 1));
    EXPECT_TRUE(platform.menuItemEnabled(1, 3));
    EXPECT_FALSE(barMenu(platform, 0)->actions()[0]->isEnabled());

    // Greying item 0 greys the menu's entry on the bar, while item 1 still reports itself enabled.
    platform.setMenuItemEnabled(2, 0, false);
    EXPECT_FALSE(platform.menuItemEnabled(2, 0));
    EXPECT_TRUE(platform.menuItemEnabled(2, 1));  // the items keep their own state
    EXPECT_FALSE(platform.frame()->menuBar()->actions()[1]->isEnabled());

    platform.setMenuItemEnabled(2, 0, true);
    EXPECT_TRUE(platform.menuItemEnabled(2, 0));
    EXPECT_TRUE(platform.frame()->menuBar()->actions()[1]->isEnabled());
}

TEST_F(MenusTest, InsertingAndDeletingAWholeMenu) {
    // Inserting at 2 moves Options to number 3, so its Colour becomes item (3, 1), and the new
    // menu's items are appended under number 2.
    platform.insertMenu(2, "&zoom");
    platform.appendMenuItem(2, "&zoom (-)", [this](bool checked) { record("zoom", checked); });
    EXPECT_EQ(platform.menuCount(), 3);
    EXPECT_EQ(barTitles(platform), (std::vector<std::string>{"&File", "&zoom", "&Options"}));
    EXPECT_EQ(platform.menuItemText(3, 1), "&Colour");
    platform.triggerMenuItem(2, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"zoom"}));

    platform.insertMenu(4, "&Last");  // one past the end appends
    EXPECT_EQ(barTitles(platform).back(), "&Last");

    // After the first delete, Options is back at 2 and Last at 3; the second delete removes Last,
    // which leaves Language at (2, 3).
    platform.deleteMenu(2);
    platform.deleteMenu(3);
    EXPECT_EQ(platform.menuCount(), 2);
    EXPECT_EQ(barTitles(platform), (std::vector<std::string>{"&File", "&Options"}));
    platform.triggerMenuItem(2, 3);
    EXPECT_EQ(calls.back(), "language");
}

TEST_F(MenusTest, TriggeringRunsTheCallbackOnTheGuiThread) {
    ASSERT_TRUE(guitest::runAsProgram(platform, [&] {
        // Runs on the program thread; the callback runs on the GUI thread that runAsProgram keeps
        // serving, and it has finished before this call returns.
        platform.triggerMenuItem(2, 1);
        // The callback has run when the call returns.
        EXPECT_EQ(calls, (std::vector<std::string>{"colour"}));
    }));
    EXPECT_EQ(callbackThread, QApplication::instance()->thread());
    EXPECT_FALSE(lastChecked);
}

TEST_F(MenusTest, ClickingTheActionRunsTheCallback) {
    // Triggering the QAction directly, as a click would, reaches the same callback as
    // triggerMenuItem(1, 3).
    barMenu(platform, 0)->actions()[2]->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(lastChecked);
}

TEST_F(MenusTest, GreyedItemsAndMenusCannotBeTriggered) {
    // None of these calls runs a callback: a greyed item, an item of a greyed menu, and a
    // separator.
    platform.setMenuItemEnabled(1, 1, false);
    platform.triggerMenuItem(1, 1);
    platform.setMenuItemEnabled(2, 0, false);
    platform.triggerMenuItem(2, 1);
    platform.triggerMenuItem(1, 2);  // a separator
    EXPECT_TRUE(calls.empty());
    platform.triggerMenuItem(1, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"exit"}));
}

TEST_F(MenusTest, ACallbackMayChangeTheMenus) {
    // Menu 3 is new and goes after Options; its item's callback deletes menu 3 while its own
    // action is being triggered, then re-enables Options.
    platform.appendMenuItem(3, "&zoom", nullptr);
    platform.appendMenuItem(3, "&zoom (-)", [this](bool) {
        platform.deleteMenu(3);
        platform.setMenuItemEnabled(2, 0, true);
        calls.push_back("zoom out");
    });
    platform.setMenuItemEnabled(2, 0, false);
    // Bar position 2 is menu 3, and its action 0 is that menu's item 1.
    barMenu(platform, 2)->actions()[0]->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"zoom out"}));
    EXPECT_EQ(platform.menuCount(), 2);
    EXPECT_TRUE(platform.menuItemEnabled(2, 0));
    guitest::spinFor(20);  // the deleted menu goes away at the next turn of the loop
}

}  // namespace
