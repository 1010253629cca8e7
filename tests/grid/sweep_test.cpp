/*
 * Checks the sweep kernel against the literal plain loop, plus the helpers around it. Most tests
 * follow one path: shapes::boundary builds a boundary, initialInterior fills the interior, the
 * grid is copied, and then a SweepBlock and literal::sweep advance the two copies side by side.
 * firstDifference returns an empty string when two coordinate arrays match bit for bit. Other
 * tests fix the P and Q sums and the interior start values. Still others cover math errors (when a
 * sweep must stop and what mathErrorAbort clears), keeping the first finished grid, grid sizes a
 * block refuses, reusing a block, and the sweeps that show a progress picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "grid/core/sweep.h"
#include "tests/grid/grid_shapes.h"
#include "tests/grid/grid_compare.h"
#include "tests/grid/literal_sweep.h"

using namespace tramora;
using shapes::Shape;

namespace {

// Copies through GridData's copy constructor, so the block and the plain loop start from the same
// coordinates and counters.
std::unique_ptr<GridData> copyOf(const GridData& g) { return std::make_unique<GridData>(g); }

using gridcompare::firstDifference;
using gridcompare::markOutside;

// Each value picks one attraction setup in attractionFor, from no elements up to positions outside
// the grid.
enum class Attract { None, AllTwelve, AllTwelveSwitchedOff, SomeElements, LinesOnBoundaries, PointsOffTheGrid };

// Every kind starts from setDefaults for this grid size, so anything a case leaves alone keeps the
// default element values.
Attraction attractionFor(Attract kind, int nEta, int nQsi) {
    Attraction a;
    a.setDefaults(nEta, nQsi);
    switch (kind) {
    case Attract::None:
        break;
    case Attract::AllTwelve:
        a = shapes::allTwelve(nEta, nQsi);
        break;
    case Attract::AllTwelveSwitchedOff:
        a = shapes::allTwelve(nEta, nQsi);
        // The twelve elements keep their factors but attraction is off, so the block must ignore
        // them just as the plain loop does.
        a.attractionOn = 0;
        break;
    case Attract::SomeElements:
        a = shapes::allTwelve(nEta, nQsi);
        // Five elements get zero amplitude while attraction stays on, so their terms must be zero
        // on both sides, bit for bit.
        for (int k : {kQsiLine2, kEtaLine1, kQsiPoint3, kQsiPoint4, kEtaPoint2}) a.e[k].amplitude = 0.0f;
        break;
    case Attract::PointsOffTheGrid:
        // Positions the attraction dialog refuses; the kernel still computes
        // them as the plain loop does.
        a = shapes::allTwelve(nEta, nQsi);
        a.e[kQsiPoint2].qsi = 0;
        a.e[kQsiPoint3].eta = nEta + 4;
        // Attractor fields run amplitude, decay, qsi, eta, so this point sits at qsi -3, beyond
        // the first column, on the middle eta line.
        a.e[kEtaPoint1] = Attractor{1.5f, 0.3f, -3, nEta / 2};
        a.e[kEtaPoint4].qsi = nQsi + 700;
        break;
    // Built on the defaults rather than allTwelve: four lines lie exactly on the edges (qsi 1, qsi
    // nQsi, eta 1, eta nEta), and attractionOn 2 switches them on as in the other hand-built
    // setups.
    case Attract::LinesOnBoundaries:
        a.e[kQsiLine1] = Attractor{3.0f, 0.7f, 1, 1};
        a.e[kQsiLine2] = Attractor{3.0f, 0.7f, nQsi, 1};
        a.e[kEtaLine1] = Attractor{1.0f, 0.2f, 1, 1};
        a.e[kEtaLine2] = Attractor{1.0f, 0.2f, 1, nEta};
        a.attractionOn = 2;
        break;
    }
    return a;
}

// One kernel comparison: link picks initialInterior's interpolated start over the centroid start,
// and sweeps is how many sweeps are compared one by one.
struct KernelCase {
    const char* name;
    Shape shape;
    int nEta, nQsi;
    bool link;
    Attract attract;
    int sweeps;
};

// Together the cases cover the three shapes, both start modes and every Attract kind except None
// with lines alone; 3 x 3 leaves a single interior node.
const KernelCase kKernelCases[] = {
    {"channel_linked", Shape::Channel, 21, 41, true, Attract::None, 40},
    {"channel_centroid", Shape::Channel, 17, 23, false, Attract::None, 40},
    {"annulus_all_twelve", Shape::AnnulusSector, 30, 37, true, Attract::AllTwelve, 35},
    {"annulus_switched_off", Shape::AnnulusSector, 30, 37, true, Attract::AllTwelveSwitchedOff, 10},
    {"c_shape_all_twelve", Shape::CShape, 25, 61, true, Attract::AllTwelve, 32},
    {"c_shape_centroid_some", Shape::CShape, 19, 45, false, Attract::SomeElements, 32},
    {"channel_boundary_lines", Shape::Channel, 14, 26, true, Attract::LinesOnBoundaries, 32},
    {"annulus_points_off_the_grid", Shape::AnnulusSector, 15, 21, true, Attract::PointsOffTheGrid, 12},
    // Row counts that do not fill whole groups of rows, and narrow rows.
    {"three_by_three", Shape::Channel, 3, 3, true, Attract::None, 5},
    {"three_by_three_attracted", Shape::AnnulusSector, 3, 3, true, Attract::AllTwelve, 5},
    {"four_rows", Shape::AnnulusSector, 4, 9, true, Attract::AllTwelve, 8},
    {"narrow_rows", Shape::Channel, 12, 4, true, Attract::AllTwelve, 8},
    {"odd_rows", Shape::CShape, 8, 5, false, Attract::None, 8},
    {"big", Shape::CShape, 123, 211, true, Attract::AllTwelve, 3},
};

// gtest finds this through argument lookup and prints a failing case by its name rather than as
// raw bytes.
void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.name; }

class KernelMatchesPlainLoop : public ::testing::TestWithParam<KernelCase> {};

// Compares after every sweep, not only at the end, so the first failing assertion names the sweep
// in which the two grids part.
TEST_P(KernelMatchesPlainLoop, BitForBitAfterEverySweep) {
    const KernelCase& c = GetParam();
    auto g = shapes::boundary(c.shape, c.nEta, c.nQsi);
    initialInterior(*g, c.link);
    // Runs before the copy, so whatever markOutside writes is in the plain grid too.
    markOutside(*g);
    auto plain = copyOf(*g);
    const Attraction a = attractionFor(c.attract, c.nEta, c.nQsi);

    SweepBlock block(*g, a);
    for (int s = 1; s <= c.sweeps; ++s) {
        ASSERT_EQ(block.sweep(*g), SweepOutcome::Completed) << "sweep " << s;
        ASSERT_EQ(literal::sweep(*plain, a), literal::Result::Completed) << "sweep " << s;
        ASSERT_EQ(firstDifference(g->x, plain->x), "") << "x after sweep " << s;
        ASSERT_EQ(firstDifference(g->y, plain->y), "") << "y after sweep " << s;
    }
    // Both sides raise sweepCount once per completed sweep, starting from 0 on a new grid.
    EXPECT_EQ(g->sweepCount, c.sweeps);
    EXPECT_EQ(plain->sweepCount, c.sweeps);
    // The interior moved: the comparison was not between two untouched grids.
    auto start = shapes::boundary(c.shape, c.nEta, c.nQsi);
    initialInterior(*start, c.link);
    EXPECT_TRUE(firstDifference(g->x, start->x) != "" || firstDifference(g->y, start->y) != "");
}

// The name lambda turns each case's name into the test's name, so a failure reads as
// Grids/KernelMatchesPlainLoop.big and not as an index.
INSTANTIATE_TEST_SUITE_P(Grids, KernelMatchesPlainLoop, ::testing::ValuesIn(kKernelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only nEta and nQsi are set, because P and Q come from node indices and attraction alone. memcmp
// compares bit patterns, so it also catches 0.0 against -0.0, which EXPECT_EQ on doubles would let
// through.
TEST(Attraction, PAndQOfTheBlockAreThePlainSums) {
    const int nEta = 33, nQsi = 29;
    for (Attract kind : {Attract::AllTwelve, Attract::SomeElements, Attract::LinesOnBoundaries,
                         Attract::PointsOffTheGrid}) {
        const Attraction a = attractionFor(kind, nEta, nQsi);
        auto g = std::make_unique<GridData>();
        g->nEta = nEta;
        g->nQsi = nQsi;
        SweepBlock block(*g, a);
        for (int i = 2; i <= nEta - 1; ++i)
            for (int j = 2; j <= nQsi - 1; ++j) {
                double P, Q;
                bool err = false;
                // The error flag is not checked: these setups must give the same sums whether or
                // not the plain loop flags an error.
                literal::attraction(a, i, j, P, Q, err);
                const double bp = block.p(i, j), bq = block.q(i, j);
                ASSERT_EQ(std::memcmp(&P, &bp, sizeof P), 0) << i << "," << j << " " << P << " " << bp;
                ASSERT_EQ(std::memcmp(&Q, &bq, sizeof Q), 0) << i << "," << j << " " << Q << " " << bq;
            }
    }
}

// Worked numbers: the qsi line at 5 with amplitude 2 and decay 0.5 gives 2 exp(-0.5) at j 4 (delta
// +1) and -2 exp(-1) at j 7 (delta -2). The sign follows line minus j, and the eta point adds
// nothing to P.
TEST(Attraction, ElementOnItsOwnLineGivesNoTermAndPullsTheRest) {
    const int nEta = 9, nQsi = 11;
    auto g = std::make_unique<GridData>();
    g->nEta = nEta;
    g->nQsi = nQsi;
    Attraction a;
    a.setDefaults(nEta, nQsi);
    a.e[kQsiLine1] = Attractor{2.0f, 0.5f, 5, 1};
    a.e[kEtaPoint1] = Attractor{1.0f, 0.25f, 3, 4};  // qsi 3, eta 4
    a.attractionOn = 2;
    SweepBlock block(*g, a);
    for (int i = 2; i <= nEta - 1; ++i) {
        EXPECT_EQ(block.p(i, 5), 0.0) << i;  // on qsi line 5
        // A positive amplitude pulls lines towards the element.
        EXPECT_EQ(block.p(i, 4), 2.0 * std::exp(-0.5)) << i;
        EXPECT_EQ(block.p(i, 7), -2.0 * std::exp(-(2.0 * 0.5))) << i;
    }
    for (int j = 2; j <= nQsi - 1; ++j) EXPECT_EQ(block.q(4, j), 0.0) << j;  // on eta line 4, far or near
    // The eta point sits at qsi 3, eta 4. At (6,3) the eta delta is -2 and the index distance is
    // 2, so Q is -exp(-0.5). At (2,6) the delta is +2 and the distance is sqrt(3^2 + 2^2) =
    // sqrt(13), so point distance is Euclidean in index space.
    EXPECT_EQ(block.q(6, 3), -1.0 * std::exp(-(2.0 * 0.25)));
    EXPECT_EQ(block.q(2, 6), 1.0 * std::exp(-(std::sqrt(13.0) * 0.25)));
    // Attraction switched off: P and Q are 0 whatever the factors hold.
    a.attractionOn = 0;
    SweepBlock off(*g, a);
    EXPECT_EQ(off.p(3, 4), 0.0);
    EXPECT_EQ(off.q(6, 3), 0.0);
}

// x interpolates between (i,1) and (i,5): 10i + 8(j-1)/4 = 10i + 2(j-1). y interpolates between
// (1,j) and (4,j): 0.5j + 3(i-1)/3 = 0.5j + (i-1). The x values on the eta edges and the y values
// on the qsi edges must not enter the result.
TEST(InitialInterior, LinkedBoundaryInterpolatesXAlongEtaLinesAndYAlongQsiLines) {
    auto g = std::make_unique<GridData>();
    g->nEta = 4;
    g->nQsi = 5;
    // Boundary x and y chosen so that x and y of a node come from different
    // pairs of boundary points.
    for (int i = 1; i <= 4; ++i) {
        g->x(i, 1) = 10.0 * i;
        g->x(i, 5) = 10.0 * i + 8.0;
        g->y(i, 1) = -1.0;
        g->y(i, 5) = -2.0;
    }
    for (int j = 1; j <= 5; ++j) {
        g->y(1, j) = 0.5 * j;
        g->y(4, j) = 0.5 * j + 3.0;
        // These writes also overwrite the corner x values set above, which the interior formula
        // never reads.
        g->x(1, j) = 100.0;
        g->x(4, j) = 200.0;
    }
    initialInterior(*g, true);
    for (int i = 2; i <= 3; ++i)
        for (int j = 2; j <= 4; ++j) {
            EXPECT_EQ(g->x(i, j), 10.0 * i + 2.0 * (j - 1)) << i << "," << j;
            EXPECT_EQ(g->y(i, j), 0.5 * j + 1.0 * (i - 1)) << i << "," << j;
        }
    EXPECT_EQ(g->x(2, 1), 20.0);  // boundary untouched
}

// The expectations are written as start plus half the span, and EXPECT_EQ compares doubles
// exactly, so the single node must round that same way in both x and y.
TEST(InitialInterior, ThreeByThreeLinkedNode) {
    auto g = std::make_unique<GridData>();
    g->nEta = g->nQsi = 3;
    g->x(2, 1) = 0.3;
    g->x(2, 3) = 1.1;
    g->y(1, 2) = -0.7;
    g->y(3, 2) = 2.9;
    initialInterior(*g, true);
    EXPECT_EQ(g->x(2, 2), 0.3 + (1.1 - 0.3) / 2);
    EXPECT_EQ(g->y(2, 2), -0.7 + (2.9 - -0.7) / 2);
}

// Worked count: 2*4 + 2*7 - 4 = 18 boundary points, with corners counted once. Every interior node
// gets the float sum widened to double and then divided by 18.
TEST(InitialInterior, CentroidDividesTheSinglePrecisionSumsInDouble) {
    auto g = std::make_unique<GridData>();
    g->nEta = 4;
    g->nQsi = 7;
    g->boundarySumX = 12.3f;
    g->boundarySumY = -7.1f;
    initialInterior(*g, false);
    const double count = 2 * 4 + 2 * 7 - 4;  // 18 boundary points
    for (int i = 2; i <= 3; ++i)
        for (int j = 2; j <= 6; ++j) {
            EXPECT_EQ(g->x(i, j), double(12.3f) / count);
            EXPECT_EQ(g->y(i, j), double(-7.1f) / count);
        }
    EXPECT_NE(double(12.3f) / count, double(12.3f / 18.0f));  // the division is not in single
    // The boundary is not written: the corner keeps what the fresh grid held.
    EXPECT_EQ(g->x(1, 1), 0.0);
}

// For a 40 x 70 grid the call returns 32 and resets the attraction passed in. Amplitudes and
// decays go to zero, attraction goes off, and each position goes to 1 except kQsiLine2 at nQsi and
// kEtaLine2 at nEta.
TEST(GenerationStart, DefaultsAndFirstBlockLength) {
    auto g = std::make_unique<GridData>();
    g->nEta = 40;
    g->nQsi = 70;
    Attraction a = shapes::allTwelve(40, 70);
    EXPECT_EQ(generationStart(*g, a), 32);
    EXPECT_EQ(a.attractionOn, 0);
    for (int k = 0; k < kAttractionElements; ++k) {
        EXPECT_EQ(a.e[k].amplitude, 0.0f);
        EXPECT_EQ(a.e[k].decay, 0.0f);
        EXPECT_EQ(a.e[k].qsi, k == kQsiLine2 ? 70 : 1) << k;
        EXPECT_EQ(a.e[k].eta, k == kEtaLine2 ? 40 : 1) << k;
    }
}

// A grid whose sweeps end in a math error, and after how many complete
// sweeps the plain loop stops.
struct ErrorCase {
    // make builds the grid and fills the Attraction it is given by reference. expectError says
    // whether both sides must stop with a math error.
    const char* name;
    bool expectError;
    std::unique_ptr<GridData> (*make)(Attraction&);
    bool inALaterSweep = false;  // the plain loop completes some sweeps first
};

// A decay of -1000 turns the term into exp(1000 |delta|). With delta at least 1 this passes exp's
// double limit near 709.78, so the first sweep overflows.
std::unique_ptr<GridData> overflowingLine(Attraction& a) {
    auto g = shapes::boundary(Shape::Channel, 10, 12);
    initialInterior(*g, true);
    a.setDefaults(10, 12);
    a.e[kQsiLine1] = Attractor{2.0f, -1000.0f, 1, 1};  // exp(1000 |delta|)
    a.attractionOn = 2;
    return g;
}

// With a decay of -2.5, exp overflows once the index distance passes 709.78 / 2.5, about 283.9. On
// this 300-column grid only nodes far from (1,1) reach that.
std::unique_ptr<GridData> overflowingPointFarAway(Attraction& a) {
    auto g = shapes::boundary(Shape::AnnulusSector, 40, 300);
    initialInterior(*g, true);
    a = shapes::allTwelve(40, 300);
    a.e[kEtaPoint4] = Attractor{1.0f, -2.5f, 1, 1};  // overflows only beyond root 284
    return g;
}

std::unique_ptr<GridData> underflowingExponential(Attraction& a) {
    auto g = shapes::boundary(Shape::CShape, 12, 20);
    initialInterior(*g, true);
    a = shapes::allTwelve(12, 20);
    // exp(-800) is already below the smallest subnormal double, about e^-744, so these terms round
    // to 0. The case must finish with no error and with finite grids.
    a.e[kQsiLine1].decay = 1.0e6f;   // exp(-1e6 |delta|) is 0: no error
    a.e[kEtaPoint1].decay = 800.0f;  // below the smallest subnormal beyond root 1
    return g;
}

std::unique_ptr<GridData> collapsedContour(Attraction& a) {
    // Every boundary point at the same place: the divisor is 0.
    auto g = std::make_unique<GridData>();
    g->nEta = 6;
    g->nQsi = 7;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 7; ++j) {
            g->x(i, j) = 1.5;
            g->y(i, j) = -2.0;
        }
    // Defaults only, with no attraction, so the error comes from the geometry alone.
    a.setDefaults(6, 7);
    return g;
}

// Derivatives near 1e90 square to about 1e180, which is finite. J^2 is about (1e180)^2 = 1e360,
// which is past the double maximum near 1.8e308.
std::unique_ptr<GridData> jacobianOverflow(Attraction& a) {
    // Coordinates near 1e90: J^2 overflows although alpha and gamma do not,
    // and 0 * infinity spoils the node even without attraction.
    auto g = shapes::boundary(Shape::AnnulusSector, 8, 9);
    initialInterior(*g, true);
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 9; ++j) {
            g->x(i, j) *= 1e90;
            g->y(i, j) *= 1e90;
        }
    a.setDefaults(8, 9);
    return g;
}

// Here J^2 is about (1e150)^2 = 1e300, still finite. With decay 0 every off-line node has P of
// size 3e38, and 3e38 times 1e300 overflows.
std::unique_ptr<GridData> attractionOverflow(Attraction& a) {
    // A finite P times a large J^2 overflows.
    auto g = shapes::boundary(Shape::Channel, 8, 9);
    initialInterior(*g, true);
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 9; ++j) {
            g->x(i, j) *= 1e75;
            g->y(i, j) *= 1e75;
        }
    a.setDefaults(8, 9);
    a.e[kQsiLine1] = Attractor{3.0e38f, 0.0f, 1, 1};
    a.attractionOn = 2;
    return g;
}

// Decay 0 keeps the full amplitude at every distance. Only this case sets inALaterSweep, so it is
// the one required to complete sweeps past the starting 7 before the error.
std::unique_ptr<GridData> divergingAttraction(Attraction& a) {
    // Strong attraction without decay: the grid folds and grows a little
    // more every sweep until a coordinate overflows.
    auto g = shapes::boundary(Shape::Channel, 10, 12);
    initialInterior(*g, true);
    a.setDefaults(10, 12);
    a.e[kQsiLine1] = Attractor{50.0f, 0.0f, 1, 1};
    a.e[kEtaLine2] = Attractor{-50.0f, 0.0f, 1, 10};
    a.attractionOn = 2;
    return g;
}

// Only the underflow case expects no error: results that round to zero are not math errors.
const ErrorCase kErrorCases[] = {
    {"overflowing_line", true, overflowingLine},
    {"overflowing_point_far_away", true, overflowingPointFarAway},
    {"underflow_is_no_error", false, underflowingExponential},
    {"collapsed_contour", true, collapsedContour},
    {"jacobian_overflow", true, jacobianOverflow},
    {"attraction_overflow", true, attractionOverflow},
    {"diverging_attraction", true, divergingAttraction, true},
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class MathError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MathError, StopsInTheSameSweepAsThePlainLoop) {
    const ErrorCase& c = GetParam();
    Attraction a;
    auto g = c.make(a);
    auto plain = copyOf(*g);
    g->sweepCount = plain->sweepCount = 7;  // sweeps of earlier blocks

    SweepBlock block(*g, a);
    SweepOutcome outcome = SweepOutcome::Completed;
    literal::Result plainOutcome = literal::Result::Completed;
    // Each side stops at its first outcome other than Completed, or after 20 sweeps. Equal sweep
    // counts then show the error came in the same sweep.
    for (int s = 0; s < 20 && outcome == SweepOutcome::Completed; ++s) outcome = block.sweep(*g);
    for (int s = 0; s < 20 && plainOutcome == literal::Result::Completed; ++s)
        plainOutcome = literal::sweep(*plain, a);

    EXPECT_EQ(outcome == SweepOutcome::MathError, c.expectError);
    EXPECT_EQ(plainOutcome == literal::Result::MathError, c.expectError);
    EXPECT_EQ(g->sweepCount, plain->sweepCount);
    if (c.inALaterSweep) {
        EXPECT_GT(plain->sweepCount, 7);
    }
    // Only the case with no error compares coordinates, and there every node must also stay
    // finite.
    if (!c.expectError) {
        EXPECT_EQ(firstDifference(g->x, plain->x), "");
        EXPECT_EQ(firstDifference(g->y, plain->y), "");
        for (int i = 1; i <= g->nEta; ++i)
            for (int j = 1; j <= g->nQsi; ++j) ASSERT_TRUE(std::isfinite(g->x(i, j)) && std::isfinite(g->y(i, j)));
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, MathError, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MathErrorAbort, ZeroesAllFourArraysAndKeepsCountsAndParameters) {
    auto g = shapes::boundary(Shape::Channel, 10, 12);
    initialInterior(*g, true);
    g->savedX(3, 3) = 4.0;
    g->savedY(500, 500) = 1.0;
    g->x(500, 1) = 2.0;
    g->gridSaved = 1;
    g->sweepCount = 40;
    Attraction a = shapes::allTwelve(10, 12);
    mathErrorAbort(*g, a);
    auto zero = std::make_unique<GridData>();
    EXPECT_EQ(firstDifference(g->x, zero->x), "");
    EXPECT_EQ(firstDifference(g->y, zero->y), "");
    EXPECT_EQ(firstDifference(g->savedX, zero->savedX), "");
    EXPECT_EQ(firstDifference(g->savedY, zero->savedY), "");
    EXPECT_EQ(g->gridSaved, 0);
    EXPECT_EQ(a.attractionOn, 0);
    EXPECT_EQ(g->nEta, 10);
    EXPECT_EQ(g->nQsi, 12);
    EXPECT_EQ(g->sweepCount, 40);
    EXPECT_EQ(a.e[kQsiLine2].amplitude, 1.5f);
}

// The first call copies x and y into the saved arrays and sets gridSaved. A later call after x has
// changed leaves the saved copy as it was.
TEST(FinishedGrid, OnlyTheFirstFinishIsKept) {
    auto g = shapes::boundary(Shape::Channel, 6, 8);
    initialInterior(*g, true);
    g->keepFirstFinishedGrid();
    EXPECT_EQ(g->gridSaved, 1);
    EXPECT_EQ(firstDifference(g->savedX, g->x), "");
    EXPECT_EQ(firstDifference(g->savedY, g->y), "");
    const double first = g->x(3, 4);
    g->x(3, 4) = 99.0;
    g->keepFirstFinishedGrid();
    EXPECT_EQ(g->savedX(3, 4), first);
}

}  // namespace

namespace {

// Sizes with fewer than 3 rows, 0 x 0 and 501 in either count are refused when the block is made.
// sweep also checks the grid against the size the block was started for.
TEST(SweepBlock, RefusesCountsItCannotHold) {
    Attraction a;
    a.setDefaults(3, 3);
    for (auto [nEta, nQsi] : {std::pair{2, 10}, {10, 501}, {0, 0}, {501, 3}}) {
        auto g = std::make_unique<GridData>();
        g->nEta = nEta;
        g->nQsi = nQsi;
        EXPECT_THROW(SweepBlock(*g, a), std::invalid_argument) << nEta << " x " << nQsi;
    }
    auto g = shapes::boundary(Shape::Channel, 6, 7);
    SweepBlock block(*g, a);
    g->nQsi = 13;  // refined since, without a new block
    EXPECT_THROW(block.sweep(*g), std::invalid_argument);
}

// The first block's state must not leak in: after start, four sweeps on a centroid-started annulus
// must equal the plain loop exactly.
TEST(SweepBlock, ReusedForANewGridAndParameters) {
    // One block object, as the program holds it, started again for another
    // grid and other parameters, gives what a fresh block gives.
    auto first = shapes::boundary(Shape::CShape, 40, 31);
    initialInterior(*first, true);
    SweepBlock block(*first, shapes::allTwelve(40, 31));
    ASSERT_EQ(block.sweep(*first), SweepOutcome::Completed);

    auto g = shapes::boundary(Shape::AnnulusSector, 12, 19);
    initialInterior(*g, false);
    auto plain = copyOf(*g);
    Attraction a = attractionFor(Attract::SomeElements, 12, 19);
    block.start(*g, a);
    for (int s = 0; s < 4; ++s) {
        ASSERT_EQ(block.sweep(*g), SweepOutcome::Completed);
        ASSERT_EQ(literal::sweep(*plain, a), literal::Result::Completed);
    }
    EXPECT_EQ(firstDifference(g->x, plain->x), "");
    EXPECT_EQ(firstDifference(g->y, plain->y), "");
}

}  // namespace

namespace {

// Worked schedule: counts 1 to 5 each show a picture, then every fourth count from 8 to 32. Counts
// 0, 6, 7 and everything from 33 to 140 show none.
TEST(SweepBlock, ProgressPicturesFollowTheFirstFiveSweepsAndEveryFourthTo32) {
    std::vector<int> shown;
    for (int count = 0; count <= 140; ++count)
        if (showsProgressPicture(count)) shown.push_back(count);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 8, 12, 16, 20, 24, 28, 32}));
}

}  // namespace
