// Grid points to pixels: the conversion in double precision gives the same
// pixel as the extended-precision one everywhere, also where double
// precision alone would round the other way: at and next to halves, at the
// clamp, for values that are not numbers, over whole grids.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "grid/core/sweep.h"
#include "grid/frame/tramora.h"
#include "grid/frame/view_math.h"
#include "tests/grid/grid_shapes.h"

namespace {

using tramora::kPixelLimit;
using tramora::pixelOffset;
using tramora::pixelOffsetExtended;

// Rounding the double-precision product directly, halves away from zero.
long roundedInDouble(double c, float min, float scale) {
    return std::lround((c - double(min)) * double(scale));
}

TEST(PixelOffset, HalvesEdgesAndSpecialValues) {
    struct Case {
        const char* what;
        double c;
        float min, scale;
        long offset;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const long limit = kPixelLimit;
    const Case cases[] = {
        {"a half rounds up", 0.5, 0.0f, 1.0f, 1},
        {"a negative half rounds down", -0.5, 0.0f, 1.0f, -1},
        {"an even half rounds away too", 2.5, 0.0f, 1.0f, 3},
        {"below a half", 0.49999999999999994, 0.0f, 1.0f, 0},
        {"the last pixel inside", 1048575.5, 0.0f, 1.0f, limit},
        {"clamped above", 1048576.5, 0.0f, 1.0f, limit},
        {"clamped below", -1048576.5, 0.0f, 1.0f, -limit},
        {"far above", 1e30, 0.0f, 450.0f, limit},
        {"far below", -1e30, 0.0f, 450.0f, -limit},
        {"overflows double precision", 1e308, -3e38f, 3e38f, limit},
        {"overflows below", -1e308, 3e38f, 3e38f, -limit},
        {"infinite", inf, 0.0f, 1.0f, limit},
        {"minus infinite", -inf, 0.0f, 1.0f, -limit},
        {"not a number", nan, 0.0f, 1.0f, limit},
        {"infinite times a zero scale", inf, 0.0f, 0.0f, limit},
        {"subnormal", 1e-310, 0.0f, 1.0f, 0},
        {"minus zero", -0.0, 0.0f, 1.0f, 0},
        {"a zero scale", 12345.678, -1.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelOffset(c.c, c.min, c.scale), c.offset) << c.what;
        EXPECT_EQ(pixelOffsetExtended(c.c, c.min, c.scale), c.offset) << c.what;
    }
}

// Values just below a half whose difference or product double precision
// rounds up onto the half, where extended precision keeps them below it.
TEST(PixelOffset, JustBelowAHalfStaysBelowIt) {
    struct Case {
        const char* what;
        double c;
        float min, scale;
        long offset;
    };
    // 5000.5 - 2^-42 = 3 d exactly, d = m 2^-42: the product needs 55 bits.
    const std::uint64_t m = (10001ull << 41) / 3;
    ASSERT_EQ(m * 3, (10001ull << 41) - 1);
    const double d = std::ldexp(double(m), -42);
    const double tiny = std::ldexp(1.0, -40);
    const Case cases[] = {
        {"difference", 0.5 - tiny, -1048575.0f, 1.0f, 1048575},
        {"negative difference", -(0.5 - tiny), 1048575.0f, 1.0f, -1048575},
        {"product", d, 0.0f, 3.0f, 5000},
        {"negative product", -d, 0.0f, 3.0f, -5000},
    };
    for (const Case& c : cases) {
        // The case is one where double precision alone goes wrong.
        ASSERT_NE(roundedInDouble(c.c, c.min, c.scale), c.offset) << c.what;
        EXPECT_EQ(pixelOffsetExtended(c.c, c.min, c.scale), c.offset) << c.what;
        EXPECT_EQ(pixelOffset(c.c, c.min, c.scale), c.offset) << c.what;
    }
}

// Both conversions over every node of a grid, in the normal and the
// enlarged picture; nodePixels gives each node its pixel.
void expectSamePixels(const tramora::GridData& g, const tramora::ViewState& v, const std::string& what) {
    for (const float k : {1.0f, 2.5f}) {
        const int ox = k == 1.0f ? v.plotOriginX : v.plotOriginX + 400;
        const int oy = k == 1.0f ? v.plotOriginY : v.plotOriginY + 1000;
        const tramora::PixelMapping m{ox, oy, k * v.scaleX, k * v.scaleY, v.gridXMin, v.gridYMin};
        std::vector<int> xs, ys;
        tramora::nodePixels(g, g.nEta, g.nQsi, m, xs, ys);
        ASSERT_EQ(xs.size(), std::size_t(g.nEta) * std::size_t(g.nQsi));
        int wrong = 0;
        for (int i = 1; i <= g.nEta; ++i)
            for (int j = 1; j <= g.nQsi; ++j) {
                const std::size_t n = std::size_t(i - 1) * std::size_t(g.nQsi) + std::size_t(j - 1);
                const int x = ox + int(pixelOffsetExtended(g.x(i, j), m.xMin, m.sx));
                const int y = oy - int(pixelOffsetExtended(g.y(i, j), m.yMin, m.sy));
                if (xs[n] != x || ys[n] != y) {
                    if (++wrong <= 5)
                        ADD_FAILURE() << what << " x" << k << ": node (" << i << ", " << j << ") at (" << xs[n]
                                      << ", " << ys[n] << "), before at (" << x << ", " << y << ")";
                }
            }
        EXPECT_EQ(wrong, 0) << what << " x" << k;
    }
}

tramora::ViewState viewOf(const tramora::GridData& g) {
    tramora::ViewState v;
    v.plotOriginX = 200;
    v.plotOriginY = 500;
    tramora::computeExtents(g, v);
    tramora::computeScales(v);
    return v;
}

TEST(NodePixels, WholeGridsAsBefore) {
    for (const auto shape : {shapes::Shape::Channel, shapes::Shape::AnnulusSector, shapes::Shape::CShape}) {
        auto g = shapes::boundary(shape, 500, 500);
        tramora::initialInterior(*g, true);
        expectSamePixels(*g, viewOf(*g), "shape " + std::to_string(int(shape)));
    }
}

// Nodes on and a few units in the last place around the coordinates that
// map to halves, for scales of the view set-up and powers of two, with
// corners that are not whole numbers.
TEST(NodePixels, GridsOfNearHalvesAsBefore) {
    std::mt19937 random(19);
    std::uniform_real_distribution<float> corner(-1000.0f, 1000.0f);
    const float scales[] = {450.0f / 3.7f, 450.0f / 0.013f, 0.25f, 64.0f, 450.0f / 1234.5f};
    int nearHalf = 0;
    for (const float scale : scales) {
        auto g = std::make_unique<tramora::GridData>();
        g->nEta = 120;
        g->nQsi = 130;
        tramora::ViewState v;
        v.plotOriginX = 200;
        v.plotOriginY = 500;
        v.gridXMin = corner(random);
        v.gridYMin = corner(random);
        v.scaleX = v.scaleY = scale;
        for (int i = 1; i <= g->nEta; ++i)
            for (int j = 1; j <= g->nQsi; ++j) {
                const int k = (i * 131 + j * 7) % 900 - 300;  // the pixel the node lies half a pixel from
                const int ulps = (i + j) % 7 - 3;
                auto near = [&](float min) {
                    double c = double(min) + (k + 0.5) / double(scale);
                    for (int u = 0; u < std::abs(ulps); ++u)
                        c = std::nextafter(c, ulps > 0 ? INFINITY : -INFINITY);
                    return c;
                };
                g->x(i, j) = near(v.gridXMin);
                g->y(i, j) = near(v.gridYMin);
                nearHalf += roundedInDouble(g->x(i, j), v.gridXMin, scale) !=
                            pixelOffsetExtended(g->x(i, j), v.gridXMin, scale);
            }
        expectSamePixels(*g, v, "scale " + std::to_string(scale));
    }
    // Double precision alone would have put some of these nodes on the
    // neighbouring pixel.
    EXPECT_GT(nearHalf, 0);
}

}  // namespace
