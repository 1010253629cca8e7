/*
 * Tests grid refinement and restore. refineGrid doubles the lines of one direction: old node k
 * goes to 2k - 1 and the midpoint of nodes k and k + 1 goes to 2k. The values pass through a
 * scratch file in the given folder, and the attractor indices of that direction are remapped. The
 * first finished grid, kept by keepFirstFinishedGrid, is not touched. restoreGrid puts that kept
 * grid back, rewrites the four coordinate files and clears attraction. Expected grids are built
 * plainly here and compared bit for bit, along with the failure paths: an unwritable scratch file,
 * undefined values and a file that cannot be replaced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "grid/core/coordinate_files.h"
#include "grid/core/refine.h"
#include "grid_shapes.h"
#include "temp_folder.h"

using namespace tramora;
namespace fs = std::filesystem;

namespace {

// A whole grid (interior too) on a shape, kept as the first finished grid.
std::unique_ptr<GridData> finishedGrid(shapes::Shape shape, int nEta, int nQsi) {
    auto g = std::make_unique<GridData>();
    // Current and saved counts are set together before keepFirstFinishedGrid, so refinement can be
    // checked to leave the saved ones alone.
    g->nEta = g->nEtaSaved = nEta;
    g->nQsi = g->nQsiSaved = nQsi;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j)
            shapes::point(shape, double(j - 1) / (nQsi - 1), double(i - 1) / (nEta - 1), g->x(i, j), g->y(i, j));
    // This snapshot is what a restore and an undefined value put back.
    g->keepFirstFinishedGrid();
    return g;
}

// A grid whose coordinates are eighths: every midpoint is exact and every
// value has a short decimal form.
std::unique_ptr<GridData> dyadicGrid(int nEta, int nQsi) {
    auto g = std::make_unique<GridData>();
    g->nEta = g->nEtaSaved = nEta;
    g->nQsi = g->nQsiSaved = nQsi;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j) {
            // (j * 7 + i * 3) % 23 ranges from 0 to 22, so x is an eighth in [-1, 1.75]. For i = j
            // = 1, x = 0.125 * 10 - 1 = 0.25 and y = 0.375 - 0.25 = 0.125. A midpoint of two
            // eighths is a sixteenth, exact in binary and short in decimal, so the scratch file's
            // text changes nothing.
            g->x(i, j) = 0.125 * ((j * 7 + i * 3) % 23) - 1.0;
            g->y(i, j) = 0.375 * i - 0.25 * ((j * i) % 5);
        }
    g->keepFirstFinishedGrid();
    return g;
}

// A value after its trip through the scratch file: 15 significant digits.
double through15Digits(double v) {
    char buf[64];
    // %.14e prints one digit before the point and 14 after, 15 significant in all. For example 1.0
    // / 3 becomes 3.33333333333333e-01, and strtod reads back that rounded value.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    return std::strtod(buf, nullptr);
}

// The refined grid written out plainly: old node k of the refined direction
// at 2k - 1, the midpoint of old nodes k and k + 1 at 2k.
struct Refined {
    int nEta, nQsi;
    std::vector<double> x, y;
    // Row-major with nQsi columns and 1-based indices: (i, j) sits at (i - 1) * nQsi + (j - 1).
    double& at(std::vector<double>& v, int i, int j) { return v[std::size_t((i - 1) * nQsi + (j - 1))]; }
};
Refined literalMidpointInsertion(const GridData& old, RefineDirection d, bool viaText) {
    Refined r{old.nEta, old.nQsi, {}, {}};
    // Only the refined count changes; for example, 10 lines become 2 * 10 - 1 = 19.
    if (d == RefineDirection::Qsi) r.nQsi = 2 * old.nQsi - 1;
    else r.nEta = 2 * old.nEta - 1;
    r.x.assign(std::size_t(r.nEta * r.nQsi), 0.0);
    r.y = r.x;
    // With viaText, every value is rounded this way, old nodes as well as midpoints, as they are
    // after the trip through the scratch file.
    auto keep = [&](double v) { return viaText ? through15Digits(v) : v; };
    for (int i = 1; i <= old.nEta; ++i)
        for (int j = 1; j <= old.nQsi; ++j) {
            const int ni = d == RefineDirection::Eta ? 2 * i - 1 : i;
            const int nj = d == RefineDirection::Qsi ? 2 * j - 1 : j;
            r.at(r.x, ni, nj) = keep(old.x(i, j));
            r.at(r.y, ni, nj) = keep(old.y(i, j));
            // The last old node in the direction has no neighbour to pair with. With 2k - 1 and
            // 2k, every new position is written exactly once.
            if (d == RefineDirection::Qsi && j < old.nQsi) {
                // The sum is halved in double before any rounding; a different order could change
                // the last bit that the test compares.
                r.at(r.x, ni, nj + 1) = keep((old.x(i, j) + old.x(i, j + 1)) / 2);
                r.at(r.y, ni, nj + 1) = keep((old.y(i, j) + old.y(i, j + 1)) / 2);
            }
            if (d == RefineDirection::Eta && i < old.nEta) {
                r.at(r.x, ni + 1, nj) = keep((old.x(i, j) + old.x(i + 1, j)) / 2);
                r.at(r.y, ni + 1, nj) = keep((old.y(i, j) + old.y(i + 1, j)) / 2);
            }
        }
    return r;
}

// memcmp tells 0.0 from -0.0 and matches a NaN with itself, which == does not.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Refine, GivesTheLiteralMidpointInsertionBitForBit) {
    struct Case {
        const char* name;
        bool dyadic;
        shapes::Shape shape;
        int nEta, nQsi;
        RefineDirection d;
    };
    // The 250 x 4 eta case reaches 499 lines, the most a refinement may make. The 3 x 3 case is
    // the smallest.
    const Case cases[] = {
        {"channel 10 x 10, qsi", false, shapes::Shape::Channel, 10, 10, RefineDirection::Qsi},
        {"channel 10 x 10, eta", false, shapes::Shape::Channel, 10, 10, RefineDirection::Eta},
        {"annulus 3 x 3, qsi", false, shapes::Shape::AnnulusSector, 3, 3, RefineDirection::Qsi},
        {"C shape 7 x 12, eta", false, shapes::Shape::CShape, 7, 12, RefineDirection::Eta},
        {"C shape 250 x 4, eta", false, shapes::Shape::CShape, 250, 4, RefineDirection::Eta},
        {"eighths 5 x 7, qsi", true, shapes::Shape::Channel, 5, 7, RefineDirection::Qsi},
        {"eighths 6 x 4, eta", true, shapes::Shape::Channel, 6, 4, RefineDirection::Eta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::TempFolder dir;
        auto g = c.dyadic ? dyadicGrid(c.nEta, c.nQsi) : finishedGrid(c.shape, c.nEta, c.nQsi);
        // The copy is taken before refineGrid, which changes g in place.
        const auto old = std::make_unique<GridData>(*g);
        // Eighths print exactly in 15 digits, so only the shape grids need the text rounding.
        const Refined want = literalMidpointInsertion(*old, c.d, !c.dyadic);

        Attraction a;
        a.setDefaults(c.nEta, c.nQsi);
        AttractionMemory m;
        const RefineOutcome out = refineGrid(*g, a, m, c.d, dir.path.string());
        ASSERT_EQ(out.result, RefineResult::Refined);
        ASSERT_EQ(g->nEta, want.nEta);
        ASSERT_EQ(g->nQsi, want.nQsi);
        Refined w = want;
        for (int i = 1; i <= w.nEta; ++i)
            for (int j = 1; j <= w.nQsi; ++j) {
                ASSERT_TRUE(sameBits(g->x(i, j), w.at(w.x, i, j))) << i << "," << j;
                ASSERT_TRUE(sameBits(g->y(i, j), w.at(w.y, i, j))) << i << "," << j;
            }
        // The first finished grid and the counts read stay as they were.
        EXPECT_EQ(g->nEtaSaved, c.nEta);
        EXPECT_EQ(g->nQsiSaved, c.nQsi);
        // savedX is compared over the full 500 x 500 array, not only the used nodes.
        EXPECT_EQ(std::memcmp(g->savedX.data(), old->savedX.data(), sizeof(double) * GridArray::kSize), 0);
        // The scratch file is gone after a complete read.
        EXPECT_FALSE(fs::exists(dir.path / kRefineScratchFile));
        EXPECT_FALSE(fs::exists(dir.path / "refino.tmp"));
    }
}

TEST(Refine, RemapsTheIndicesOfTheRefinedDirectionOnly) {
    for (RefineDirection d : {RefineDirection::Qsi, RefineDirection::Eta}) {
        testfiles::TempFolder dir;
        auto g = finishedGrid(shapes::Shape::Channel, 10, 12);
        Attraction a = shapes::allTwelve(10, 12);
        // With attraction on and the memory state at 2, the test can see that refineGrid keeps the
        // switch but moves the state to 10 and asks for the index texts to be refreshed.
        a.attractionOn = 2;
        const Attraction before = a;
        AttractionMemory m;
        m.state = 2;
        ASSERT_EQ(refineGrid(*g, a, m, d, dir.path.string()).result, RefineResult::Refined);
        for (int k = 0; k < kAttractionElements; ++k) {
            const Attractor &was = before.e[std::size_t(k)], &now = a.e[std::size_t(k)];
            // Only the refined direction's index goes to 2k - 1. The amplitude, the decay and the
            // other index are unchanged.
            EXPECT_EQ(now.qsi, d == RefineDirection::Qsi ? 2 * was.qsi - 1 : was.qsi) << k;
            EXPECT_EQ(now.eta, d == RefineDirection::Eta ? 2 * was.eta - 1 : was.eta) << k;
            EXPECT_EQ(now.amplitude, was.amplitude);
            EXPECT_EQ(now.decay, was.decay);
        }
        EXPECT_EQ(a.attractionOn, 2);
        EXPECT_EQ(m.state, 10);
        EXPECT_EQ(m.refreshIndexTexts, 1);
    }
    // A default last line stays the last line.
    testfiles::TempFolder dir;
    auto g = finishedGrid(shapes::Shape::Channel, 10, 10);
    Attraction a;
    a.setDefaults(10, 10);
    AttractionMemory m;
    ASSERT_EQ(refineGrid(*g, a, m, RefineDirection::Qsi, dir.path.string()).result, RefineResult::Refined);
    // setDefaults on a 10 x 10 grid puts this line at 10, and 2 * 10 - 1 = 19 is the new last
    // line.
    EXPECT_EQ(a.e[kQsiLine2].qsi, 19);
    EXPECT_EQ(g->nQsi, 19);
}

// One line per record: x and y as free-format doubles.
std::string record(const char* x, const char* y) {
    std::string r;
    // Each value is right-aligned in 24 columns with no separator. These values are 16 characters
    // long, so 8 spaces lead each one.
    for (const char* v : {x, y}) r += std::string(24 - std::strlen(v), ' ') + v;
    return r + "\n";
}

TEST(Refine, ScratchFileRunsAlongTheRefinedDirection) {
    auto g = std::make_unique<GridData>();
    g->nEta = 3;
    g->nQsi = 3;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            g->x(i, j) = j;           // 1, 2, 3 along eta lines
            g->y(i, j) = 10 * i;      // 10, 20, 30 along qsi lines
        }
    std::string qsi;
    // For qsi, the file runs row by row: for each old eta line, five records with x going 1, 1.5,
    // 2, 2.5, 3.
    for (const char* y : {"10.0000000000000", "20.0000000000000", "30.0000000000000"}) {
        qsi += record("1.00000000000000", y) + record("1.50000000000000", y) + record("2.00000000000000", y) +
               record("2.50000000000000", y) + record("3.00000000000000", y);
    }
    EXPECT_EQ(refineScratchText(*g, RefineDirection::Qsi), qsi);
    std::string eta;
    // For eta, the file runs column by column: j outer, and five records along eta with y going 10
    // to 30 in steps of 5.
    for (const char* x : {"1.00000000000000", "2.00000000000000", "3.00000000000000"})
        eta += record(x, "10.0000000000000") + record(x, "15.0000000000000") + record(x, "20.0000000000000") +
               record(x, "25.0000000000000") + record(x, "30.0000000000000");
    EXPECT_EQ(refineScratchText(*g, RefineDirection::Eta), eta);
}

TEST(Refine, AnUndefinedValuePutsBackTheFirstGridAndItsIndices) {
    struct Case {
        const char* name;
        double bad;
        RefineDirection last;
    };
    const Case cases[] = {
        {"NaN, eta", std::nan(""), RefineDirection::Eta},
        {"infinity, qsi", INFINITY, RefineDirection::Qsi},
        {"minus infinity, eta", -INFINITY, RefineDirection::Eta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::TempFolder dir;
        auto g = finishedGrid(shapes::Shape::AnnulusSector, 5, 5);
        const auto first = std::make_unique<GridData>(*g);
        Attraction a;
        a.setDefaults(5, 5);
        a.e[kQsiPoint1] = Attractor{1.5f, 0.5f, 2, 3};
        a.e[kEtaLine1] = Attractor{1.0f, 0.25f, 1, 4};
        a.attractionOn = 2;
        AttractionMemory m;
        // The element indices start on the 5 x 5 grid. After qsi, qsi, eta, qsi 2 has become 3 and
        // then 5, eta 3 has become 5, and eta 4 has become 7.
        m.state = 2;
        // Two qsi refinements and one eta refinement: 5 x 5 -> 9 x 17.
        for (RefineDirection d : {RefineDirection::Qsi, RefineDirection::Qsi, RefineDirection::Eta})
            ASSERT_EQ(refineGrid(*g, a, m, d, dir.path.string()).result, RefineResult::Refined);
        ASSERT_EQ(a.e[kQsiPoint1].qsi, 5);
        ASSERT_EQ(a.e[kQsiPoint1].eta, 5);
        ASSERT_EQ(a.e[kEtaLine1].eta, 7);
        a.e[kEtaPoint2].qsi = 8;  // typed on the refined grid, between old lines 2 and 3
        // The node lies inside the 9 x 17 grid, so the next refinement meets it.
        g->x(4, 9) = c.bad;
        // Both fields are reset so the test can see the failed refinement set them to 10 and 1
        // again.
        m.state = 2;
        m.refreshIndexTexts = 0;

        const RefineOutcome out = refineGrid(*g, a, m, c.last, dir.path.string());
        EXPECT_EQ(out.result, RefineResult::UndefinedValues);
        // Unlike a completed read, the failed one leaves the scratch file in place.
        EXPECT_TRUE(fs::exists(dir.path / kRefineScratchFile));
        // The first finished grid, every other element 0.
        EXPECT_EQ(g->nEta, 5);
        EXPECT_EQ(g->nQsi, 5);
        EXPECT_EQ(std::memcmp(g->x.data(), first->x.data(), sizeof(double) * GridArray::kSize), 0);
        EXPECT_EQ(std::memcmp(g->y.data(), first->y.data(), sizeof(double) * GridArray::kSize), 0);
        // Indices on the lines of that grid again, factors and switch kept,
        // and the attraction dialog told to show them.
        EXPECT_EQ(a.e[kQsiPoint1].qsi, 2);
        EXPECT_EQ(a.e[kQsiPoint1].eta, 3);
        EXPECT_EQ(a.e[kEtaLine1].eta, 4);
        // The default last lines of 17 and 9 go back to 5.
        EXPECT_EQ(a.e[kQsiLine2].qsi, 5);
        EXPECT_EQ(a.e[kEtaLine2].eta, 5);
        EXPECT_EQ(a.e[kEtaPoint2].qsi, 3);
        EXPECT_EQ(a.e[kQsiPoint1].amplitude, 1.5f);
        EXPECT_EQ(a.attractionOn, 2);
        EXPECT_EQ(m.state, 10);
        EXPECT_EQ(m.refreshIndexTexts, 1);
    }
}

TEST(Refine, IndicesBackOnTheFirstGridsLines) {
    struct Case {
        int k, lines, saved, want;
    };
    // With 17 lines from 5, old lines are 4 apart, so 5 gives 2 and 17 gives 5. With 9 from 5 they
    // are 2 apart, and the halfway indices go up: 2 gives 2, 4 gives 3. A count that is not such a
    // refinement, such as 10 from 5, keeps the index as it is.
    const Case cases[] = {
        {5, 17, 5, 2},  {17, 17, 5, 5}, {1, 17, 5, 1}, {3, 9, 5, 2},   {4, 9, 5, 3},
        {2, 9, 5, 2},   {7, 7, 7, 7},   {7, 10, 5, 7}, {13, 13, 4, 4}, {12, 13, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unrefinedIndex(c.k, c.lines, c.saved), c.want) << c.k << " of " << c.lines << " from " << c.saved;
}

TEST(Refine, ScratchFileThatCannotBeWrittenChangesNothing) {
    testfiles::TempFolder dir;
    auto g = finishedGrid(shapes::Shape::Channel, 4, 6);
    const auto before = std::make_unique<GridData>(*g);
    Attraction a;
    a.setDefaults(4, 6);
    AttractionMemory m;
    const std::string folder = (dir.path / "missing").string();
    // The folder does not exist, so the scratch file cannot be created; the outcome names it and
    // carries a reason.
    const RefineOutcome out = refineGrid(*g, a, m, RefineDirection::Qsi, folder);
    EXPECT_EQ(out.result, RefineResult::CannotWrite);
    EXPECT_EQ(out.path, folder + "/refino");
    EXPECT_NE(out.reason, "");
    // Nothing moves on this path: the count, the coordinates and the last-line attractor all stay
    // as they were.
    EXPECT_EQ(g->nQsi, 6);
    EXPECT_EQ(std::memcmp(g->x.data(), before->x.data(), sizeof(double) * GridArray::kSize), 0);
    EXPECT_EQ(a.e[kQsiLine2].qsi, 6);
}

TEST(Refine, OptionsWithinFiveHundredLines) {
    // 2 * 251 - 1 = 501 would pass the 500 lines of an array, so 250 is the most that can be
    // refined.
    EXPECT_TRUE(refinable(250));
    EXPECT_FALSE(refinable(251));
    EXPECT_TRUE(refineItemEnabled(251, 250));
    EXPECT_FALSE(refineItemEnabled(251, 300));
    auto g = finishedGrid(shapes::Shape::Channel, 3, 251);
    Attraction a;
    AttractionMemory m;
    // Called on a grid that cannot be refined, refineGrid throws instead of returning an outcome.
    EXPECT_THROW(refineGrid(*g, a, m, RefineDirection::Qsi, "."), std::invalid_argument);
}

TEST(Restore, PutsBackTheFirstGridRewritesTheFilesAndRemovesAttraction) {
    testfiles::TempFolder dir;
    auto g = finishedGrid(shapes::Shape::CShape, 6, 8);
    const auto first = std::make_unique<GridData>(*g);
    Attraction a;
    a.setDefaults(6, 8);
    AttractionMemory m;
    EXPECT_FALSE(restoreAsks(a));
    a.e[kQsiPoint3] = Attractor{0.0f, 0.5f, 3, 2};
    // restoreAsks turns true even for an element with zero amplitude once it is set here at (3,
    // 2).
    EXPECT_TRUE(restoreAsks(a));
    a.attractionOn = 2;
    m.state = 2;
    for (RefineDirection d : {RefineDirection::Eta, RefineDirection::Qsi})
        ASSERT_EQ(refineGrid(*g, a, m, d, dir.path.string()).result, RefineResult::Refined);
    // One eta refinement makes 6 lines into 11; the qsi one makes 8 into 15.
    ASSERT_EQ(g->nEta, 11);

    const auto error = restoreGrid(*g, a, m, dir.path.string(), 2);
    ASSERT_FALSE(error.has_value()) << error->path << ": " << error->reason;
    EXPECT_EQ(g->nEta, 6);
    EXPECT_EQ(g->nQsi, 8);
    EXPECT_EQ(std::memcmp(g->x.data(), first->x.data(), sizeof(double) * GridArray::kSize), 0);
    EXPECT_EQ(std::memcmp(g->y.data(), first->y.data(), sizeof(double) * GridArray::kSize), 0);
    // Every file must equal what coordinateFiles builds for the first grid, so all four describe
    // the restored grid.
    const std::optional<CoordinateFiles> files = coordinateFiles(*first, 2);
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(testfiles::contentOf(dir.path / kGridFile), files->grid);
    EXPECT_EQ(testfiles::contentOf(dir.path / kGridQsiEtaFile), files->gridQsiEta);
    EXPECT_EQ(testfiles::contentOf(dir.path / kNodeFile), files->node);
    EXPECT_EQ(testfiles::contentOf(dir.path / kNodeQsiEtaFile), files->nodeQsiEta);
    EXPECT_FALSE(restoreAsks(a));
    // The switch is off and the elements are back at the defaults of the 6 x 8 grid, so a second
    // restore would not ask.
    EXPECT_EQ(a.attractionOn, 0);
    EXPECT_EQ(a.e[kQsiLine2].qsi, 8);
    EXPECT_EQ(a.e[kEtaLine2].eta, 6);
    EXPECT_EQ(a.e[kQsiPoint3].qsi, 1);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.refreshIndexTexts, 0);
    EXPECT_EQ(g->gridSaved, 1);

    // A folder that cannot take the files: named, the grid restored anyway.
    const auto failed = restoreGrid(*g, a, m, (dir.path / "missing").string(), 2);
    ASSERT_TRUE(failed.has_value());
    // With the folder missing, the error names the node file.
    EXPECT_EQ(failed->path, (dir.path / "missing" / kNodeFile).string());
}

// grid.txt made a folder after the refined grid's files were written: the
// restore names it, and the three others keep describing the refined grid.
TEST(Restore, AFileThatCannotBeReplacedKeepsTheOtherThree) {
    testfiles::TempFolder dir;
    auto g = finishedGrid(shapes::Shape::Channel, 5, 6);
    Attraction a;
    a.setDefaults(5, 6);
    AttractionMemory m;
    ASSERT_EQ(refineGrid(*g, a, m, RefineDirection::Qsi, dir.path.string()).result, RefineResult::Refined);
    // The refined grid's files are written first so there is something for the failed restore to
    // keep.
    ASSERT_FALSE(writeCoordinateFiles(dir.path.string(), *g, 2).has_value());
    const std::optional<CoordinateFiles> refined = coordinateFiles(*g, 2);
    std::filesystem::remove(dir.path / kGridFile);
    std::filesystem::create_directory(dir.path / kGridFile);

    const auto error = restoreGrid(*g, a, m, dir.path.string(), 1);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, (dir.path / kGridFile).string());
    // The reason is the system's error text for a directory at that path.
    EXPECT_EQ(error->reason, "Is a directory");
    // The grid in memory is restored even though the files were not all written.
    EXPECT_EQ(g->nQsi, 6);  // the first grid is back all the same
    // The other three files were not replaced with the restored grid's contents.
    EXPECT_EQ(testfiles::contentOf(dir.path / kNodeFile), refined->node);
    EXPECT_EQ(testfiles::contentOf(dir.path / kNodeQsiEtaFile), refined->nodeQsiEta);
    EXPECT_EQ(testfiles::contentOf(dir.path / kGridQsiEtaFile), refined->gridQsiEta);
}

TEST(Restore, QuestionAndViewerTexts) {
    EXPECT_EQ(restoreQuestion(2),
              "When recuperating the original grid, all the attraction elements will be made the same to zero! "
              "\n\n                                                 Do you still want to recuperate? \n\n");
    const std::string pt = restoreQuestion(1);
    // After the first blank line, the Portuguese question is indented by 47 spaces, like the
    // English one.
    EXPECT_EQ(pt.substr(pt.find("\n\n") + 2), std::string(47, ' ') + "Você ainda quer restaurar? \n\n");
    // true selects the node files and false the grid files, each pair being the plain file and the
    // file with qsi and eta.
    EXPECT_STREQ(viewerFiles(true).first, "node.txt");
    EXPECT_STREQ(viewerFiles(true).second, "node_qsi_eta.txt");
    EXPECT_STREQ(viewerFiles(false).first, "grid.txt");
    EXPECT_STREQ(viewerFiles(false).second, "grid_qsi_eta.txt");
    EXPECT_EQ(refineDialogTexts(2).text1035, "   The values \"maxima\" are just references.");
    EXPECT_EQ(refineMessageChooseOption(1), "Escolha uma opção!");
}

}  // namespace
