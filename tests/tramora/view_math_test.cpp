/*
 * Tests the pure arithmetic behind the grid view and the welcome screen, with no window involved.
 * It covers reading the Y factor from free-format text, deriving a title from a data file path,
 * the plot origin and the welcome-screen geometry for given surface sizes, and the mapping of grid
 * coordinates to pixels. For the mapping, gridOf builds a GridData, computeExtents fills the
 * ViewState minima and maxima, computeScales derives the scales from them, and pixelX and pixelY
 * then map single coordinates using those values and an origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "grid/frame/tramora.h"
#include "grid/frame/view_math.h"

namespace {

using tramora::YFactorCheck;

// The dialog's text is read as every other free-format value is: the first
// value of the text, blanks, commas and repeat counts as the reader takes
// them.
TEST(ViewArithmetic, YFactorChecks) {
    const float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        YFactorCheck check;
        float factor;  // the factor afterwards, starting from 1.25
    };
    // Cases are traced by the reader's rules: "1,7" stops at the comma and gives 1, "1.25 9" keeps
    // its first value, "3*0.8" is a repeat count of the value 0.8, and "0.1500+001" carries an
    // exponent with no letter, giving 1.5. Out-of-range values, infinities included, are still
    // stored, while "nan" and the overflowing "1e999" count as unreadable.
    const Case cases[] = {
        {"0.5", YFactorCheck::Accepted, 0.5f},      {"2.0", YFactorCheck::Accepted, 2.0f},
        {"1", YFactorCheck::Accepted, 1.0f},        {"0.49", YFactorCheck::OutOfRange, 0.49f},
        {"2.01", YFactorCheck::OutOfRange, 2.01f},  {"-1", YFactorCheck::OutOfRange, -1.0f},
        {"  2  ", YFactorCheck::Accepted, 2.0f},    {"0.5\n", YFactorCheck::Accepted, 0.5f},
        {"+.75", YFactorCheck::Accepted, 0.75f},    {"1.5D0", YFactorCheck::Accepted, 1.5f},
        {"1,7", YFactorCheck::Accepted, 1.0f},      {"1.25 9", YFactorCheck::Accepted, 1.25f},
        {"3*0.8", YFactorCheck::Accepted, 0.8f},    {"0.1000E+01", YFactorCheck::Accepted, 1.0f},
        {"0.1500+001", YFactorCheck::Accepted, 1.5f},
        {"Infinity", YFactorCheck::OutOfRange, kInf}, {"-inf", YFactorCheck::OutOfRange, -kInf},
        {"", YFactorCheck::Unreadable, 1.25f},      {"   ", YFactorCheck::Unreadable, 1.25f},
        {"abc", YFactorCheck::Unreadable, 1.25f},   {"1.5x", YFactorCheck::Unreadable, 1.25f},
        {"1e", YFactorCheck::Unreadable, 1.25f},    {".", YFactorCheck::Unreadable, 1.25f},
        {"1..2", YFactorCheck::Unreadable, 1.25f},  {"/", YFactorCheck::Unreadable, 1.25f},
        {",1", YFactorCheck::Unreadable, 1.25f},    {"nan", YFactorCheck::Unreadable, 1.25f},
        {"1e999", YFactorCheck::Unreadable, 1.25f},
    };
    for (const Case& c : cases) {
        // The factor is reset before each case so that an unreadable text can be seen to leave
        // 1.25 untouched.
        float factor = 1.25f;
        EXPECT_EQ(tramora::checkYFactor(c.text, factor), c.check) << c.text;
        EXPECT_EQ(factor, c.factor) << c.text;
    }
}

TEST(ViewArithmetic, TitleFromTheDataFileName) {
    struct Case {
        const char* path;
        const char* title;
    };
    // The ".dat" and ".txt" suffixes are dropped but ".data" is kept, and trailing blanks are
    // ignored. A dot in a directory name is not taken as an extension, and a name that is only
    // ".txt" gives an empty title.
    const Case cases[] = {
        {"C:\\grids\\airfoil.dat", "airfoil"},
        {"C:\\grids\\airfoil.data", "airfoil.data"},
        {"/home/u/Grid/wing.txt", "wing"},
        {"/home/u/Grid/wing.txt      ", "wing"},
        {"/home/u/Grid/channel", "channel"},
        {"/home/u/a.b/c", "c"},
        {"wing.txt", "wing"},
        {"/x/.txt", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tramora::titleFromFileName(c.path), c.title) << c.path;
}

// Node (i, j) uses 1-based indices, with x growing along j from 3.0 and y along i from -1.0. The
// extents are therefore (3, -1) to (3 + (nQsi-1)dx, -1 + (nEta-1)dy).
std::unique_ptr<tramora::GridData> gridOf(int nEta, int nQsi, double dx, double dy) {
    auto g = std::make_unique<tramora::GridData>();
    g->nEta = nEta;
    g->nQsi = nQsi;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j) {
            g->x(i, j) = 3.0 + (j - 1) * dx;
            g->y(i, j) = -1.0 + (i - 1) * dy;
        }
    return g;
}

TEST(ViewArithmetic, ExtentsAndScalesKeepTheProportions) {
    struct Case {
        double dx, dy;
        int spanX, spanY;  // pixels from the lowest to the highest node
    };
    // For dx 2 and dy 1 on a 3 x 3 grid, the extents are 4 by 2 and the larger one spans 450
    // pixels (scale 112.5), so y spans 225. For 0.001 and 0.003, the scale is 450 / 0.006 = 75000,
    // so x spans 0.002 * 75000 = 150.
    const Case cases[] = {{2.0, 1.0, 450, 225}, {1.0, 2.0, 225, 450}, {1.0, 1.0, 450, 450},
                          {0.001, 0.003, 150, 450}};
    for (const Case& c : cases) {
        const auto g = gridOf(3, 3, c.dx, c.dy);
        tramora::ViewState v;
        tramora::computeExtents(*g, v);
        // The extents are held as floats, so the expectation converts the double sum to float too.
        EXPECT_EQ(v.gridXMin, 3.0f);
        EXPECT_EQ(v.gridYMin, -1.0f);
        EXPECT_EQ(v.gridXMax, float(3.0 + 2 * c.dx));
        tramora::computeScales(v);
        const int left = tramora::pixelX(g->x(1, 1), v.gridXMin, v.scaleX, 200);
        const int right = tramora::pixelX(g->x(1, 3), v.gridXMin, v.scaleX, 200);
        const int bottom = tramora::pixelY(g->y(1, 1), v.gridYMin, v.scaleY, 500);
        const int top = tramora::pixelY(g->y(3, 1), v.gridYMin, v.scaleY, 500);
        EXPECT_EQ(left, 200);
        EXPECT_EQ(bottom, 500);
        EXPECT_EQ(right - left, c.spanX) << c.dx << " " << c.dy;
        // Pixel y grows downward, so the top node has the smaller y and bottom - top is positive.
        EXPECT_EQ(bottom - top, c.spanY) << c.dx << " " << c.dy;
    }
}

TEST(ViewArithmetic, FlatGridsGetFiniteScales) {
    // Each case makes one or both extents zero. The scales must stay finite, positive and equal.
    for (const auto& [dx, dy] : {std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{0.0, 0.0}}) {
        const auto g = gridOf(3, 3, dx, dy);
        tramora::ViewState v;
        tramora::computeExtents(*g, v);
        tramora::computeScales(v);
        EXPECT_TRUE(std::isfinite(v.scaleX) && v.scaleX > 0) << dx << " " << dy;
        EXPECT_TRUE(std::isfinite(v.scaleY) && v.scaleY > 0) << dx << " " << dy;
        EXPECT_EQ(v.scaleX, v.scaleY);
        if (dx > 0 || dy > 0) {
            EXPECT_EQ(v.scaleX, 225.0f);  // the one extent of 2 spans 450 pixels
        }
    }
}

TEST(ViewArithmetic, OriginFollowsTheSurfaceWidth) {
    // Among the widths tried, only 800 gives 470.
    EXPECT_EQ(tramora::plotOriginY(800), 470);
    for (int w : {641, 799, 801, 1024, 1920})
        EXPECT_EQ(tramora::plotOriginY(w), 500) << w;
}

TEST(Mapping, RoundsHalvesAwayFromZeroAndClampsFarPoints) {
    struct Case {
        double value;
        float min, scale;
        int origin;
        int x, y;
    };
    const long limit = tramora::kPixelLimit;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0.5 * 225 = 112.5 rounds to 113, giving x 200 + 113 and y 200 - 113. Values whose pixel
    // offset passes kPixelLimit clamp to origin ± limit, as does 1e300 with scale 1e30, whose
    // product overflows. NaN lands on +limit for x and -limit for y.
    const Case cases[] = {
        {0.5, 0.0f, 225.0f, 200, 313, 87},    // 112.5 rounds up
        {-0.5, 0.0f, 225.0f, 200, 87, 313},   // -112.5 rounds down
        {1.0, 1.0f, 5.0f, 10, 10, 10},
        {0.1, 0.0f, 10.0f, 0, 1, -1},
        {1e30, 0.0f, 450.0f, 200, int(200 + limit), int(200 - limit)},
        {-1e30, 0.0f, 450.0f, 200, int(200 - limit), int(200 + limit)},
        {1e300, -1e30f, 1e30f, 0, int(limit), int(-limit)},
        {nan, 0.0f, 1.0f, 0, int(limit), int(-limit)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tramora::pixelX(c.value, c.min, c.scale, c.origin), c.x) << c.value;
        EXPECT_EQ(tramora::pixelY(c.value, c.min, c.scale, c.origin), c.y) << c.value;
    }
}

TEST(Mapping, DifferenceIsTakenInExtendedPrecision) {
    // The coordinate keeps its double precision: in single precision x - min
    // would be 0.
    const double x = 1.0 + std::ldexp(1.0, -30);
    // x - 1.0 is 2^-30, and times 2^31 that gives pixel 2. In float, 1 + 2^-30 rounds to 1.
    EXPECT_EQ(tramora::pixelX(x, 1.0f, float(std::ldexp(1.0, 31)), 0), 2);
}

TEST(WelcomeArithmetic, Geometry) {
    struct Case {
        int w, h;
        int a, b, d, stripe, titleX, titleY;
    };
    // 800 x 600 and 950 x 600 differ only in a and titleX (140/230 against 190/280).
    const Case cases[] = {
        {800, 600, 140, 140, 5, 28, 230, 155},
        {1024, 768, 214, 196, 42, 33, 304, 211},
        {700, 500, 107, 107, 130, 44, 197, 122},
        {950, 600, 190, 140, 5, 28, 280, 155},
        {1280, 1024, 300, 281, 170, 49, 390, 296},
    };
    for (const Case& c : cases) {
        const tramora::WelcomeGeometry g = tramora::welcomeGeometry(c.w, c.h);
        EXPECT_EQ(g.a, c.a) << c.w;
        EXPECT_EQ(g.b, c.b) << c.w;
        EXPECT_EQ(g.d, c.d) << c.w;
        EXPECT_EQ(g.stripe, c.stripe) << c.w;
        EXPECT_EQ(g.titleX, c.titleX) << c.w;
        EXPECT_EQ(g.titleY, c.titleY) << c.w;
    }
}

}  // namespace
