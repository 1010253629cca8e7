// Dialog state built from a template: radio groups, check marks, texts,
// button presses and the listener that mirrors changes onto widgets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"

namespace {

using plat::ControlKind;
using plat::Dialog;
using plat::DialogTemplate;

// Groups: A = 11..13 (radios after a label), B = 21..22 (after a check box),
// C = 31..32 (RadioGroupStart right after B's last radio), D = 41 (a single
// radio after a label repeating number -1).
const DialogTemplate kTemplate{
    120,
    "Options",
    200,
    150,
    {
        {-1, ControlKind::Static, "Scale:", 0, 0, 10, 10},
        {11, ControlKind::Radio, "Linear", 0, 0, 10, 10},
        {12, ControlKind::Radio, "Log", 0, 0, 10, 10},
        {13, ControlKind::Radio, "Mixed", 0, 0, 10, 10},
        {5, ControlKind::CheckBox, "Keep", 0, 0, 10, 10},
        {21, ControlKind::Radio, "Dots", 0, 0, 10, 10},
        {22, ControlKind::Radio, "Crosses", 0, 0, 10, 10},
        {31, ControlKind::RadioGroupStart, "Red", 0, 0, 10, 10},
        {32, ControlKind::Radio, "Blue", 0, 0, 10, 10},
        {-1, ControlKind::Static, "Other label", 0, 0, 10, 10},
        {41, ControlKind::Radio, "Only", 0, 0, 10, 10},
        {6, ControlKind::CheckBox, "Also", 0, 0, 10, 10},
        {7, ControlKind::Edit, "3.5", 0, 0, 10, 10},
        {1, ControlKind::DefaultButton, "OK", 0, 0, 10, 10},
        {2, ControlKind::PushButton, "Cancel", 0, 0, 10, 10},
        {9, ControlKind::PushButton, "Apply", 0, 0, 10, 10},
    },
};

// Records every listener notification in the order it arrives, so the tests can compare whole
// sequences, including the side effects of a change, such as a radio being unchecked.
struct Recorder : Dialog::Listener {
    std::vector<int> changed;
    int captions = 0;
    std::vector<int> exits;
    void controlChanged(int id) override { changed.push_back(id); }
    void captionChanged() override { ++captions; }
    void exitRequested(int result) override { exits.push_back(result); }
};

// Templates are looked up by their number, the first field (120 or 130 here). A number that
// matches none, such as 999, gives nullptr, so callers must check before dereferencing.
TEST(DialogTemplates, FindByNumber) {
    const std::vector<DialogTemplate> table{kTemplate, {130, "Other", 10, 10, {}}};
    ASSERT_NE(plat::findTemplate(table, 130), nullptr);
    EXPECT_STREQ(plat::findTemplate(table, 130)->caption, "Other");
    EXPECT_EQ(plat::findTemplate(table, 120)->controls.size(), kTemplate.controls.size());
    EXPECT_EQ(plat::findTemplate(table, 999), nullptr);
}

// Each radio group starts with its first radio checked (11, 21, 31, 41). Check boxes start
// unchecked.
TEST(DialogState, StartsFromTheTemplate) {
    const Dialog d(kTemplate);
    EXPECT_EQ(d.caption(), "Options");
    EXPECT_EQ(d.text(7), "3.5");
    // Both static labels carry the number -1. Lookup by number returns the earlier one in template
    // order, so "Scale:" is found, not "Other label".
    EXPECT_EQ(d.text(-1), "Scale:") << "a repeated number names its first control";
    EXPECT_EQ(d.control(1)->kind, ControlKind::DefaultButton);
    EXPECT_EQ(d.control(99), nullptr);
    EXPECT_TRUE(d.enabled(9));

    const std::vector<std::pair<int, bool>> checkedAtStart{
        {11, true}, {12, false}, {13, false}, {21, true}, {22, false},
        {31, true}, {32, false}, {41, true},  {5, false},  {6, false}};
    for (auto [id, on] : checkedAtStart)
        EXPECT_EQ(d.checked(id), on) << id;

    // Groups are runs of adjacent radios. A check box ends a group, RadioGroupStart begins a new
    // one even right after a radio, and the label before 41 also separates 32 from 41. Ids that
    // are not radios, and unknown ids, give -1.
    EXPECT_EQ(d.radioGroup(11), d.radioGroup(13));
    EXPECT_NE(d.radioGroup(13), d.radioGroup(21)) << "a check box between radios ends a group";
    EXPECT_NE(d.radioGroup(22), d.radioGroup(31)) << "RadioGroupStart opens a group";
    EXPECT_EQ(d.radioGroup(31), d.radioGroup(32));
    EXPECT_NE(d.radioGroup(32), d.radioGroup(41));
    EXPECT_EQ(d.radioGroup(5), -1);
    EXPECT_EQ(d.radioGroup(99), -1);
}

// Checking 13 clears 11 but leaves 21 and 41 checked, because exclusion works only within the
// radio's own group.
TEST(DialogState, RadiosAreExclusiveWithinTheirGroupOnly) {
    Dialog d(kTemplate);
    d.setChecked(13, true);
    d.setChecked(32, true);
    d.setChecked(5, true);
    d.setChecked(6, true);
    const std::vector<std::pair<int, bool>> after{{11, false}, {12, false}, {13, true}, {21, true}, {22, false},
                                                  {31, false}, {32, true},  {41, true}, {5, true},   {6, true}};
    for (auto [id, on] : after)
        EXPECT_EQ(d.checked(id), on) << id;

    // Unchecking a radio leaves its group with none checked; check boxes
    // are independent of each other.
    d.setChecked(13, false);
    d.setChecked(5, false);
    for (int id : {11, 12, 13, 5})
        EXPECT_FALSE(d.checked(id)) << id;
    EXPECT_TRUE(d.checked(6));
    EXPECT_TRUE(d.checked(21));
}

// text(id, length) pads with spaces or cuts to length. The "Ärger" and "né" cases show that length
// counts characters, not bytes.
TEST(DialogState, TextIsPaddedOrCutToTheReceivingLength) {
    Dialog d(kTemplate);
    const struct {
        const char* text;
        std::size_t length;
        const char* expected;
    } cases[] = {
        {"abc", 5, "abc  "},  {"abcdef", 3, "abc"},   {"", 2, "  "},
        {"exact", 5, "exact"}, {"x", 0, ""},          {"Ärger", 3, "Ärg"},
        {"né", 4, "né  "},
    };
    for (const auto& c : cases) {
        d.setText(7, c.text);
        EXPECT_EQ(d.text(7, c.length), c.expected) << c.text << " to " << c.length;
    }
    // An unknown control has empty text, which is then padded like any other text.
    EXPECT_EQ(d.text(99, 4), "    ") << "an unknown control reads as blank";
}

// For unknown ids, setters change nothing and notify no listener. Reads give empty text and false.
TEST(DialogState, UnknownControlsAreIgnored) {
    Dialog d(kTemplate);
    Recorder r;
    d.setListener(&r);
    d.setText(99, "x");
    d.setChecked(99, true);
    d.setEnabled(99, false);
    EXPECT_EQ(d.text(99), "");
    EXPECT_FALSE(d.checked(99));
    EXPECT_FALSE(d.enabled(99));
    EXPECT_FALSE(d.hasControl(99));
    EXPECT_TRUE(r.changed.empty());
}

// Checking 22 reports its unchecked sibling 21 before 22 itself. A caption change goes to
// captionChanged and never to controlChanged.
TEST(DialogState, ListenerHearsEveryChange) {
    Dialog d(kTemplate);
    Recorder r;
    d.setListener(&r);
    d.setText(7, "1.0");
    d.setEnabled(9, false);
    d.setChecked(6, true);
    d.setChecked(22, true);  // unchecks 21
    d.setCaption("Axes");
    EXPECT_EQ(r.changed, (std::vector<int>{7, 9, 6, 21, 22}));
    EXPECT_EQ(r.captions, 1);
    EXPECT_EQ(d.caption(), "Axes");
    EXPECT_FALSE(d.enabled(9));
    // exit passes its result to the listener's exitRequested.
    d.exit(4);
    EXPECT_EQ(r.exits, (std::vector<int>{4}));
}

// A button with no routine, whether default, cancel or any other push button, requests exit with
// its own number as the result.
TEST(DialogRun, ButtonsWithoutRoutinesCloseWithTheirNumber) {
    for (int button : {1, 2, 9}) {
        Dialog d(kTemplate);
        d.press(button);
        EXPECT_TRUE(d.exitRequested());
        EXPECT_EQ(d.result(), button);
    }
    Dialog d(kTemplate);
    d.press(1);
    // resetRun clears the pending exit, so the same dialog can be run again.
    d.resetRun();
    EXPECT_FALSE(d.exitRequested());
}

// A routine replaces the default close. press calls it with the button's number, and the dialog
// stays open unless the routine calls exit itself.
TEST(DialogRun, ButtonRoutineKeepsTheDialogOpenUntilItExits) {
    Dialog d(kTemplate);
    std::vector<int> calls;
    d.setCallback(9, [&](Dialog& dlg, int id) {
        calls.push_back(id);
        dlg.setText(7, "applied");
    });
    EXPECT_TRUE(d.hasCallback(9));
    EXPECT_FALSE(d.hasCallback(1));
    d.press(9);
    EXPECT_EQ(calls, (std::vector<int>{9}));
    EXPECT_FALSE(d.exitRequested());
    EXPECT_EQ(d.text(7), "applied");

    d.setCallback(1, [](Dialog& dlg, int) { dlg.exit(1); });
    d.press(1);
    EXPECT_TRUE(d.exitRequested());
    EXPECT_EQ(d.result(), 1);
}

// Pressing a greyed button does nothing: its routine does not run and no default close happens.
// Enabling it again restores both.
TEST(DialogRun, GreyedButtonCannotBePressed) {
    Dialog d(kTemplate);
    bool called = false;
    d.setCallback(9, [&](Dialog&, int) { called = true; });
    d.setEnabled(9, false);
    d.setEnabled(1, false);
    d.press(9);
    d.press(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(d.exitRequested());
    d.setEnabled(9, true);
    d.press(9);
    EXPECT_TRUE(called);
}

}  // namespace
