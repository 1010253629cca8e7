// Where the digitizer's menu bar puts the items the tests pick: menus and
// items counted from 1, separators included, as the user finds them.
#pragma once

namespace quelvo_test::menu {

constexpr int kFileMenu = 1;
constexpr int kPreferencesMenu = 2;
constexpr int kHelpMenu = 3;

// File
constexpr int kAxesItem = 2;
constexpr int kPointsItem = 3;
constexpr int kUndoItem = 4;
constexpr int kClearItem = 8;
// Preferences
constexpr int kPointColorItem = 1;
// Help
constexpr int kAboutItem = 11;

}  // namespace quelvo_test::menu
