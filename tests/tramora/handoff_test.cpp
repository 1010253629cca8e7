// File, New: the counts dialog, the digitizer started by its path with an
// argument list and waited for (a stand-in program here, which leaves the
// points a user would have saved), the language read again, the
// confirmation with its count check, the contour file and the grid built
// from it through the open flow.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "grid/core/data_files.h"
#include "tests/tramora/scripted.h"
#include "grid/frame/digitize_contour.h"
#include "grid/frame/gera.h"
#include "grid/frame/menus.h"

namespace {

namespace fs = std::filesystem;
using tramora_test::ScriptedFixture;

struct Point {
    float x, y;
};

// The boundary of an nEta x nQsi grid on a skewed quadrilateral, in the
// contour order: first eta line, both ends of each inner eta line, last
// eta line. Values of a few binary digits, so that they read back exactly.
std::vector<Point> contourPoints(int nEta, int nQsi) {
    auto node = [&](int i, int j) { return Point{float(j - 1) * 0.5f + float(i - 1) * 0.125f, float(i - 1) * 0.75f}; };
    std::vector<Point> out;
    for (int j = 1; j <= nQsi; ++j) out.push_back(node(1, j));
    for (int i = 2; i <= nEta - 1; ++i) {
        out.push_back(node(i, 1));
        out.push_back(node(i, nQsi));
    }
    for (int j = 1; j <= nQsi; ++j) out.push_back(node(nEta, j));
    return out;
}

std::string pointsText(const std::vector<Point>& points) {
    std::ostringstream out;
    for (const Point& p : points) out << p.x << "  " << p.y << "\n";
    return out.str();
}

std::vector<Point> numberedPoints(int count) {
    std::vector<Point> out;
    for (int k = 0; k < count; ++k) out.push_back({float(k), float(k) * 0.5f});
    return out;
}

class HandOff : public ScriptedFixture {
protected:
    tramora::Tramora& begin(int language = 2) {
        writeFile("idioma", std::to_string(language) + "\n");
        fs::create_directories(dir() / "Contour Points");
        script();
        auto& t = start();
        installStandIn(dir());
        return t;
    }

    void installStandIn(const fs::path& folder) {
        fs::create_directories(folder);
        fs::copy_file(STAND_IN_PROGRAM, folder / "Quelvo", fs::copy_options::overwrite_existing);
        fs::permissions(folder / "Quelvo", fs::perms::owner_all, fs::perm_options::add);
    }

    // What the user saves in the digitizer.
    void digitized(const std::vector<Point>& points) { writeFile("stand_in_points", pointsText(points)); }

    static Act counts(const std::string& eta, const std::string& qsi) {
        return [eta, qsi](plat::Dialog& d) {
            d.setText(1004, eta);
            d.setText(1005, qsi);
        };
    }

    // File, New through the menu and the poll pass that performs it.
    void fileNew(tramora::Tramora& t) {
        pick(tramora::kFileMenu, tramora::kNewItem);
        EXPECT_EQ(posted(), std::vector<int>{tramora::kDigitizeContour});
        for (int m = 1; m <= 4; ++m) EXPECT_FALSE(enabled(m, 0)) << "menu " << m;
        tramora::POLL_PASS(t);
    }
    bool ran() { return fs::exists(dir() / "stand_in_argv"); }

    void expectIdle(tramora::Tramora&) {
        EXPECT_TRUE(posted().empty());
        for (int m = 1; m <= 4; ++m) EXPECT_TRUE(enabled(m, 0)) << "menu " << m;
        EXPECT_TRUE(enabled(tramora::kFileMenu, tramora::kNewItem));
        EXPECT_FALSE(enabled(tramora::kActionsMenu, tramora::kAttractItem));
    }

    std::vector<const tramora_test::ShownDialog*> dimensionDialogs() const {
        std::vector<const tramora_test::ShownDialog*> out;
        for (const auto& s : shown)
            if (s.id == 112) out.push_back(&s);
        return out;
    }
};

TEST_F(HandOff, DigitizedBoundaryBecomesTheContourFileAndTheGrid) {
    auto& t = begin();
    const auto points = contourPoints(4, 5);
    digitized(points);
    writeFile("dt_temp", "9 9\n9 9\n");  // an earlier run's answer
    press(112, 1, counts("  4 ", "5"));
    press(112, 1);  // the confirmation, with the counts typed before
    const std::string saved = (dir() / "Contour Points" / "digitized.txt").string();
    files.push_back(saved);
    press(102, 1);  // interior by linking opposite points
    press(104, 1);  // calculate
    fileNew(t);
    EXPECT_TRUE(ran());

    // Started by its path, with the host argument, after the stale answer
    // was deleted.
    EXPECT_EQ(readFile("stand_in_argv"), "Quelvo\n--host=tramora\n");
    EXPECT_EQ(readFile("stand_in_saw_dt_temp"), "0\n");

    // One save dialog and no open dialog: the file just written is read.
    ASSERT_EQ(fileSpecs.size(), 1u);
    EXPECT_TRUE(fileSaves[0]);
    EXPECT_EQ(fileSpecs[0].title, "Save Data with Contour Only");
    EXPECT_EQ(fileSpecs[0].initialDir, (dir() / "Contour Points").string());
    EXPECT_TRUE(takeMessages().size() <= 1);  // only the precision question

    // The contour file: the counts and the clicked points in click order.
    std::ifstream in(saved);
    std::string header;
    std::getline(in, header);
    char expectedHeader[64];
    std::snprintf(expectedHeader, sizeof expectedHeader, "%12d%12d ", 4, 5);
    EXPECT_EQ(header, std::string(expectedHeader) + "  <- number of eta lines and number of qsi lines");
    // Each value in the general form of a single-precision real: the fixed
    // form ends in the four blanks of the exponent's places.
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "   0.000000       0.000000    ");
    EXPECT_EQ(second, "  0.5000000       0.000000    ");
    std::vector<Point> back;
    float x, y;
    for (const std::string& record : {first, second}) {
        std::istringstream values(record);
        if (values >> x >> y) back.push_back({x, y});
    }
    while (in >> x >> y) back.push_back({x, y});
    ASSERT_EQ(back.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(back[k].x, points[k].x) << k;
        EXPECT_EQ(back[k].y, points[k].y) << k;
    }

    // The grid was built from it: counts, boundary, a first finish with
    // its coordinate files, and the item states of a grid on the window.
    const auto& g = t.grid();
    ASSERT_EQ(g.nEta, 4);
    ASSERT_EQ(g.nQsi, 5);
    EXPECT_EQ(g.x(1, 1), double(points[0].x));
    EXPECT_EQ(g.x(1, 5), double(points[4].x));
    EXPECT_EQ(g.y(2, 5), double(points[6].y));
    EXPECT_EQ(g.x(4, 5), double(points.back().x));
    EXPECT_EQ(g.y(4, 5), double(points.back().y));
    EXPECT_EQ(g.gridSaved, 1);
    EXPECT_EQ(t.open.fromDigitizer, 1);
    EXPECT_TRUE(fs::exists(dir() / "grid.txt"));
    EXPECT_TRUE(posted().empty());
    EXPECT_FALSE(enabled(tramora::kFileMenu, tramora::kNewItem));
    EXPECT_TRUE(enabled(tramora::kActionsMenu, tramora::kAttractItem));
    EXPECT_TRUE(enabled(tramora::kInformationMenu, 0));
}

TEST_F(HandOff, CountsAreCheckedBeforeTheDigitizerStarts) {
    auto& t = begin();
    t.grid().nEta = 7;
    t.grid().nQsi = 9;
    struct Case {
        const char* eta;
        const char* qsi;
        const char* message;
    };
    const Case cases[] = {
        {"", "5", "Attention: Error reading a value. Please inform again!"},
        {"abc", "5", "Attention: Error reading a value. Please inform again!"},
        {"5", "", "Attention: Error reading a value. Please inform again!"},
        {"2", "5", "Attention: The initial number of eta lines cannot be smaller than 3 or greater than 100!"},
        {"101", "500", "Attention: The initial number of eta lines cannot be smaller than 3 or greater than 100!"},
        {"5", "2", "Attention: The initial number of qsi lines cannot be smaller than 3 or greater than 100!"},
        {"100", "101", "Attention: The initial number of qsi lines cannot be smaller than 3 or greater than 100!"},
    };
    for (const Case& c : cases) press(112, 1, counts(c.eta, c.qsi));
    press(112, 2);
    fileNew(t);

    const auto messages = takeMessages();
    ASSERT_EQ(messages.size(), std::size(cases));
    const auto dialogs = dimensionDialogs();
    ASSERT_EQ(dialogs.size(), std::size(cases) + 1);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(messages[k], cases[k].message) << k;
        // The dialog comes again with what was typed.
        EXPECT_EQ(dialogs[k + 1]->text.at(1004), cases[k].eta) << k;
        EXPECT_EQ(dialogs[k + 1]->text.at(1005), cases[k].qsi) << k;
    }
    EXPECT_EQ(dialogs[0]->caption, "Dimension");
    EXPECT_EQ(dialogs[0]->text.at(1035), "Digitize grid contour with...");
    EXPECT_EQ(dialogs[0]->text.at(1033), "");
    EXPECT_EQ(dialogs[0]->text.at(1004), "");
    // Nothing replaced the counts, nothing was started.
    EXPECT_EQ(t.grid().nEta, 7);
    EXPECT_EQ(t.grid().nQsi, 9);
    EXPECT_FALSE(ran());
    expectIdle(t);
}

TEST_F(HandOff, ConfirmationChecksTheCountsAgainstThePoints) {
    auto& t = begin();
    digitized(numberedPoints(41));  // 2 nEta + 2 nQsi - 4 = 41 has no solution
    press(112, 1, counts("10", "12"));
    press(112, 1);                      // 40 points expected
    press(112, 1, counts("11", "12"));  // 42
    press(112, 1, counts("x", "12"));
    press(112, 1, counts("10", "1"));
    press(112, 2);
    fileNew(t);
    EXPECT_TRUE(ran());

    const std::string incompatible =
        "Attention: The informed numbers are incompatible with the number of digitized data. Please inform again.";
    const std::vector<std::string> expected = {
        incompatible, incompatible, "Attention: Error reading a value. Please inform again!",
        "Attention: The initial number of qsi lines cannot be smaller than 3 or greater than 100!"};
    EXPECT_EQ(takeMessages(), expected);
    const auto dialogs = dimensionDialogs();
    ASSERT_EQ(dialogs.size(), 6u);
    EXPECT_EQ(dialogs[1]->text.at(1033), "    Confirmation of information");
    EXPECT_EQ(dialogs[1]->text.at(1035), "Digitize grid contour with:");
    EXPECT_EQ(dialogs[1]->text.at(1004), "10");
    EXPECT_EQ(dialogs[1]->text.at(1005), "12");
    EXPECT_EQ(dialogs[5]->text.at(1005), "1");
    // The points are discarded: no save dialog, no contour file.
    EXPECT_TRUE(fileSpecs.empty());
    expectIdle(t);
}

// The capacity is 396 points, the boundary of 100 x 100 lines: a file of
// 396 is taken whole, a longer one can match no counts.
struct Capacity {
    int points;
    bool accepted;
};

void PrintTo(const Capacity& c, std::ostream* os) {
    *os << c.points << " points " << (c.accepted ? "accepted" : "refused");
}

class HandOffCapacity : public HandOff, public ::testing::WithParamInterface<Capacity> {};

TEST_P(HandOffCapacity, TheLargestContourFitsAndALongerFileIsNeverCut) {
    const Capacity c = GetParam();
    auto& t = begin();
    digitized(numberedPoints(c.points));
    press(112, 1, counts("100", "100"));
    press(112, 1);
    if (!c.accepted) press(112, 2);
    // The save dialog, when it comes, is cancelled: the points go.
    fileNew(t);
    EXPECT_EQ(fileSpecs.size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(takeMessages().size(), c.accepted ? 0u : 1u);
    EXPECT_EQ(dimensionDialogs().size(), c.accepted ? 2u : 3u);
    expectIdle(t);
}

INSTANTIATE_TEST_SUITE_P(Points, HandOffCapacity, ::testing::Values(Capacity{396, true}, Capacity{397, false}),
                         [](const auto& info) { return std::to_string(info.param.points); });

TEST_F(HandOff, DigitizerClosedWithoutSavingReturnsToIdleSilently) {
    auto& t = begin();
    writeFile("dt_temp", "1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n13 14\n15 16\n");  // stale, 8 points
    const QImage before = snapshot();
    press(112, 1, counts("3", "3"));
    fileNew(t);
    EXPECT_TRUE(ran());
    EXPECT_EQ(readFile("stand_in_saw_dt_temp"), "0\n");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dimensionDialogs().size(), 1u);  // no confirmation
    EXPECT_EQ(snapshot(), before);
    expectIdle(t);
}

TEST_F(HandOff, LanguageSwitchedInTheDigitizerRelabelsTheMenusAndTheWelcomeScreen) {
    auto& t = begin(1);
    ASSERT_TRUE(t.portuguese());
    const QImage portugueseWelcome = snapshot();
    writeFile("stand_in_idioma", "2\n");
    digitized(numberedPoints(8));
    press(112, 1, counts("3", "3"));
    fileNew(t);  // the confirmation is cancelled

    EXPECT_EQ(t.prefs.uiLanguage, 2);
    EXPECT_EQ(dimensionDialogs()[0]->text.at(1034), "Número de linhas horizontais eta:");
    EXPECT_EQ(dimensionDialogs()[1]->text.at(1034), "Number of horizontal lines (eta):");
    auto& p = platform();
    EXPECT_EQ(p.menuItemText(tramora::kFileMenu, 0), "&File");
    EXPECT_EQ(p.menuItemText(tramora::kFileMenu, tramora::kNewItem), "&New");
    EXPECT_EQ(p.menuItemText(tramora::kActionsMenu, tramora::kCoordinatesItem), "&Coordinates");
    EXPECT_EQ(p.menuItemText(tramora::kActionsMenu, tramora::kEnhanceItem), "&Intersection of lines and nodes");
    EXPECT_EQ(p.menuItemText(tramora::kInformationMenu, 0), "&Information");
    EXPECT_EQ(p.aboutText(), tramora::aboutText(2));

    // The welcome screen is the English one now, as Clean the screen draws it.
    const QImage after = snapshot();
    EXPECT_NE(after, portugueseWelcome);
    tramora::SUBR2(t);
    pollAll();
    EXPECT_EQ(snapshot(), after);
    expectIdle(t);
}

TEST_F(HandOff, DigitizerIsLookedForInTheProgramFolderThenBesideTheExecutable) {
    auto& t = begin();
    const fs::path beside = dir() / "bin";
    installStandIn(beside);
    t.folders.executableDir = beside.string();
    EXPECT_EQ(tramora::digitizerPath(t), (dir() / "Quelvo").string());
    fs::remove(dir() / "Quelvo");
    EXPECT_EQ(tramora::digitizerPath(t), (beside / "Quelvo").string());

    // Started from there, still in the program folder.
    press(112, 1, counts("3", "3"));
    fileNew(t);
    EXPECT_EQ(readFile("stand_in_argv"), "Quelvo\n--host=tramora\n");

    fs::remove(beside / "Quelvo");
    EXPECT_EQ(tramora::digitizerPath(t), "");
    fs::remove(dir() / "stand_in_argv");
    press(112, 1, counts("3", "3"));
    fileNew(t);
    EXPECT_FALSE(ran());
    EXPECT_TRUE(messages.empty());
    expectIdle(t);
}

// A file dialog may leave another folder current. The digitizer is still
// started in the program folder, and every file of the flow is read and
// written there; the program leaves the current folder as it finds it.
TEST_F(HandOff, FolderLeftCurrentByADialogChangesNoFileOfTheFlow) {
    auto& t = begin();
    const fs::path elsewhere = fileDialogsLeaveAnotherFolderCurrent();
    digitized(contourPoints(3, 4));
    press(112, 1, counts("3", "4"));
    press(112, 1);
    const std::string saved = (dir() / "Contour Points" / "digitized.txt").string();
    files.push_back(saved);
    press(102, 1);
    press(104, 1);
    fs::current_path(elsewhere);
    fileNew(t);

    EXPECT_EQ(readFile("stand_in_argv"), "Quelvo\n--host=tramora\n");
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(t.grid().nEta, 3);
    EXPECT_EQ(t.grid().gridSaved, 1);
    EXPECT_TRUE(fs::exists(dir() / "grid.txt"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(fs::current_path(), elsewhere);
}

TEST_F(HandOff, ContourFileThatCannotBeWrittenIsNamedAndTheSaveDialogComesAgain) {
    auto& t = begin();
    digitized(contourPoints(3, 3));
    const fs::path blocked = dir() / "Contour Points" / "blocked.txt";
    fs::create_directories(blocked);  // a folder where the file should go
    press(112, 1, counts("3", "3"));
    press(112, 1);
    files.push_back(blocked.string());
    questionAnswers.push_back(plat::MsgNo);  // do not keep "the existing file"
    // The second choice is cancelled: the session goes on, idle.
    fileNew(t);
    ASSERT_EQ(fileSpecs.size(), 2u);
    bool named = false;
    for (const std::string& m : messages)
        named = named || m.find("\"" + blocked.string() + "\" could not be written") != std::string::npos;
    EXPECT_TRUE(named);
    expectIdle(t);
}

}  // namespace
