// Actions, Attract lines: the choice and parameter dialogs driven as a user
// would, their checks, their memory between calls, and the sweep block with
// attraction that a success requests, against the plain sweep loop.
#include <gtest/gtest.h>

#include <memory>

#include "tests/grid/literal_sweep.h"
#include "tests/tramora/generation_helpers.h"
#include "tests/tramora/scripted.h"
#include "grid/frame/gera.h"

namespace {

using tramora_test::ScriptedFixture;
using tramora_test::ShownDialog;

constexpr int kEta = 8, kQsi = 12;

// Field ids of the parameter dialog.
enum Field : int {
    kQsi1 = 1013, kAQsi1 = 1006, kCQsi1 = 1008,
    kQsi2 = 1005, kAQsi2 = 1007, kCQsi2 = 1009,
    kEta1 = 1010, kAEta1 = 1011, kCEta1 = 1012,
    kQsi10 = 1017, kEta10 = 1018, kBQsi1 = 1019, kDQsi1 = 1020,
};
// Check boxes of the choice dialog.
enum Box : int { kOneLineQsi = 1002, kTwoLinesQsi = 1006, kOneLineEta = 1007, kOnePointQsi = 1009 };
const int kAllBoxes[] = {1002, 1006, 1007, 1008, 1009, 1010, 1038, 1039, 1011, 1012, 1040, 1041};

class Attract : public ScriptedFixture {
protected:
    // Returns the started program with an 8 by 12 grid on show, which the parameter dialog's
    // header and range checks below depend on.
    tramora::Tramora& begin() {
        script();
        auto& t = start();
        shownGrid(t, kEta, kQsi);
        return t;
    }
    // ASSERT ends the test at once if the Attract item is grey, rather than going on with no
    // dialog shown.
    void attractLines() {
        ASSERT_TRUE(enabled(tramora::kActionsMenu, tramora::kAttractItem));
        pick(tramora::kActionsMenu, tramora::kAttractItem);
    }
    // Every box in kAllBoxes is unchecked first, so a box that the dialog remembers from an
    // earlier showing cannot stay on. The ids are copied into a vector because the
    // initializer_list's array does not outlive this call, while the returned lambda does.
    static Act check(std::initializer_list<int> boxes) {
        std::vector<int> on(boxes);
        return [on](plat::Dialog& d) {
            for (int b : kAllBoxes) d.setChecked(b, false);
            for (int b : on) d.setChecked(b, true);
        };
    }
    // Only the listed fields are changed; every other field keeps the text the dialog showed.
    static Act type(std::vector<std::pair<int, std::string>> fields) {
        return [fields](plat::Dialog& d) {
            for (const auto& [id, text] : fields) d.setText(id, text);
        };
    }
    std::vector<const ShownDialog*> dialogs(int id) const {
        std::vector<const ShownDialog*> out;
        for (const auto& s : shown)
            if (s.id == id) out.push_back(&s);
        return out;
    }
    // The state a cancel must leave behind: attraction off, each element's amplitude and decay at
    // zero, nothing remembered, nothing posted, and menus 1 to 3 enabled again.
    void expectCleared(tramora::Tramora& t) {
        EXPECT_EQ(t.smoothing.attraction.attractionOn, 0);
        for (const auto& e : t.smoothing.attraction.e) {
            EXPECT_EQ(e.amplitude, 0.0f);
            EXPECT_EQ(e.decay, 0.0f);
        }
        EXPECT_EQ(t.smoothing.attractionMemory.state, 0);
        EXPECT_TRUE(posted().empty());
        for (int m = 1; m <= 3; ++m) EXPECT_TRUE(enabled(m, 0)) << m;
    }
};

// No choices exist yet, so Cancel asks nothing; compare
// CancellingTheChoicesAsksFirstWhenChoicesExist.
TEST_F(Attract, FirstUseOpensEmptyAsksForAChoiceAndCancelsSilently) {
    auto& t = begin();
    // OK with no box checked brings the warning and shows the choice dialog again, which accounts
    // for its two showings.
    press(107, 1);  // nothing checked
    press(107, 2);
    attractLines();
    ASSERT_EQ(dialogs(107).size(), 2u);
    const ShownDialog& first = *dialogs(107)[0];
    EXPECT_EQ(first.caption, "Attraction of lines");
    for (int b : kAllBoxes) EXPECT_FALSE(first.checked.at(b)) << b;
    EXPECT_EQ(first.text.at(kTwoLinesQsi), "Two lines: qsi");
    EXPECT_EQ(first.text.at(1036), "Attraction of the vertical lines by:");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Attention: Choose at least one attraction element!"});
    expectCleared(t);
}

TEST_F(Attract, ChosenLinesGiveASweepBlockWithAttraction) {
    auto& t = begin();
    press(107, 1, check({kTwoLinesQsi}));
    answer(109, [](plat::Dialog& d) {
        d.setText(kAQsi1, "1.5");
        d.setText(kCQsi1, "0.3");
        // The blanks around the number are accepted: e[kQsiLine2].qsi reads 10 below.
        d.setText(kQsi2, " 10 ");
        d.press(1);
    });
    attractLines();

    // Only the two qsi lines' fields, with the defaults.
    ASSERT_EQ(dialogs(109).size(), 1u);
    const ShownDialog& p = *dialogs(109)[0];
    EXPECT_EQ(p.caption, "Attraction of lines: Parameters");
    EXPECT_EQ(p.text.at(1033), "Parameters for grid with:   8 horizontal lines (eta)   and    12 vertical lines (qsi)");
    const std::map<int, std::string> shownTexts = {{kQsi1, "1"}, {kAQsi1, "2.0000"}, {kCQsi1, "0.5000"},
                                                   {kQsi2, "12"}, {kAQsi2, "2.0000"}, {kCQsi2, "0.5000"}};
    // Each id in the label range 1033 to 1037 is skipped, as is each id without text. Every other
    // field between 1005 and 1053 must be enabled exactly when it is one of the six qsi-line
    // fields.
    for (const auto& [id, on] : p.enabled) {
        if (p.text.count(id) == 0 || id < 1005 || id > 1053 || (id >= 1033 && id <= 1037)) continue;
        EXPECT_EQ(on, shownTexts.count(id) == 1) << id;
    }
    for (const auto& [id, text] : shownTexts) EXPECT_EQ(p.text.at(id), text) << id;

    // The attraction is on and one more block is requested; Actions and
    // Preferences stay grey until it has run.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(posted(), std::vector<int>{tramora::kSweepBlock});
    EXPECT_EQ(t.smoothing.attraction.attractionOn, 2);
    EXPECT_EQ(t.smoothing.attraction.e[tramora::kQsiLine1].amplitude, 1.5f);
    EXPECT_EQ(t.smoothing.attraction.e[tramora::kQsiLine1].decay, 0.3f);
    EXPECT_EQ(t.smoothing.attraction.e[tramora::kQsiLine2].qsi, 10);
    EXPECT_EQ(t.smoothing.attraction.e[tramora::kEtaLine1].amplitude, 0.0f);
    EXPECT_TRUE(enabled(tramora::kFileMenu, 0));
    EXPECT_FALSE(enabled(tramora::kActionsMenu, 0));
    EXPECT_FALSE(enabled(tramora::kPreferencesMenu, 0));

    // The block, against the plain loop with the same attraction.
    auto expected = std::make_unique<tramora::GridData>(t.grid());
    auto unattracted = std::make_unique<tramora::GridData>(t.grid());
    const int sweeps = t.smoothing.sweepsPerBlock;
    tramora::Attraction off;
    off.setDefaults(kEta, kQsi);
    for (int k = 0; k < sweeps; ++k) {
        ASSERT_EQ(literal::sweep(*expected, t.smoothing.attraction), literal::Result::Completed);
        ASSERT_EQ(literal::sweep(*unattracted, off), literal::Result::Completed);
    }
    tramora::POLL_PASS(t);  // the precision question is answered No
    EXPECT_TRUE(tramora_test::annulus::sameNodes(t.grid(), *expected));
    EXPECT_FALSE(tramora_test::annulus::sameNodes(t.grid(), *unattracted));
    // Once the block has run, the Actions menu and its Recuperate item are usable again.
    EXPECT_TRUE(enabled(tramora::kActionsMenu, 0));
    EXPECT_TRUE(enabled(tramora::kActionsMenu, tramora::kRecuperateItem));
}

TEST_F(Attract, WrongEntriesAreNamedAndShownAgain) {
    auto& t = begin();
    struct Case {
        int field;
        const char* text;
        const char* message;
        const char* shownAgain;  // a blank field shows the value it had
    };
    const Case cases[] = {
        {kQsi1, "", "Attention: Error reading value. Please, inform again", "1"},
        {kAQsi1, "abc", "Attention: Error reading value. Please, inform again", "abc"},
        {kQsi1, "0", "Attention: The smallest coordinate in the transformed plane is 1! Please, correct this.", "0"},
        {kEta1, "-1", "Attention: The smallest coordinate in the transformed plane is 1! Please, correct this.",
         "-1"},
        {kQsi10, "13", "Attention: The greatest qsi coordinate is  12! Please, correct this.", "13"},
        {kEta10, "9", "Attention: The greatest eta coordinate is   8! Please, correct this.", "9"},
    };
    press(107, 1, check({kTwoLinesQsi, kOneLineEta, kOnePointQsi}));
    // One answer is queued per case. Each rejected entry shows the dialog again, and the next
    // answer is given to that new showing.
    for (const Case& c : cases)
        // Every other field of the cases at a good value, this one wrong.
        answer(109, [&cases, c](plat::Dialog& d) {
            for (const Case& other : cases) d.setText(other.field, "1");
            d.setText(c.field, c.text);
            d.press(1);
        });
    press(109, 2);  // Cancel: everything cleared without a question
    attractLines();

    const auto messages = takeMessages();
    // There is one message per case. params[0] is the first showing, before any entry, so case k
    // is seen in params[k + 1].
    ASSERT_EQ(messages.size(), std::size(cases));
    const auto params = dialogs(109);
    ASSERT_EQ(params.size(), std::size(cases) + 1);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(messages[k], cases[k].message) << k;
        EXPECT_EQ(params[k + 1]->text.at(cases[k].field), cases[k].shownAgain) << k;
    }
    expectCleared(t);
}

TEST_F(Attract, BackKeepsTheEntriesAndTheMemoryLastsBetweenCalls) {
    auto& t = begin();
    press(107, 1, check({kOnePointQsi, kOneLineQsi}));
    // Back returns to the choice dialog without reading the fields, so "abc" draws no warning and
    // is kept.
    press(109, 1003, type({{kQsi10, "abc"}, {kAQsi1, "3.5"}}));  // Back: no warning
    press(107, 1, check({kOnePointQsi}));                         // qsi line 1 off
    press(109, 1003);
    press(107, 1, check({kOnePointQsi, kOneLineQsi}));            // and on again
    // Only kQsi10 is typed; it replaces the remembered "abc" and ends up as the point's qsi of 5.
    press(109, 1, type({{kQsi10, "5"}}));
    attractLines();
    EXPECT_TRUE(messages.empty());
    const auto choices = dialogs(107);
    ASSERT_EQ(choices.size(), 3u);
    // The second choice dialog shows the boxes checked on the first pass.
    EXPECT_TRUE(choices[1]->checked.at(kOnePointQsi));
    EXPECT_TRUE(choices[1]->checked.at(kOneLineQsi));
    const auto params = dialogs(109);
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[1]->text.at(kQsi10), "abc");
    EXPECT_FALSE(params[1]->enabled.at(kAQsi1));
    // Unchecked and checked again within the call: its defaults, not "3.5".
    EXPECT_EQ(params[2]->text.at(kAQsi1), "2.0000");
    EXPECT_EQ(params[2]->text.at(kQsi10), "abc");
    EXPECT_EQ(posted(), std::vector<int>{tramora::kSweepBlock});
    EXPECT_EQ(t.smoothing.attraction.e[tramora::kQsiPoint1].qsi, 5);

    // The next call shows the same choices and entries.
    while (t.posted.take()) {
    }
    tramora::setMenusEnabled(t, 1, 4, true);
    shown.clear();
    // The buttons are pressed with nothing changed, so both dialogs pass on what they remembered.
    press(107, 1);
    press(109, 1);
    attractLines();
    ASSERT_EQ(dialogs(107).size(), 1u);
    EXPECT_TRUE(dialogs(107)[0]->checked.at(kOnePointQsi));
    EXPECT_FALSE(dialogs(107)[0]->checked.at(kTwoLinesQsi));
    ASSERT_EQ(dialogs(109).size(), 1u);
    EXPECT_EQ(dialogs(109)[0]->text.at(kQsi10), "5");
    // This field was never typed, so its default is what is remembered.
    EXPECT_EQ(dialogs(109)[0]->text.at(kBQsi1), "2.0000");
    EXPECT_EQ(posted(), std::vector<int>{tramora::kSweepBlock});
}

TEST_F(Attract, CancellingTheChoicesAsksFirstWhenChoicesExist) {
    auto& t = begin();
    press(107, 1, check({kOneLineEta}));
    press(109, 1);
    attractLines();
    // The attraction must be on before the cancel, otherwise expectCleared would prove nothing.
    ASSERT_EQ(t.smoothing.attraction.attractionOn, 2);
    while (t.posted.take()) {
    }
    tramora::setMenusEnabled(t, 1, 4, true);

    // Each Cancel asks the question. No brings the choice dialog back, and Yes clears everything.
    press(107, 2);
    press(107, 2);
    questionAnswers = {plat::MsgNo, plat::MsgYes};
    attractLines();
    const std::string question =
        "Attention: If you cancel, the informed attraction elements will be made the same to zero. Do you still "
        "want to cancel?";
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{question, question}));
    // One showing comes from the first call and two from this one.
    EXPECT_EQ(dialogs(107).size(), 3u);
    expectCleared(t);
}

}  // namespace
