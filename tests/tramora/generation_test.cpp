// The grid generator from File/Open to the coordinate files, driven through
// its menu and dialogs with scripted answers: the file-kind and interior
// dialogs, both readers and their messages, the initial interiors, the
// sweep blocks with their pictures and question, the finish and the
// math-error abort. Grids are checked against the plain sweep loop run here.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <deque>
#include <memory>
#include <sstream>

#include "common/numfmt.h"
#include "grid/core/coordinate_files.h"
#include "grid/core/data_files.h"
#include "tests/grid/literal_sweep.h"
#include "tests/tramora/fixture.h"
#include "tests/tramora/generation_helpers.h"
#include "grid/frame/gera.h"

namespace {

using tramora::GridData;
using tramora_test::rgbOf;
using tramora_test::TramoraFixture;
using namespace tramora_test::annulus;
namespace fs = std::filesystem;

constexpr int kYes = plat::MsgYes;
constexpr int kNo = plat::MsgNo;

bool allZero(const tramora::GridArray& a) {
    for (std::size_t k = 0; k < tramora::GridArray::kSize; ++k)
        if (a.data()[k] != 0.0) return false;
    return true;
}

// What one showing of a dialog looked like.
struct Seen {
    int id;
    bool enabled1000, enabled1001, enabled1051;
    bool checked1000;
};

class Generation : public TramoraFixture {
protected:
    using Act = std::function<void(plat::Dialog&)>;

    tramora::Tramora& begin() {
        auto& p = platform();
        p.script.dialog = [this](plat::Dialog& d) {
            const int id = d.tpl().id;
            seen.push_back({id, d.enabled(1000), d.enabled(1001), d.enabled(1051), d.checked(1000)});
            if (acts.empty()) {
                d.press(2);
                return;
            }
            auto [want, act] = acts.front();
            acts.pop_front();
            EXPECT_EQ(id, want) << "dialog shown";
            act(d);
        };
        p.script.fileDialog = [this](const plat::FileDialogSpec& spec, bool) -> std::optional<std::string> {
            fileSpecs.push_back(spec);
            if (files.empty()) return std::nullopt;
            std::string f = files.front();
            files.pop_front();
            return f;
        };
        p.script.messageBox = [this](const std::string& text, const std::string& caption, plat::MsgType type) {
            messages.push_back(caption + ": " + text);
            messageTypes.push_back(type);
            if (type != plat::MsgType::YesNo) return int(plat::MsgOk);
            if (questionAnswers.empty()) return kNo;
            const int a = questionAnswers.front();
            questionAnswers.pop_front();
            return a;
        };
        auto& t = start();
        t.pauses = false;
        return t;
    }

    // The dialogs of one opening: file kind (with `fileKind` done before OK),
    // the file, the interior dialog (with `interior` before OK), Calculate.
    void openAnswers(const std::string& file, Act fileKind = nullptr, Act interior = nullptr) {
        acts.push_back({101, [fileKind](plat::Dialog& d) {
                            if (fileKind) fileKind(d);
                            d.press(1);
                        }});
        files.push_back(file);
        acts.push_back({102, [interior](plat::Dialog& d) {
                            if (interior) interior(d);
                            d.press(1);
                        }});
        acts.push_back({104, [](plat::Dialog& d) { d.press(1); }});
    }

    // File/Open through the menu and the poll pass that performs it.
    void openThroughMenu(tramora::Tramora& t) {
        pick(tramora::kFileMenu, tramora::kOpenItem);
        ASSERT_EQ(posted(), std::vector<int>{tramora::kOpenData});
        tramora::POLL_PASS(t);
    }

    std::string path(const std::string& name) { return (here() / name).string(); }
    fs::path here() const { return folder.empty() ? dir() : folder; }

    // A program folder of its own for one case of a table: only one copy of
    // the program runs per folder, and the last case's copy still holds its
    // folder's lock.
    void enterFreshFolder(const std::string& name) {
        folder = dir() / name;
        fs::create_directories(folder);
        fs::copy(dir() / "TB", folder / "TB", fs::copy_options::recursive);
        fs::current_path(folder);
    }
    void writeHere(const std::string& name, const std::string& content) {
        std::ofstream(here() / name, std::ios::binary) << content;
    }
    bool enabled(int menu, int item) { return platform().menuItemEnabled(menu, item); }

    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (std::size_t k = 0; k < messages.size(); ++k)
            if (messageTypes[k] == plat::MsgType::YesNo) out.push_back(messages[k]);
        return out;
    }

    std::deque<std::pair<int, Act>> acts;
    std::deque<std::string> files;
    std::deque<int> questionAnswers;
    std::vector<Seen> seen;
    std::vector<plat::FileDialogSpec> fileSpecs;
    fs::path folder;
};

// The whole way: File/Open, a contour file, the linked interior, Calculate,
// one "Yes" and a "No". The grid is the plain loop's after 132 sweeps, and
// the four files hold it.
TEST_F(Generation, ContourFileThroughTheMenuGivesTheKernelsGridAndItsFiles) {
    const int nEta = 7, nQsi = 9;
    writeFile("sector.txt", annulusContour(nEta, nQsi));
    auto& t = begin();
    openAnswers(path("sector.txt"), [](plat::Dialog& d) {
        d.setChecked(1002, true);
        d.setChecked(1006, true);
    });
    questionAnswers = {kYes, kNo};
    openThroughMenu(t);

    EXPECT_EQ(questions(), (std::vector<std::string>{
                               "Question: Number of iterations:    32.   Do you want a greater precision?",
                               "Question: Number of iterations:   132.   Do you want a greater precision?"}));
    const auto expected = expectedGrid(nEta, nQsi, true, 132);
    EXPECT_TRUE(sameNodes(t.grid(), *expected));
    EXPECT_EQ(t.grid().sweepCount, 132);
    EXPECT_EQ(t.smoothing.sweepsPerBlock, 100);
    EXPECT_TRUE(t.view.showAxes);
    EXPECT_EQ(t.prefs.circlesAtIntersections, 1);
    EXPECT_EQ(t.prefs.circlesAtNodes, 0);

    // The first finished grid is kept.
    EXPECT_EQ(t.grid().gridSaved, 1);
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j) EXPECT_EQ(t.grid().savedX(i, j), expected->x(i, j));

    // The four files against the expected grid's; grid.txt also number by
    // number within the six digits it keeps.
    const auto files = tramora::coordinateFiles(*expected, 2);
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(readFile("grid.txt"), files->grid);
    EXPECT_EQ(readFile("grid_qsi_eta.txt"), files->gridQsiEta);
    EXPECT_EQ(readFile("node.txt"), files->node);
    EXPECT_EQ(readFile("node_qsi_eta.txt"), files->nodeQsiEta);
    std::istringstream grid(readFile("grid.txt"));
    std::string header;
    std::getline(grid, header);
    EXPECT_EQ(header.substr(header.find("  <-")), "  <- number of eta lines and number of qsi lines");
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j) {
            double x = 0, y = 0;
            ASSERT_TRUE(grid >> x >> y) << i << " " << j;
            EXPECT_NEAR(x, expected->x(i, j), 5.0001e-6 * std::fabs(expected->x(i, j)) + 1e-300);
            EXPECT_NEAR(y, expected->y(i, j), 5.0001e-6 * std::fabs(expected->y(i, j)) + 1e-300);
        }

    // The dialogs shown, and where the file dialog started.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].id, 101);
    EXPECT_FALSE(seen[0].enabled1001);  // all points only after Activate
    EXPECT_EQ(seen[1].id, 102);
    EXPECT_FALSE(seen[1].enabled1001);
    EXPECT_TRUE(seen[1].enabled1051);
    ASSERT_EQ(fileSpecs.size(), 1u);
    EXPECT_EQ(fileSpecs[0].title, "Open Data with Contour Only");
    EXPECT_EQ(fileSpecs[0].initialDir, path("Contour Points"));
    EXPECT_EQ(fs::current_path(), dir());

    // Grid shown: New and Open greyed, the grid commands on, Recuperate
    // still greyed after an opening.
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(t.welcomeShown, 0);
    for (int m = 1; m <= 3; ++m) EXPECT_TRUE(enabled(m, 0)) << m;
    EXPECT_FALSE(enabled(1, 1));
    EXPECT_FALSE(enabled(1, 3));
    for (int item : {1, 3, 7, 9, 11, 13, 15, 17}) EXPECT_TRUE(enabled(2, item)) << item;
    EXPECT_FALSE(enabled(2, 5));
    EXPECT_TRUE(enabled(3, 1));
}

// grid.txt opens again as an all-points file (Activate, then the second
// radio) and gives the grid it was written from to the six digits it keeps.
TEST_F(Generation, GridTxtOpensAgainAsAnAllPointsFile) {
    const int nEta = 6, nQsi = 8;
    writeFile("sector.txt", annulusContour(nEta, nQsi));
    auto& t = begin();
    openAnswers(path("sector.txt"));
    openThroughMenu(t);
    const auto written = expectedGrid(nEta, nQsi, true, 32);
    ASSERT_TRUE(sameNodes(t.grid(), *written));

    // Clean the screen, then open grid.txt.
    pick(tramora::kActionsMenu, tramora::kCleanItem);
    pollAll();
    seen.clear();
    fileSpecs.clear();
    acts.push_back({101, [](plat::Dialog& d) { d.press(1003); }});
    acts.push_back({101, [](plat::Dialog& d) {
                        d.setChecked(1001, true);
                        d.press(1);
                    }});
    files.push_back(path("grid.txt"));
    acts.push_back({102, [](plat::Dialog& d) { d.press(1); }});
    std::unique_ptr<GridData> read;
    acts.push_back({104, [&](plat::Dialog& d) {
                        read = std::make_unique<GridData>(t.grid());
                        d.press(2);
                    }});
    openThroughMenu(t);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[0].enabled1001);
    EXPECT_TRUE(seen[1].enabled1001);
    // All-points form: nothing to choose about the interior.
    EXPECT_FALSE(seen[2].enabled1000);
    EXPECT_FALSE(seen[2].enabled1001);
    EXPECT_FALSE(seen[2].enabled1051);
    EXPECT_TRUE(seen[2].checked1000);
    ASSERT_EQ(fileSpecs.size(), 1u);
    EXPECT_EQ(fileSpecs[0].title, "Open Data with All the Points");
    EXPECT_EQ(fileSpecs[0].initialDir, path("Grid"));
    EXPECT_FALSE(t.open.contourOnly);

    ASSERT_TRUE(read);
    ASSERT_EQ(read->nEta, nEta);
    ASSERT_EQ(read->nQsi, nQsi);
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j) {
            EXPECT_NEAR(read->x(i, j), written->x(i, j), 5.0001e-6 * std::fabs(written->x(i, j)) + 1e-300);
            EXPECT_NEAR(read->y(i, j), written->y(i, j), 5.0001e-6 * std::fabs(written->y(i, j)) + 1e-300);
        }
    // Cancel in the Initial Grid dialog: back to the welcome screen.
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_TRUE(enabled(1, 3));
}

// Activate in the interior dialog offers the centre; choosing it builds the
// centroid interior and leaves the file kind a contour file.
TEST_F(Generation, CentroidInteriorKeepsTheFileKind) {
    const int nEta = 5, nQsi = 6;
    writeFile("sector.txt", annulusContour(nEta, nQsi));
    auto& t = begin();
    acts.push_back({101, [](plat::Dialog& d) { d.press(1); }});
    files.push_back(path("sector.txt"));
    acts.push_back({102, [](plat::Dialog& d) { d.press(1051); }});
    acts.push_back({102, [](plat::Dialog& d) {
                        d.setChecked(1001, true);
                        d.press(1);
                    }});
    acts.push_back({104, [](plat::Dialog& d) { d.press(1); }});
    openThroughMenu(t);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[1].enabled1001);
    EXPECT_TRUE(seen[2].enabled1001);
    EXPECT_TRUE(seen[2].checked1000);
    EXPECT_FALSE(t.open.linkBoundary);
    EXPECT_TRUE(t.open.contourOnly);
    EXPECT_TRUE(sameNodes(t.grid(), *expectedGrid(nEta, nQsi, false, 32)));
    // The two interiors lead to different grids after 32 sweeps.
    EXPECT_FALSE(sameNodes(t.grid(), *expectedGrid(nEta, nQsi, true, 32)));
}

// Bad files: the message in the current language, the file-kind dialog
// again with zeroed grids, and the program goes on.
TEST_F(Generation, BadDataFilesGiveTheirMessageAndTheFlowStartsAgain) {
    struct Case {
        const char* name;
        bool contour;
        std::string content;
        int language;
        const char* message;
    };
    const std::string goodHeader = "3 3  <- comment\n";
    const std::string eight = "0 0\n1 0\n2 0\n0 1\n2 1\n0 2\n1 2\n2 2\n";
    const Case cases[] = {
        {"header not numbers", true, "three three\n" + eight, 2, "Attention: Incompatible dataset!"},
        {"blank file", true, "", 2, "Attention: Incompatible dataset!"},
        {"one point short", true, goodHeader + "0 0\n1 0\n2 0\n0 1\n2 1\n0 2\n1 2\n", 2,
         "Attention: Incompatible dataset!"},
        {"text for a value", true, goodHeader + "0 0\n1 0\n2 x\n0 1\n2 1\n0 2\n1 2\n2 2\n", 1,
         "Atenção: Arquivo de dados incompatível!"},
        {"value not finite", false, goodHeader + "0 0\n1 0\n2 0\n0 1\nnan 1\n2 1\n0 2\n1 2\n2 2\n", 2,
         "Attention: Incompatible dataset!"},
        {"too few eta lines", true, "2 5\n" + eight, 2,
         "Attention: The initial number of eta lines cannot be smaller than 3 or greater than 500!"},
        {"no lines", false, "0 0\n", 1,
         "Atenção: O número inicial de linhas eta não pode ser menor que 3 ou maior que 500!"},
        {"too many qsi lines", true, "3 501\n" + eight, 2,
         "Attention: The initial number of qsi lines cannot be smaller than 3 or greater than 500!"},
        {"all points short", false, goodHeader + eight, 2, "Attention: Incompatible dataset!"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlatform();
        enterFreshFolder("case" + std::to_string(++k));
        messages.clear();
        messageTypes.clear();
        seen.clear();
        writeHere("idioma", std::to_string(c.language) + "\n");
        writeHere("bad.txt", c.content);
        auto& t = begin();
        if (c.contour) {
            acts.push_back({101, [](plat::Dialog& d) { d.press(1); }});
        } else {
            acts.push_back({101, [](plat::Dialog& d) { d.press(1003); }});
            acts.push_back({101, [](plat::Dialog& d) {
                                d.setChecked(1001, true);
                                d.press(1);
                            }});
        }
        files.push_back(path("bad.txt"));
        // Then the file-kind dialog again, cancelled (no act left).
        openThroughMenu(t);

        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().id, 101);
        EXPECT_FALSE(seen.back().enabled1001);  // a new start: Activate first
        EXPECT_TRUE(allZero(t.grid().x));
        EXPECT_TRUE(allZero(t.grid().y));
        EXPECT_TRUE(posted().empty());
        EXPECT_TRUE(enabled(1, 3));
        EXPECT_FALSE(enabled(2, 1));
        EXPECT_FALSE(fs::exists(here() / "grid.txt"));
    }
}

// Back in the interior dialog: the file-kind dialog again, grids zeroed.
TEST_F(Generation, BackInTheInteriorDialogStartsOverFromZeroedGrids) {
    writeFile("sector.txt", annulusContour(4, 4));
    auto& t = begin();
    acts.push_back({101, [](plat::Dialog& d) { d.press(1); }});
    files.push_back(path("sector.txt"));
    bool boundaryWasRead = false;
    acts.push_back({102, [&](plat::Dialog& d) {
                        boundaryWasRead = t.grid().x(1, 1) != 0.0;
                        d.press(2);
                    }});
    acts.push_back({101, [&](plat::Dialog& d) {
                        EXPECT_TRUE(allZero(t.grid().x));
                        d.press(2);
                    }});
    openThroughMenu(t);
    EXPECT_TRUE(boundaryWasRead);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(acts.empty());
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(enabled(1, 3));
}

// With a slow start the progress pictures come after sweeps 1 to 5 and every
// fourth up to 32, each followed by a one-second pause; each shows its count.
TEST_F(Generation, ProgressPicturesFollowTheirSweeps) {
    writeFile("sector.txt", annulusContour(6, 7));
    auto& t = begin();
    acts.push_back({101, [](plat::Dialog& d) { d.press(1); }});
    files.push_back(path("sector.txt"));
    acts.push_back({102, [](plat::Dialog& d) {
                        d.setChecked(1002, true);
                        d.press(1);
                    }});
    acts.push_back({104, [&](plat::Dialog& d) {
                        t.pauses = true;  // the pauses of the sweeps only
                        d.press(1);
                    }});
    std::vector<int> pausedAt;
    std::vector<QImage> pictures;
    platform().onSleep = [&](int ms) {
        if (ms != 1000) return;
        pausedAt.push_back(t.grid().sweepCount);
        pictures.push_back(snapshot());
    };
    questionAnswers = {kYes, kNo};
    openThroughMenu(t);

    EXPECT_EQ(pausedAt, (std::vector<int>{1, 2, 3, 4, 5, 8, 12, 16, 20, 24, 28, 32}));
    EXPECT_TRUE(t.open.slowStart);
    // The caption is black ink; the count below it changes from picture to
    // picture.
    auto region = [](const QImage& img, int x1, int y1, int x2, int y2) {
        return img.copy(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    };
    ASSERT_EQ(pictures.size(), 12u);
    int blackInCaption = 0;
    const QImage caption = region(pictures[0], 35, 325, 190, 345);
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x) blackInCaption += rgbOf(caption, x, y) == 0x000000;
    EXPECT_GT(blackInCaption, 20);
    for (std::size_t k = 1; k < pictures.size(); ++k)
        EXPECT_NE(region(pictures[k - 1], 80, 350, 140, 370), region(pictures[k], 80, 350, 140, 370)) << k;
}

// Without a slow start there is no one-second pause; later blocks keep the
// length of 100 after a "Yes" and show the total count; a new data set
// starts with 32 again.
TEST_F(Generation, BlockLengthsAndTheCountInTheQuestion) {
    writeFile("sector.txt", annulusContour(12, 14));
    writeFile("idioma", "1\n");
    auto& t = begin();
    openAnswers(path("sector.txt"));
    questionAnswers = {kYes, kNo};
    int longPauses = 0;
    platform().onSleep = [&](int ms) { longPauses += ms == 1000; };
    openThroughMenu(t);
    EXPECT_EQ(longPauses, 0);

    // A further block, as attraction or refinement post it.
    t.post(tramora::kSweepBlock);
    tramora::POLL_PASS(t);
    EXPECT_EQ(t.grid().sweepCount, 232);
    EXPECT_TRUE(enabled(2, 5));  // Recuperate after a further block
    EXPECT_TRUE(sameNodes(t.grid(), *expectedGrid(12, 14, true, 232)));
    // The first finished grid stays the one after 132 sweeps.
    const auto first = expectedGrid(12, 14, true, 132);
    ASSERT_FALSE(sameNodes(t.grid(), *first));
    auto saved = std::make_unique<GridData>(t.grid());
    saved->x = saved->savedX;
    saved->y = saved->savedY;
    EXPECT_TRUE(sameNodes(*saved, *first));

    pick(tramora::kActionsMenu, tramora::kCleanItem);
    pollAll();
    openAnswers(path("sector.txt"));
    openThroughMenu(t);
    EXPECT_EQ(questions(), (std::vector<std::string>{
                               "Pergunta: Número de iterações:    32.   Quer uma precisão maior?",
                               "Pergunta: Número de iterações:   132.   Quer uma precisão maior?",
                               "Pergunta: Número de iterações:   232.   Quer uma precisão maior?",
                               "Pergunta: Número de iterações:    32.   Quer uma precisão maior?"}));
    EXPECT_EQ(t.grid().gridSaved, 1);
    saved = std::make_unique<GridData>(t.grid());
    saved->x = saved->savedX;
    saved->y = saved->savedY;
    EXPECT_TRUE(sameNodes(*saved, *expectedGrid(12, 14, true, 32)));
    // Portuguese texts in the coordinate files.
    EXPECT_NE(readFile("grid_qsi_eta.txt").find("<- x e y para:   qsi = "), std::string::npos);
}

// An exponential that overflows in a later block: the message, every array
// zeroed, the welcome screen with its idle states, no file written.
TEST_F(Generation, MathErrorAbortsTheBlock) {
    writeFile("sector.txt", annulusContour(6, 6));
    auto& t = begin();
    openAnswers(path("sector.txt"));
    openThroughMenu(t);
    const std::string gridBefore = readFile("grid.txt");
    ASSERT_FALSE(gridBefore.empty());
    ASSERT_EQ(t.grid().gridSaved, 1);

    // A qsi line with a negative decay: exp(5 * 1000) overflows.
    t.smoothing.attraction.e[tramora::kQsiLine1] = tramora::Attractor{1.0f, -1000.0f, 1, 1};
    t.smoothing.attraction.attractionOn = 2;
    messages.clear();
    t.post(tramora::kSweepBlock);
    tramora::POLL_PASS(t);

    EXPECT_EQ(messages, std::vector<std::string>{"Attention: There was a math error. The calculations will be aborted!"});
    EXPECT_EQ(messageTypes.back(), plat::MsgType::Warning);
    const GridData& g = t.grid();
    EXPECT_TRUE(allZero(g.x));
    EXPECT_TRUE(allZero(g.y));
    EXPECT_TRUE(allZero(g.savedX));
    EXPECT_TRUE(allZero(g.savedY));
    EXPECT_EQ(g.gridSaved, 0);
    EXPECT_EQ(t.smoothing.attraction.attractionOn, 0);
    EXPECT_EQ(t.smoothing.mathErrorFlag, 0);
    EXPECT_EQ(g.nEta, 6);  // counts stay
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_EQ(readFile("grid.txt"), gridBefore);
    for (int m = 1; m <= 3; ++m) EXPECT_TRUE(enabled(m, 0)) << m;
    EXPECT_TRUE(enabled(1, 3));
    EXPECT_FALSE(enabled(2, 3));
    EXPECT_FALSE(enabled(3, 1));
}

// A contour whose points all coincide gives a zero divisor: a coordinate
// that is not a number is a math error too, and no file holds NaN.
TEST_F(Generation, ACollapsedContourIsAMathErrorAndWritesNothing) {
    writeFile("idioma", "1\n");
    writeFile("point.txt", "3 3\n1 1\n1 1\n1 1\n1 1\n1 1\n1 1\n1 1\n1 1\n");
    auto& t = begin();
    openAnswers(path("point.txt"));
    openThroughMenu(t);
    EXPECT_EQ(messages, std::vector<std::string>{"Atenção: Houve um erro matemático. Os cálculos serão abortados!"});
    EXPECT_TRUE(questions().empty());
    EXPECT_FALSE(fs::exists(dir() / "grid.txt"));
    EXPECT_FALSE(fs::exists(dir() / "node.txt"));
    EXPECT_EQ(t.welcomeShown, 1);
    EXPECT_TRUE(allZero(t.grid().x));
}

// In Portuguese the reason is in Portuguese words as well.
TEST_F(Generation, TheReasonOfAFileNotWrittenIsInTheLanguage) {
    writeFile("idioma", "1");
    writeFile("sector.txt", annulusContour(5, 6));
    fs::create_directory(dir() / "grid.txt.tmp");
    auto& t = begin();
    openAnswers(path("sector.txt"));
    openThroughMenu(t);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Atenção: Não foi possível gravar o arquivo \"" + path("grid.txt") +
                               "\": o nome é de uma pasta");
}

// A coordinate file that cannot be written: an error box naming it and the
// reason; the program keeps its grid, and the files before it are whole.
TEST_F(Generation, AFileThatCannotBeWrittenIsNamedAndTheGridStays) {
    writeFile("sector.txt", annulusContour(5, 6));
    fs::create_directory(dir() / "grid.txt.tmp");  // grid.txt cannot be replaced
    auto& t = begin();
    openAnswers(path("sector.txt"));
    openThroughMenu(t);

    ASSERT_EQ(messages.size(), 2u);  // the question, then the error
    EXPECT_EQ(messages[1], "Attention: The file \"" + path("grid.txt") + "\" could not be written: " +
                               std::strerror(EISDIR));
    const auto expected = expectedGrid(5, 6, true, 32);
    EXPECT_TRUE(sameNodes(t.grid(), *expected));
    EXPECT_EQ(t.grid().gridSaved, 1);
    EXPECT_EQ(t.welcomeShown, 0);
    EXPECT_FALSE(enabled(1, 3));
    EXPECT_TRUE(enabled(2, 3));
    // None of the four files is written: they never describe two grids.
    for (const char* name : {"node.txt", "node_qsi_eta.txt", "grid.txt", "grid_qsi_eta.txt"})
        EXPECT_FALSE(fs::exists(dir() / name)) << name;
}

// The sample files of the program folder: each opens through the dialogs
// as the kind its folder holds and gives a finite grid whose files are
// written.
TEST_F(Generation, SampleFilesOpenAndGiveFiniteGrids) {
    struct Sample {
        const char* file;
        bool contour;
    };
    const Sample samples[] = {{"Contour Points/channel.txt", true},
                              {"Contour Points/annulus_sector.txt", true},
                              {"Contour Points/c_airfoil.txt", true},
                              {"Grid/channel_grid.txt", false},
                              {"Grid/annulus_sector_grid.txt", false}};
    int k = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.file);
        const fs::path source = fs::path(TEST_PROGRAM_FOLDER) / s.file;
        ASSERT_TRUE(fs::exists(source));
        resetPlatform();
        enterFreshFolder("sample" + std::to_string(++k));
        messages.clear();
        messageTypes.clear();
        auto& t = begin();
        if (s.contour) {
            openAnswers(source.string());
        } else {
            acts.push_back({101, [](plat::Dialog& d) { d.press(1003); }});
            acts.push_back({101, [](plat::Dialog& d) {
                                d.setChecked(1001, true);
                                d.press(1);
                            }});
            files.push_back(source.string());
            acts.push_back({102, [](plat::Dialog& d) { d.press(1); }});
            acts.push_back({104, [](plat::Dialog& d) { d.press(1); }});
        }
        questionAnswers = {kYes, kNo};
        openThroughMenu(t);
        EXPECT_EQ(questions().size(), 2u);
        EXPECT_EQ(messages.size(), 2u);  // no warning
        const GridData& g = t.grid();
        ASSERT_GE(g.nEta, 5);
        ASSERT_GE(g.nQsi, 5);
        bool finite = true;
        for (int i = 1; i <= g.nEta; ++i)
            for (int j = 1; j <= g.nQsi; ++j) finite = finite && std::isfinite(g.x(i, j)) && std::isfinite(g.y(i, j));
        EXPECT_TRUE(finite);
        auto reread = std::make_unique<GridData>();
        EXPECT_EQ(tramora::readAllPointsFile((here() / "grid.txt").string(), *reread), tramora::DataFileError::None);
        EXPECT_EQ(reread->nEta, g.nEta);
    }
}

}  // namespace
