// Actions, Refine grid, Recuperate grid and Coordinates through the menu:
// refinement against a midpoint insertion written here, the remapped
// attraction indices, the failure path, restore and the viewer's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>

#include <QMainWindow>

#include "platform/qt_text_viewer.h"
#include "tests/tramora/scripted.h"
#include "grid/frame/gera.h"
#include "grid/frame/sweep_blocks.h"
#include "grid/frame/view_requests.h"

namespace {

namespace fs = std::filesystem;
using tramora::GridData;
using tramora_test::ScriptedFixture;

// A coordinate as it comes back from the scratch file: 15 significant digits.
double through15Digits(double v) {
    // "%.14e" prints one digit before the point and fourteen after, so the strtod round trip
    // yields the value a 15-digit file would give back, e.g. 0.1234567890123456 comes back as
    // 1.23456789012346e-01.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    return std::strtod(buf, nullptr);
}

// The refined grid: a line inserted halfway between neighbouring lines of
// one direction, every node rounded to 15 significant digits.
std::unique_ptr<GridData> midpointInsertion(const GridData& old, bool qsi) {
    auto g = std::make_unique<GridData>();
    // Only the refined direction grows, n lines becoming 2n - 1: the default 6 eta lines give 11,
    // 7 qsi lines give 13.
    g->nEta = qsi ? old.nEta : 2 * old.nEta - 1;
    g->nQsi = qsi ? 2 * old.nQsi - 1 : old.nQsi;
    for (int i = 1; i <= g->nEta; ++i)
        for (int j = 1; j <= g->nQsi; ++j) {
            // Odd k copies an old line, even k lies between two, so old line m lands on new index
            // 2m - 1.
            const int k = qsi ? j : i;  // index along the refined direction
            // For odd k, a is the old line copied and b is unused; for even k, a and b are the
            // neighbours averaged, e.g. k = 4 gives a = 2, b = 3, and k = 5 gives a = 3.
            const int a = (k + 1) / 2, b = k / 2 + 1;
            // Reads the old node at index m along the refined direction while keeping the current
            // index of the other direction.
            auto at = [&](const tramora::GridArray& c, int m) { return qsi ? c(i, m) : c(m, j); };
            if (k % 2 == 1) {
                g->x(i, j) = through15Digits(at(old.x, a));
                g->y(i, j) = through15Digits(at(old.y, a));
            } else {
                g->x(i, j) = through15Digits((at(old.x, a) + at(old.x, b)) / 2);
                g->y(i, j) = through15Digits((at(old.y, a) + at(old.y, b)) / 2);
            }
        }
    return g;
}

::testing::AssertionResult sameNodes(const GridData& a, const GridData& b) {
    // Counts are checked first so the node loop never indexes past the smaller grid.
    if (a.nEta != b.nEta || a.nQsi != b.nQsi)
        return ::testing::AssertionFailure() << "counts " << a.nEta << "x" << a.nQsi << " against " << b.nEta
                                             << "x" << b.nQsi;
    // Nodes are compared exactly, 1-based, and the first differing node is named.
    for (int i = 1; i <= a.nEta; ++i)
        for (int j = 1; j <= a.nQsi; ++j)
            if (a.x(i, j) != b.x(i, j) || a.y(i, j) != b.y(i, j))
                return ::testing::AssertionFailure() << "node (" << i << ", " << j << ")";
    return ::testing::AssertionSuccess();
}

class Refine : public ScriptedFixture {
protected:
    // The scripts must be installed before start(); the grid is then shown as after File, Open, 6
    // x 7 unless told otherwise.
    tramora::Tramora& begin(int nEta = 6, int nQsi = 7) {
        script();
        auto& t = start();
        shownGrid(t, nEta, nQsi);
        return t;
    }
    // ASSERT in a void helper returns from the helper only, so a disabled item fails the test
    // without picking it.
    void menu(int item) {
        ASSERT_TRUE(enabled(tramora::kActionsMenu, item)) << item;
        pick(tramora::kActionsMenu, item);
    }
    // The answer for dialog 115 is queued before the pick because the dialog is shown during the
    // pick: the radio is checked, then button 1 pressed.
    void refine(int radio) {
        press(115, 1, [radio](plat::Dialog& d) { d.setChecked(radio, true); });
        menu(tramora::kRefineItem);
    }
};

// name labels the instantiated test, radio is the dialog control to check, qsi tells which
// direction midpointInsertion refines.
struct Direction {
    const char* name;
    int radio;
    bool qsi;
};

// Gives gtest a readable parameter in failure messages instead of raw bytes.
void PrintTo(const Direction& d, std::ostream* os) { *os << d.name << " (radio " << d.radio << ")"; }

class RefineDirection : public Refine, public ::testing::WithParamInterface<Direction> {};

TEST_P(RefineDirection, InsertsMidpointsAndRemapsTheIndices) {
    const Direction d = GetParam();
    auto& t = begin();
    // Attraction indices are set before refining so their remapping (old index m to 2m - 1 in the
    // refined direction) can be checked.
    t.smoothing.attraction.e[tramora::kQsiPoint1].qsi = 4;
    t.smoothing.attraction.e[tramora::kQsiPoint1].eta = 3;
    t.smoothing.attraction.e[tramora::kEtaLine2].eta = 6;
    // Expected nodes are taken from the grid before the command replaces it.
    const auto expected = midpointInsertion(t.grid(), d.qsi);
    refine(d.radio);

    EXPECT_TRUE(sameNodes(t.grid(), *expected));
    // A successful refinement posts only the sweep block, and the scratch file refino does not
    // remain (the failure test below expects it to remain).
    EXPECT_EQ(posted(), std::vector<int>{tramora::kSweepBlock});
    EXPECT_FALSE(fs::exists(dir() / "refino"));
    EXPECT_TRUE(messages.empty());
    const auto& point = t.smoothing.attraction.e[tramora::kQsiPoint1];
    // qsi 4 becomes 2*4 - 1 = 7 only when qsi lines are refined; eta 3 becomes 5 only when eta
    // lines are.
    EXPECT_EQ(point.qsi, d.qsi ? 7 : 4);
    EXPECT_EQ(point.eta, d.qsi ? 3 : 5);
    // 6 maps to 2*6 - 1 = 11, the last of the 11 refined eta lines.
    EXPECT_EQ(t.smoothing.attraction.e[tramora::kEtaLine2].eta, d.qsi ? 6 : 11);  // still the last line
    EXPECT_EQ(t.smoothing.attractionMemory.state, 10);
    // Item 0 of menus 1 to 4 is usable again once the command ends.
    for (int m = 1; m <= 4; ++m) EXPECT_TRUE(enabled(m, 0)) << m;
    // The first finished grid is not touched.
    EXPECT_EQ(t.grid().nEtaSaved, 6);
    EXPECT_EQ(t.grid().nQsiSaved, 7);

    // Texts of the dialog; no option chosen when it opens.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Refinement");
    EXPECT_EQ(shown[0].text.at(1000), "Refine &horizontal lines (eta)");
    EXPECT_EQ(shown[0].text.at(1035), "   The values \"maxima\" are just references.");
    // 1050 is checked for being unchecked and also disabled.
    for (int radio : {1000, 1001, 1050}) EXPECT_FALSE(shown[0].checked.at(radio)) << radio;
    EXPECT_FALSE(shown[0].enabled.at(1050));
}

// The parameter's name becomes the test name suffix, giving RefineDirection/eta and /qsi.
INSTANTIATE_TEST_SUITE_P(Lines, RefineDirection,
                         ::testing::Values(Direction{"eta", 1000, false}, Direction{"qsi", 1001, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Legend chosen as soon as it is usable after Refine grid, once the menus
// are back and before the refined grid's block has started: the block and
// the legend are both done, the block first.
TEST_F(Refine, LegendChosenAfterARefinementLeavesTheBlockAndTheLegendDone) {
    auto& t = begin();
    // Kept to show a block really ran on the refined grid.
    const int sweepsBefore = t.grid().sweepCount;
    // Dialog 115 chooses qsi lines (radio 1001); dialog 110 then gives the legend its text.
    press(115, 1, [](plat::Dialog& d) { d.setChecked(1001, true); });
    press(110, 1, [](plat::Dialog& d) { d.setText(1004, "after refine"); });
    std::vector<std::string> order;
    // Picks Legend at most once (order stays non-empty afterwards), at the first moment both the
    // Actions menu and its Legend item are enabled.
    auto pickLegend = [&] {
        if (order.empty() && enabled(tramora::kActionsMenu, 0) &&
            enabled(tramora::kActionsMenu, tramora::kLegendItem)) {
            order.push_back("legend picked");
            platform().triggerMenuItem(tramora::kActionsMenu, tramora::kLegendItem);
        }
    };
    // Wrapping the block request lets the legend be picked at the very start of the refined grid's
    // block, before the block itself runs.
    t.requests.sweepBlock = [&](tramora::Tramora& t) {
        pickLegend();
        order.push_back("block");
        return tramora::SWEEP_BLOCK(t);
    };
    t.requests.legend = [&order](tramora::Tramora& t) {
        order.push_back("legend");
        return tramora::LEGEND_REQUEST(t);
    };
    // Triggered directly rather than through menu(), so no enabled check precedes the pick.
    platform().triggerMenuItem(tramora::kActionsMenu, tramora::kRefineItem);
    pickLegend();
    // Four passes are enough here for the block and the legend to be served; pickLegend is tried
    // after each pass too.
    for (int pass = 0; pass < 4; ++pass) {
        tramora::POLL_PASS(t);
        pickLegend();
    }
    // The legend is picked inside the block's request, yet the block is recorded before the legend
    // request runs.
    EXPECT_EQ(order, (std::vector<std::string>{"legend picked", "block", "legend"}));
    // 7 qsi lines refined give 2*7 - 1 = 13.
    EXPECT_EQ(t.grid().nQsi, 13);
    EXPECT_GT(t.grid().sweepCount, sweepsBefore);
    EXPECT_EQ(tramora::trimRight(t.view.legendText), "after refine");
    // The legend's ink in its strip.
    const QImage img = snapshot();
    const int ox = t.view.plotOriginX, oy = t.view.plotOriginY;
    int ink = 0;
    // Counts pure black pixels in a 200 x 25 strip starting 30 pixels below the plot origin; more
    // than 20 is taken as the legend text.
    for (int y = oy + 30; y < oy + 55; ++y)
        for (int x = ox; x < ox + 200; ++x)
            ink += tramora_test::rgbOf(img, x, y) == 0x000000u;
    EXPECT_GT(ink, 20);
    EXPECT_TRUE(posted().empty());
}

TEST_F(Refine, AttractionDialogShowsTheRemappedIndexAfterARefinement) {
    auto& t = begin();
    // Dialog 107 chooses one qsi point (1009); dialog 109 sets its qsi index to 4.
    press(107, 1, [](plat::Dialog& d) { d.setChecked(1009, true); });  // one qsi point
    press(109, 1, [](plat::Dialog& d) { d.setText(1017, "4"); });      // qsi10
    menu(tramora::kAttractItem);
    ASSERT_EQ(posted(), std::vector<int>{tramora::kSweepBlock});
    // The queued messages are empty, so the block's question is answered No by the script.
    tramora::POLL_PASS(t);  // the block; No to the question

    // Refining qsi lines remaps index 4 to 2*4 - 1 = 7.
    refine(1001);
    ASSERT_EQ(t.grid().nQsi, 13);
    tramora::POLL_PASS(t);
    EXPECT_EQ(t.smoothing.attraction.attractionOn, 2);  // the block kept the attraction

    shown.clear();
    // Both dialogs are reopened only to record what they show; 109 is closed with button 2.
    press(107, 1);
    press(109, 2);
    menu(tramora::kAttractItem);
    ASSERT_EQ(shown.size(), 2u);
    // The dialog shows the remapped index, not the 4 that was typed.
    EXPECT_EQ(shown[1].text.at(1017), "7");
    EXPECT_EQ(shown[1].text.at(1019), "2.0000");
}

TEST_F(Refine, OkWithoutAnOptionAsksAgainAndLimitsDisableAnOption) {
    auto& t = begin();
    // Refining 251 qsi lines would give 2*251 - 1 = 501, which the comment calls too many; 250 eta
    // lines give 499.
    t.grid().nQsi = 251;  // 501 lines would be too many; 250 eta lines still refine
    t.grid().nEta = 250;
    // Button 1 with no radio checked brings the warning and the dialog again, which button 2 then
    // closes.
    press(115, 1);
    press(115, 2);
    menu(tramora::kRefineItem);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Attention: Choose an option!"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].enabled.at(1000));
    // Only the qsi option is disabled by its limit.
    EXPECT_FALSE(shown[0].enabled.at(1001));
    EXPECT_TRUE(posted().empty());
    // The grid is left untouched and nothing is posted.
    EXPECT_EQ(t.grid().nQsi, 251);
    for (int m = 1; m <= 4; ++m) EXPECT_TRUE(enabled(m, 0)) << m;
}

TEST_F(Refine, UndefinedCoordinatePutsTheFirstGridBackAndRedraws) {
    auto& t = begin();
    // The first refinement gives 6 x 13 and its block is run before the grid is damaged.
    refine(1001);  // 6 x 13
    tramora::POLL_PASS(t);
    ASSERT_EQ(t.grid().nQsi, 13);
    // Points at the last qsi line of the refined grid to check it is mapped back to 7.
    t.smoothing.attraction.e[tramora::kQsiLine2].qsi = 13;
    // An infinite coordinate is the undefined value that makes the next refinement abort.
    t.grid().x(3, 5) = std::numeric_limits<double>::infinity();
    const QImage before = snapshot();
    messages.clear();
    refine(1000);

    EXPECT_EQ(takeMessages(),
              std::vector<std::string>{"Attention: There are undefined values! The operation will be aborted."});
    // On the failure path the scratch file refino is left in the folder.
    EXPECT_TRUE(fs::exists(dir() / "refino"));
    const GridData& g = t.grid();
    ASSERT_EQ(g.nEta, 6);
    ASSERT_EQ(g.nQsi, 7);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 7; ++j) ASSERT_EQ(g.x(i, j), g.savedX(i, j));
    // Column 8 lies outside the restored 7 columns and reads zero.
    EXPECT_EQ(g.x(3, 8), 0.0);
    EXPECT_EQ(t.smoothing.attraction.e[tramora::kQsiLine2].qsi, 7);  // back on the first grid's last line
    // Only a redraw is posted; polling it must change the window's picture.
    EXPECT_EQ(posted(), std::vector<int>{tramora::kRedraw});
    tramora::POLL_PASS(t);
    EXPECT_NE(snapshot(), before);
}

TEST_F(Refine, RecuperateGridPutsTheFirstGridBackWithItsFiles) {
    // 5 x 6, refined along qsi to 11 and then along eta to 9.
    auto& t = begin(5, 6);
    refine(1001);
    tramora::POLL_PASS(t);
    refine(1000);
    tramora::POLL_PASS(t);
    ASSERT_EQ(t.grid().nEta, 9);
    ASSERT_EQ(t.grid().nQsi, 11);
    // The file as written for the refined grid, kept to compare with the restored one.
    const std::string refinedFile = readFile("grid.txt");

    // With attraction set, a question first; No changes nothing.
    t.smoothing.attraction.e[tramora::kEtaLine1].amplitude = 2.0f;
    messages.clear();
    menu(tramora::kRecuperateItem);
    ASSERT_EQ(messages.size(), 1u);
    // rfind at position 0 checks that the message starts with this text.
    EXPECT_EQ(messages[0].rfind("Attention: When recuperating the original grid", 0), 0u);
    EXPECT_EQ(t.grid().nEta, 9);
    EXPECT_TRUE(posted().empty());

    questionAnswers = {plat::MsgYes};
    menu(tramora::kRecuperateItem);
    const GridData& g = t.grid();
    ASSERT_EQ(g.nEta, 5);
    ASSERT_EQ(g.nQsi, 6);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 6; ++j) ASSERT_EQ(g.y(i, j), g.savedY(i, j));
    // Row 6 lies past the restored 5 rows and reads zero.
    EXPECT_EQ(g.y(6, 1), 0.0);
    EXPECT_EQ(t.smoothing.attraction.e[tramora::kEtaLine1].amplitude, 0.0f);
    EXPECT_EQ(t.smoothing.attraction.attractionOn, 0);
    EXPECT_EQ(t.smoothing.attractionMemory.state, 0);
    EXPECT_EQ(posted(), std::vector<int>{tramora::kRedraw});
    // After restoring, Recuperate is disabled and Refine is enabled.
    EXPECT_FALSE(enabled(tramora::kActionsMenu, tramora::kRecuperateItem));
    EXPECT_TRUE(enabled(tramora::kActionsMenu, tramora::kRefineItem));

    // grid.txt rewritten from the first grid: one record per node after
    // its header.
    const std::string restored = readFile("grid.txt");
    EXPECT_NE(restored, refinedFile);
    // 1 header line plus 5*6 = 30 node records gives 31 newlines.
    EXPECT_EQ(std::count(restored.begin(), restored.end(), '\n'), 1 + 5 * 6);
}

// The viewer's windows that are open, by title, with the text they show.
std::map<std::string, std::string> viewerWindows(tramora_test::TestPlatform& p) {
    std::map<std::string, std::string> open;
    // Only visible windows named textViewer are counted; windows with the same title would share
    // one map entry.
    for (plat::TextView* w : p.frame()->findChildren<plat::TextView*>(QStringLiteral("textViewer")))
        if (w->isVisible()) open[w->windowTitle().toStdString()] = w->toPlainText().toStdString();
    return open;
}

TEST_F(Refine, CoordinateViewerShowsTheChosenFilesAndRemembersTheChoice) {
    auto& t = begin();
    const std::map<std::string, std::string> files = {{"grid.txt", "grid nodes\n1 1 0.0 0.0\n"},
                                                      {"grid_qsi_eta.txt", "1 1 0.0 0.0 0.0 0.0\n"},
                                                      {"node.txt", "cell centres\n1 1 0.5 0.5\n"},
                                                      {"node_qsi_eta.txt", "1 1 0.5 0.5 0.5 0.5\n"}};
    for (const auto& [name, text] : files) writeFile(name, text);

    // Radio 1001 selects the cell-centre files node.txt and node_qsi_eta.txt.
    press(117, 1, [](plat::Dialog& d) { d.setChecked(1001, true); });
    menu(tramora::kCoordinatesItem);
    EXPECT_EQ(viewerWindows(platform()), (std::map<std::string, std::string>{
                                             {"node.txt", files.at("node.txt")},
                                             {"node_qsi_eta.txt", files.at("node_qsi_eta.txt")}}));
    // Radio 1000 adds the grid files while the node windows stay open, so all four are shown.
    press(117, 1, [](plat::Dialog& d) { d.setChecked(1000, true); });
    menu(tramora::kCoordinatesItem);
    EXPECT_EQ(viewerWindows(platform()), files);
    // Button 2 leaves the open windows as they were.
    press(117, 2);
    menu(tramora::kCoordinatesItem);
    EXPECT_EQ(viewerWindows(platform()), files);
    EXPECT_TRUE(messages.empty());
    // The files are shown in the program's own viewer, never passed to openDocument.
    EXPECT_TRUE(opened.empty());  // nothing left to the desktop
    ASSERT_EQ(shown.size(), 3u);
    // The dialog opens on 1000 first, then on the last choice made, 1001 then 1000.
    EXPECT_TRUE(shown[0].checked.at(1000));   // intersections at first
    EXPECT_TRUE(shown[1].checked.at(1001));   // then the last choice
    EXPECT_TRUE(shown[2].checked.at(1000));
    EXPECT_EQ(shown[0].text.at(1033), "Show coordinates of...");
    EXPECT_FALSE(t.showNodes);
    for (int m = 1; m <= 4; ++m) EXPECT_TRUE(enabled(m, 0)) << m;
}

// Files that are not there are named in one warning, in the user's
// language; the one that is there is shown.
TEST_F(Refine, CoordinateViewerNamesTheMissingFiles) {
    const struct {
        int language;
        bool nodes;
        const char* present;
        const char* expected;
    } cases[] = {
        {2, false, "grid_qsi_eta.txt", "Attention: File not found:\n{dir}/grid.txt"},
        {1, true, "node.txt", "Atenção: Arquivo inexistente:\n{dir}/node_qsi_eta.txt"},
        {2, true, nullptr, "Attention: File not found:\n{dir}/node.txt\n{dir}/node_qsi_eta.txt"},
    };
    auto& t = begin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Closes every text window, not only textViewer ones, so a case sees only its own.
        for (plat::TextView* w : platform().frame()->findChildren<plat::TextView*>()) w->close();
        // Every case starts with none of the four files, then writes at most one.
        for (const char* name : {"grid.txt", "grid_qsi_eta.txt", "node.txt", "node_qsi_eta.txt"})
            fs::remove(dir() / name);
        if (c.present) writeFile(c.present, "1 1 0.5 0.5\n");
        messages.clear();
        messageTypes.clear();
        t.prefs.uiLanguage = c.language;
        press(117, 1, [&c](plat::Dialog& d) { d.setChecked(c.nodes ? 1001 : 1000, true); });
        menu(tramora::kCoordinatesItem);
        std::string expected = c.expected;
        // Every {dir} is replaced by the folder path; 5 is the length of "{dir}".
        for (std::size_t at; (at = expected.find("{dir}")) != std::string::npos;)
            expected.replace(at, 5, dir().string());
        // The missing files appear in one warning, each on its own line.
        EXPECT_EQ(messages, std::vector<std::string>{expected});
        ASSERT_EQ(messageTypes.size(), 1u);
        EXPECT_EQ(messageTypes[0], plat::MsgType::Warning);
        std::map<std::string, std::string> shownFiles;
        if (c.present) shownFiles[c.present] = "1 1 0.5 0.5\n";
        EXPECT_EQ(viewerWindows(platform()), shownFiles);
        for (int m = 1; m <= 4; ++m) EXPECT_TRUE(enabled(m, 0)) << m;
    }
}

}  // namespace
