/*
 * Tests the attraction command's two dialogs through free functions that share one
 * AttractionMemory and one Attraction. The first dialog is a set of check boxes and the second is
 * a set of labelled edit boxes. The tests call them in order: startAttractionCommand,
 * storeChoices, prepareParameterFields, then takeParameterTexts, or clearAttraction on cancel. The
 * helpers look boxes and fields up by id and label in choiceBoxes() and parameterFields(), so no
 * test depends on table positions. The memory keeps the state, the choices and the texts from one
 * call to the next, and the tests check enabled fields, shown texts, fault order and the values
 * that reach each element.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "common/numfmt.h"
#include "grid/core/attraction_dialogs.h"

using namespace tramora;

namespace {

// Grid line counts passed to every call: they bound the typed indices (qsi200 = 26 is QsiTooLarge)
// and fill the defaults (qsi2 shows 25, a resting eta index is 10).
constexpr int kEta = 10, kQsi = 25;

// Position of the box with this id among the choice boxes.
std::size_t boxAt(int id) {
    // Linear search by id; ids outside the table fall through to the failure below.
    for (std::size_t b = 0; b < choiceBoxes().size(); ++b)
        if (choiceBoxes()[b].id == id) return b;
    // ADD_FAILURE marks the test failed without stopping it, and returning 0 keeps the caller's
    // indexing within the array.
    ADD_FAILURE() << "no box " << id;
    return 0;
}

// Position of the edit box with this label.
std::size_t fieldAt(const std::string& label) {
    // Same search by label; the labels include the trailing " =" exactly as in the table.
    for (std::size_t f = 0; f < parameterFields().size(); ++f)
        if (parameterFields()[f].label == label) return f;
    ADD_FAILURE() << "no field " << label;
    return 0;
}

// Builds the check array the choice dialog would send: all false except the listed boxes, so an
// empty list gives all unchecked, which storeChoices rejects with NoChoice.
std::array<bool, kChoiceBoxes> checks(std::initializer_list<int> ids) {
    std::array<bool, kChoiceBoxes> c{};
    for (int id : ids) c[boxAt(id)] = true;
    return c;
}

// The labels of the enabled fields of a prepared dialog.
std::set<std::string> enabledLabels(const std::array<FieldView, kParameterFields>& view) {
    // A set makes the comparison independent of field order, and disabled fields are left out.
    std::set<std::string> labels;
    for (std::size_t f = 0; f < view.size(); ++f)
        if (view[f].enabled) labels.insert(parameterFields()[f].label);
    return labels;
}

// What the user sees is what the dialog sends back unless a test types.
std::array<std::string, kParameterFields> shown(const std::array<FieldView, kParameterFields>& view) {
    std::array<std::string, kParameterFields> t;
    // Disabled fields are copied too; their text is empty, as the defaults test shows for eta1.
    for (std::size_t f = 0; f < view.size(); ++f) t[f] = view[f].text;
    return t;
}

// One fresh memory and attraction per test or case, so nothing typed in one case carries into the
// next.
struct Command {
    AttractionMemory memory;
    Attraction attraction;
    // Defaults are set once with the same counts the dialog calls receive.
    Command() { attraction.setDefaults(kEta, kQsi); }

    // Runs the first three steps of the command; EXPECT rather than ASSERT is used because the
    // function returns a value.
    std::array<FieldView, kParameterFields> openWith(std::initializer_list<int> ids) {
        startAttractionCommand(memory, attraction, kEta, kQsi);
        EXPECT_EQ(storeChoices(memory, checks(ids)), AttractionFault::None);
        return prepareParameterFields(memory, attraction, kEta, kQsi);
    }
};

// Each box enables its own group of fields: 1002 one qsi line (three fields), 1038 three points of
// four fields each; two boxes together give the union of their fields.
TEST(AttractionChoices, EachBoxEnablesItsElements) {
    struct Case {
        std::initializer_list<int> boxes;
        std::set<std::string> labels;
    };
    const Case cases[] = {
        {{1002}, {"qsi1 =", "a_qsi1 =", "c_qsi1 ="}},
        {{1006}, {"qsi1 =", "a_qsi1 =", "c_qsi1 =", "qsi2 =", "a_qsi2 =", "c_qsi2 ="}},
        {{1008}, {"eta1 =", "a_eta1 =", "c_eta1 =", "eta2 =", "a_eta2 =", "c_eta2 ="}},
        {{1038},
         {"qsi10 =", "eta10 =", "b_qsi1 =", "d_qsi1 =", "qsi20 =", "eta20 =", "b_qsi2 =", "d_qsi2 =", "qsi30 =",
          "eta30 =", "b_qsi3 =", "d_qsi3 ="}},
        {{1011, 1007}, {"qsi100 =", "eta100 =", "b_eta1 =", "d_eta1 =", "eta1 =", "a_eta1 =", "c_eta1 ="}},
        // Boxes are independent: one point and two points together are two points.
        {{1009, 1010},
         {"qsi10 =", "eta10 =", "b_qsi1 =", "d_qsi1 =", "qsi20 =", "eta20 =", "b_qsi2 =", "d_qsi2 ="}},
    };
    for (const Case& c : cases) {
        Command cmd;
        EXPECT_EQ(enabledLabels(cmd.openWith(c.boxes)), c.labels);
    }
    // Four points of either group alone: all sixteen point fields of it.
    for (int id : {1039, 1041}) {
        Command cmd;
        EXPECT_EQ(enabledLabels(cmd.openWith({id})).size(), 16u) << id;
    }
}

TEST(AttractionChoices, FirstUseOpensEmptyAndNeedsOneCheck) {
    Command cmd;
    // A memory in state 0 counts as unused, so starting the command clears left-over texts and
    // choices.
    cmd.memory.texts[fieldAt("qsi1 =")] = "7";  // left over, state 0: forgotten
    cmd.memory.choices[0] = true;
    startAttractionCommand(cmd.memory, cmd.attraction, kEta, kQsi);
    // Nothing is stored yet, so cancelling the choice dialog needs no question; after a successful
    // store it asks.
    EXPECT_FALSE(cancelChoicesAsks(cmd.memory));
    EXPECT_EQ(cmd.memory.texts[fieldAt("qsi1 =")], "");
    // {} converts to an all-false array, the unchecked dialog.
    EXPECT_EQ(storeChoices(cmd.memory, {}), AttractionFault::NoChoice);
    // The second argument selects the language, 2 English and 1 Portuguese.
    EXPECT_EQ(attractionMessage(AttractionFault::NoChoice, 2, kEta, kQsi),
              "Choose at least one attraction element!");
    EXPECT_EQ(storeChoices(cmd.memory, checks({1010})), AttractionFault::None);
    EXPECT_TRUE(cancelChoicesAsks(cmd.memory));
}

TEST(AttractionParameters, EnabledFieldsShowTheDefaults) {
    Command cmd;
    const auto view = cmd.openWith({1006, 1012});
    auto text = [&](const char* label) { return view[fieldAt(label)].text; };
    // Index defaults are 1 or the count (qsi2 shows 25), and factors are shown with four decimals
    // (2.0000, 0.5000).
    EXPECT_EQ(text("qsi1 ="), "1");
    EXPECT_EQ(text("a_qsi1 ="), "2.0000");
    EXPECT_EQ(text("c_qsi1 ="), "0.5000");
    EXPECT_EQ(text("qsi2 ="), "25");
    EXPECT_EQ(text("qsi200 ="), "1");
    EXPECT_EQ(text("eta200 ="), "1");
    EXPECT_EQ(text("b_eta2 ="), "2.0000");
    EXPECT_EQ(text("d_eta2 ="), "0.5000");
    EXPECT_EQ(text("eta1 ="), "");  // not enabled: not shown
    // Elements not enabled rest with factors 0.
    EXPECT_EQ(cmd.attraction.e[kEtaLine2].amplitude, 0.0f);
    // A resting eta line keeps its eta index at the eta count.
    EXPECT_EQ(cmd.attraction.e[kEtaLine2].eta, kEta);
    EXPECT_EQ(cmd.attraction.e[kQsiPoint4].decay, 0.0f);
}

TEST(AttractionParameters, TypedEntriesAreCheckedInOrder) {
    struct Typed {
        const char* label;
        const char* text;
    };
    struct Case {
        const char* name;
        std::initializer_list<Typed> typed;
        AttractionFault fault;
    };
    // Faults rank ReadError, then IndexTooSmall, then QsiTooLarge, then EtaTooLarge, whatever the
    // field order, as the last three cases show; factors take any number, indices must be whole
    // numbers from 1 to the count.
    const Case cases[] = {
        {"defaults as shown", {}, AttractionFault::None},
        {"any factor is accepted", {{"a_qsi1 =", "-3.5"}, {"d_eta2 =", "1e3"}, {"c_qsi2 =", "0"}},
         AttractionFault::None},
        {"largest indices", {{"qsi200 =", "25"}, {"eta200 =", "10"}}, AttractionFault::None},
        {"a blank field", {{"c_qsi1 =", "   "}}, AttractionFault::ReadError},
        {"an empty field", {{"qsi2 =", ""}}, AttractionFault::ReadError},
        {"a word", {{"b_eta2 =", "two"}}, AttractionFault::ReadError},
        {"a fraction as index", {{"qsi1 =", "1.5"}}, AttractionFault::ReadError},
        {"index 0", {{"qsi1 =", "0"}}, AttractionFault::IndexTooSmall},
        {"negative eta index", {{"eta200 =", "-4"}}, AttractionFault::IndexTooSmall},
        {"qsi beyond the count", {{"qsi200 =", "26"}}, AttractionFault::QsiTooLarge},
        {"eta beyond the count", {{"eta200 =", "11"}}, AttractionFault::EtaTooLarge},
        {"read error before index 0", {{"qsi1 =", "0"}, {"d_eta2 =", "x"}}, AttractionFault::ReadError},
        {"too small before too large", {{"qsi2 =", "99"}, {"eta200 =", "0"}}, AttractionFault::IndexTooSmall},
        {"qsi before eta", {{"eta200 =", "99"}, {"qsi200 =", "99"}}, AttractionFault::QsiTooLarge},
    };
    for (const Case& c : cases) {
        Command cmd;
        // Starting from the shown texts means only the typed fields differ from the defaults.
        auto typed = shown(cmd.openWith({1006, 1012}));
        for (const Typed& t : c.typed) typed[fieldAt(t.label)] = t.text;
        // false means the entries are confirmed rather than left with Back, so every check runs.
        EXPECT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, false, kEta, kQsi), c.fault) << c.name;
        // The switch turns on only when every check passes.
        EXPECT_EQ(cmd.attraction.attractionOn, c.fault == AttractionFault::None ? 2 : 0) << c.name;
        // State 2 marks the memory as holding accepted parameters; any fault leaves it 0.
        EXPECT_EQ(cmd.memory.state, c.fault == AttractionFault::None ? 2 : 0) << c.name;
        // What was typed is kept, to be shown again.
        for (const Typed& t : c.typed) EXPECT_EQ(cmd.memory.texts[fieldAt(t.label)], t.text) << c.name;
    }
}

TEST(AttractionParameters, AcceptedValuesReachTheSolverParameters) {
    Command cmd;
    auto typed = shown(cmd.openWith({1006, 1012}));
    // Parameters are read from the texts; a leading blank, as in " -1.25", is accepted.
    typed[fieldAt("qsi2 =")] = "20";
    typed[fieldAt("a_qsi2 =")] = " -1.25";
    typed[fieldAt("c_qsi2 =")] = "0.75";
    typed[fieldAt("qsi200 =")] = "4";
    typed[fieldAt("eta200 =")] = "9";
    ASSERT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, false, kEta, kQsi), AttractionFault::None);
    const Attraction& a = cmd.attraction;
    EXPECT_EQ(a.e[kQsiLine2].qsi, 20);
    EXPECT_EQ(a.e[kQsiLine2].amplitude, -1.25f);
    EXPECT_EQ(a.e[kQsiLine2].decay, 0.75f);
    // An enabled element that was not retyped keeps its default amplitude of 2.
    EXPECT_EQ(a.e[kQsiLine1].amplitude, 2.0f);
    EXPECT_EQ(a.e[kEtaPoint2].qsi, 4);
    EXPECT_EQ(a.e[kEtaPoint2].eta, 9);
    EXPECT_EQ(a.e[kEtaPoint2].decay, 0.5f);
    // Elements not chosen contribute nothing.
    for (int k : {kEtaLine1, kEtaLine2, kQsiPoint1, kQsiPoint4, kEtaPoint3, kEtaPoint4}) {
        EXPECT_EQ(a.e[std::size_t(k)].amplitude, 0.0f) << k;
        EXPECT_EQ(a.e[std::size_t(k)].decay, 0.0f) << k;
    }
    // An unchosen element's eta index stays at its resting value kEta.
    EXPECT_EQ(a.e[kEtaLine2].eta, kEta);
    EXPECT_EQ(a.attractionOn, 2);
}

// The count is written three characters wide, so 25 and 10 leave two blanks before them while 100
// fills the width.
TEST(AttractionParameters, GreatestCoordinateMessagesKeepTheBlanksOfTheCount) {
    EXPECT_EQ(attractionMessage(AttractionFault::QsiTooLarge, 2, kEta, kQsi),
              "The greatest qsi coordinate is  25! Please, correct this.");
    EXPECT_EQ(attractionMessage(AttractionFault::QsiTooLarge, 1, kEta, kQsi),
              "A maior coordenada qsi é  25! Por favor, corrija isto.");
    EXPECT_EQ(attractionMessage(AttractionFault::EtaTooLarge, 1, kEta, kQsi),
              "A maior coordenada eta é  10! Por favor, corrija isto.");
    EXPECT_EQ(attractionMessage(AttractionFault::EtaTooLarge, 2, 100, kQsi),
              "The greatest eta coordinate is 100! Please, correct this.");
    EXPECT_EQ(attractionMessage(AttractionFault::ReadError, 2, kEta, kQsi), "Error reading value. Please, inform again");
    EXPECT_EQ(attractionMessage(AttractionFault::IndexTooSmall, 1, kEta, kQsi),
              "A menor coordenada no plano transformado é 1! Por favor, corrija isto.");
}

// With Back (true) nothing is checked: no fault is reported, the switch and state stay 0, and the
// wrong texts are still stored.
TEST(AttractionParameters, BackKeepsWrongEntriesWithoutAWarning) {
    Command cmd;
    auto typed = shown(cmd.openWith({1002}));
    typed[fieldAt("qsi1 =")] = "0";
    typed[fieldAt("a_qsi1 =")] = "junk";
    EXPECT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, true, kEta, kQsi), AttractionFault::None);
    EXPECT_EQ(cmd.attraction.attractionOn, 0);
    EXPECT_EQ(cmd.memory.state, 0);
    // Back in the choice dialog and on again: the wrong texts come back.
    EXPECT_EQ(storeChoices(cmd.memory, checks({1002})), AttractionFault::None);
    const auto view = prepareParameterFields(cmd.memory, cmd.attraction, kEta, kQsi);
    EXPECT_EQ(view[fieldAt("qsi1 =")].text, "0");
    EXPECT_EQ(view[fieldAt("a_qsi1 =")].text, "junk");
}

TEST(AttractionParameters, ReopeningAfterSuccessShowsTheLastEntries) {
    Command cmd;
    auto typed = shown(cmd.openWith({1002, 1009}));
    typed[fieldAt("a_qsi1 =")] = "  3.25";
    typed[fieldAt("qsi10 =")] = "12";
    typed[fieldAt("eta10 =")] = "5";
    ASSERT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, false, kEta, kQsi), AttractionFault::None);

    // Restarting after a success restores the stored choices, and cancel now asks before
    // discarding them.
    startAttractionCommand(cmd.memory, cmd.attraction, kEta, kQsi);
    EXPECT_EQ(cmd.memory.choices, checks({1002, 1009}));
    EXPECT_TRUE(cancelChoicesAsks(cmd.memory));
    ASSERT_EQ(storeChoices(cmd.memory, cmd.memory.choices), AttractionFault::None);
    const auto view = prepareParameterFields(cmd.memory, cmd.attraction, kEta, kQsi);
    // Shown texts lose their blanks ("  3.25" becomes "3.25"), and untouched fields keep their
    // default text.
    EXPECT_EQ(view[fieldAt("a_qsi1 =")].text, "3.25");
    EXPECT_EQ(view[fieldAt("qsi10 =")].text, "12");
    EXPECT_EQ(view[fieldAt("eta10 =")].text, "5");
    EXPECT_EQ(view[fieldAt("c_qsi1 =")].text, "0.5000");
}

TEST(AttractionParameters, ReEnabledElementShowsDefaultsWithinACallAndTypedTextsLater) {
    Command cmd;
    auto typed = shown(cmd.openWith({1002, 1007}));
    typed[fieldAt("qsi1 =")] = "6";
    typed[fieldAt("a_qsi1 =")] = "4.5";
    // Back with the qsi line enabled stores its typed texts in memory.
    ASSERT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, true, kEta, kQsi), AttractionFault::None);
    // Unchecked, then parameters, back, checked again: its defaults.
    ASSERT_EQ(storeChoices(cmd.memory, checks({1007})), AttractionFault::None);
    typed = shown(prepareParameterFields(cmd.memory, cmd.attraction, kEta, kQsi));
    ASSERT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, true, kEta, kQsi), AttractionFault::None);
    ASSERT_EQ(storeChoices(cmd.memory, checks({1002, 1007})), AttractionFault::None);
    auto view = prepareParameterFields(cmd.memory, cmd.attraction, kEta, kQsi);
    EXPECT_EQ(view[fieldAt("qsi1 =")].text, "1");
    EXPECT_EQ(view[fieldAt("a_qsi1 =")].text, "2.0000");

    // A success without the qsi line, then a later call with it: the texts
    // it was last given come back.
    typed = shown(view);
    typed[fieldAt("qsi1 =")] = "8";
    ASSERT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, true, kEta, kQsi), AttractionFault::None);
    ASSERT_EQ(storeChoices(cmd.memory, checks({1007})), AttractionFault::None);
    typed = shown(prepareParameterFields(cmd.memory, cmd.attraction, kEta, kQsi));
    // This success is taken while the qsi line is unchecked, but its last typed "8" stays in
    // memory.
    ASSERT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, false, kEta, kQsi), AttractionFault::None);
    // After restarting the command, checking the line again brings back that "8".
    startAttractionCommand(cmd.memory, cmd.attraction, kEta, kQsi);
    ASSERT_EQ(storeChoices(cmd.memory, checks({1002, 1007})), AttractionFault::None);
    view = prepareParameterFields(cmd.memory, cmd.attraction, kEta, kQsi);
    EXPECT_EQ(view[fieldAt("qsi1 =")].text, "8");
}

TEST(AttractionParameters, AfterARefinementTheIndexTextsFollowTheIndices) {
    Command cmd;
    auto typed = shown(cmd.openWith({1009}));
    typed[fieldAt("qsi10 =")] = "4";
    typed[fieldAt("b_qsi1 =")] = "1.5";
    ASSERT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, false, kEta, kQsi), AttractionFault::None);
    // What a qsi refinement does to the parameters and the memory.
    for (Attractor& e : cmd.attraction.e) e.qsi = 2 * e.qsi - 1;
    // Memory as a refinement leaves it: state 10 with the refresh flag set.
    cmd.memory.state = 10;
    cmd.memory.refreshIndexTexts = 1;
    const int refinedQsi = 2 * kQsi - 1;

    // Starting with the flag set rebuilds the index texts from the current indices, resets state
    // to 2 and clears the flag, while keeping the factors.
    startAttractionCommand(cmd.memory, cmd.attraction, kEta, refinedQsi);
    EXPECT_EQ(cmd.memory.state, 2);
    EXPECT_EQ(cmd.memory.refreshIndexTexts, 0);
    EXPECT_EQ(cmd.attraction.e[kQsiPoint1].amplitude, 1.5f);  // factors kept
    ASSERT_EQ(storeChoices(cmd.memory, cmd.memory.choices), AttractionFault::None);
    const auto view = prepareParameterFields(cmd.memory, cmd.attraction, kEta, refinedQsi);
    EXPECT_EQ(view[fieldAt("qsi10 =")].text, "7");
    // eta10 still shows 1 because a qsi refinement leaves eta indices unchanged.
    EXPECT_EQ(view[fieldAt("eta10 =")].text, "1");
    EXPECT_EQ(view[fieldAt("b_qsi1 =")].text, "1.5");
    // The resting qsi2 index moved to the new last line.
    EXPECT_EQ(fmtio::freeInt(refinedQsi), cmd.memory.texts[fieldAt("qsi2 =")]);
}

TEST(AttractionParameters, RefreshWithNoFactorsForgetsEverything) {
    // Only defaults are set here, so every factor is 0 when the command starts.
    Command cmd;
    cmd.memory.state = 10;
    cmd.memory.refreshIndexTexts = 1;
    cmd.memory.choices[3] = true;
    cmd.memory.texts[5] = "3";
    cmd.attraction.attractionOn = 2;
    // With the refresh flag set and no factors, starting forgets choices and texts, sets state 0
    // and turns the switch off.
    startAttractionCommand(cmd.memory, cmd.attraction, kEta, kQsi);
    EXPECT_EQ(cmd.memory.state, 0);
    EXPECT_FALSE(cancelChoicesAsks(cmd.memory));
    EXPECT_EQ(cmd.memory.texts[5], "");
    EXPECT_EQ(cmd.attraction.attractionOn, 0);
}

TEST(AttractionParameters, CancelRemovesAllAttraction) {
    Command cmd;
    auto typed = shown(cmd.openWith({1006, 1041}));
    ASSERT_EQ(takeParameterTexts(cmd.memory, cmd.attraction, typed, false, kEta, kQsi), AttractionFault::None);
    // A nonzero index set before clearing shows that clearAttraction leaves indices as they are.
    cmd.attraction.e[kEtaPoint3].qsi = 9;
    // Cancel zeroes every amplitude and decay, empties the texts, and sets state and switch to 0.
    clearAttraction(cmd.memory, cmd.attraction);
    EXPECT_EQ(cmd.memory.state, 0);
    EXPECT_EQ(cmd.attraction.attractionOn, 0);
    EXPECT_FALSE(cancelChoicesAsks(cmd.memory));
    for (const Attractor& e : cmd.attraction.e) {
        EXPECT_EQ(e.amplitude, 0.0f);
        EXPECT_EQ(e.decay, 0.0f);
    }
    for (const std::string& t : cmd.memory.texts) EXPECT_EQ(t, "");
    EXPECT_EQ(cmd.attraction.e[kEtaPoint3].qsi, 9);  // indices are left alone
    // The next call opens empty with the defaults.
    const auto view = cmd.openWith({1006});
    EXPECT_EQ(view[fieldAt("a_qsi2 =")].text, "2.0000");
}

TEST(AttractionDialogs, FieldTableCoversEveryParameterOnce) {
    std::set<int> ids;
    std::set<std::pair<int, int>> slots;
    for (const ParameterField& f : parameterFields()) {
        // Unique ids and unique (element, kind) pairs, each as many as kParameterFields, mean each
        // parameter has exactly one field.
        ids.insert(f.id);
        slots.insert({f.element, int(f.kind)});
    }
    EXPECT_EQ(ids.size(), std::size_t(kParameterFields));
    EXPECT_EQ(slots.size(), std::size_t(kParameterFields));
    // The counts line keeps its fixed blanks around both numbers; language 1 gives the Portuguese
    // group title.
    EXPECT_EQ(countsLine(2, kEta, kQsi), "10 horizontal lines (eta)   and    25 vertical lines (qsi)");
    EXPECT_EQ(parameterDialogTexts(1, 3, 100).group1033,
              "Parâmetros para a malha com:   3 linhas horizontais eta   e   100 linhas verticais qsi");
}

}  // namespace
