// Pixel rules of the drawing surface: lines, inclusive boxes, ellipses,
// clipping, palette, clear and resize; drawing sequences held against the
// other thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <ostream>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <QRegion>

#include "platform/surface.h"
#include "tests/support/address_space.h"

namespace {

using plat::Rgb;
using plat::Surface;

constexpr Rgb kInk = 0xFFFFFF;

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel that differs from the background.
PixelSet lit(const Surface& s) {
    PixelSet out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != s.background())
                out.insert({x, y});
    return out;
}

struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

Box bounds(const PixelSet& p) {
    Box b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto [x, y] : p) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
    }
    return b;
}

// A black surface drawing in white.
struct Canvas : Surface {
    Canvas(int w, int h) : Surface(w, h) { setColorRgb(kInk); }
};

// --- Lines -----------------------------------------------------------------

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineEnds : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, DrawsBothEndsOnePixelPerStepAndMovesToTheEnd) {
    const LineCase c = GetParam();
    Canvas s(60, 50);
    s.moveTo(c.x0, c.y0);
    s.lineTo(c.x1, c.y1);
    const PixelSet p = lit(s);

    EXPECT_TRUE(p.count({c.x0, c.y0})) << "start missing";
    EXPECT_TRUE(p.count({c.x1, c.y1})) << "end missing";
    EXPECT_EQ(s.currentX(), c.x1);
    EXPECT_EQ(s.currentY(), c.y1);

    // One pixel per step of the major axis, each step moving at most one
    // pixel on the minor axis: a connected line of the right length.
    const int dx = std::abs(c.x1 - c.x0), dy = std::abs(c.y1 - c.y0);
    EXPECT_EQ(p.size(), std::size_t(std::max(dx, dy) + 1));
    EXPECT_EQ(bounds(p), (Box{std::min(c.x0, c.x1), std::min(c.y0, c.y1), std::max(c.x0, c.x1),
                              std::max(c.y0, c.y1)}));
    for (auto [x, y] : p) {
        // Each pixel lies within half a pixel (on the minor axis) of the
        // ideal line.
        if (dx >= dy && dx > 0) {
            const double ideal = c.y0 + double(c.y1 - c.y0) * (x - c.x0) / (c.x1 - c.x0);
            EXPECT_LE(std::abs(y - ideal), 0.5) << x << "," << y;
        } else if (dy > 0) {
            const double ideal = c.x0 + double(c.x1 - c.x0) * (y - c.y0) / (c.y1 - c.y0);
            EXPECT_LE(std::abs(x - ideal), 0.5) << x << "," << y;
        }
    }

    // Drawn the other way round, the line covers the same pixels, so drawing
    // it back in the background colour erases it.
    Canvas back(60, 50);
    back.moveTo(c.x1, c.y1);
    back.lineTo(c.x0, c.y0);
    EXPECT_EQ(lit(back), p);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         ::testing::Values(LineCase{"horizontal", 5, 5, 20, 5},
                                           LineCase{"horizontalLeft", 20, 7, 3, 7},
                                           LineCase{"vertical", 9, 2, 9, 40},
                                           LineCase{"diagonal", 3, 4, 13, 14},
                                           LineCase{"antiDiagonal", 30, 2, 10, 22},
                                           LineCase{"shallow", 2, 3, 31, 9},
                                           LineCase{"steep", 40, 45, 37, 1},
                                           LineCase{"halfSlope", 0, 0, 2, 1},
                                           LineCase{"singlePoint", 17, 11, 17, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SurfaceLine, ClippedPartIsThePartOfTheWholeLine) {
    // The same line, once wholly inside a large surface and once running far
    // beyond a small one: the visible pixels agree.
    Canvas large(700, 400);
    large.moveTo(300 - 100, 100 - 30);
    large.lineTo(300 + 250, 100 + 71);
    Canvas small(50, 40);
    small.moveTo(-100, -30);
    small.lineTo(250, 71);
    ASSERT_FALSE(lit(small).empty());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(small.pixel(x, y), large.pixel(300 + x, 100 + y)) << x << "," << y;
}

TEST(SurfaceLine, FarCoordinatesAreSafe) {
    Canvas s(800, 600);
    s.moveTo(INT_MIN, INT_MIN);
    s.lineTo(INT_MAX, INT_MAX);  // slope 1: the diagonal through the origin
    s.moveTo(INT_MAX, 0);
    s.lineTo(INT_MIN, 5);  // falls 5 rows over 2^32: crosses the surface on row 2
    EXPECT_EQ(s.currentX(), INT_MIN);
    EXPECT_EQ(s.currentY(), 5);
    PixelSet expected;
    for (int k = 0; k < 600; ++k)
        expected.insert({k, k});
    for (int x = 0; x < 800; ++x)
        expected.insert({x, 2});
    EXPECT_EQ(lit(s), expected);
}

// The pixels of a line by its rule, computed here step by step: on step t of
// the major axis the minor axis has moved t * minor / major, rounded with
// halves up, from the end with the lower major coordinate.
PixelSet lineByRule(long long x0, long long y0, long long x1, long long y1, int width, int height) {
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    if (!xMajor) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const long long major = x1 - x0, minor = std::llabs(y1 - y0), step = y1 >= y0 ? 1 : -1;
    PixelSet out;
    for (long long a = std::max(x0, 0LL); a <= std::min<long long>(x1, (xMajor ? width : height) - 1); ++a) {
        const long long t = a - x0;
        const long long moved =
            major == 0 ? 0 : (long long)((__int128(2) * t * minor + major) / (__int128(2) * major));
        const long long b = y0 + step * moved;
        const long long x = xMajor ? a : b, y = xMajor ? b : a;
        if (x >= 0 && y >= 0 && x < width && y < height) out.insert({int(x), int(y)});
    }
    return out;
}

// Lines of every slope and direction, starting inside, beyond the edges and
// far away, against their rule pixel by pixel.
TEST(SurfaceLine, EveryPixelFollowsTheRoundedMinorStep) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> near(-90, 150), far(-2000000000, 2000000000);
    for (int k = 0; k < 400; ++k) {
        auto coordinate = [&] { return k % 8 == 7 ? far(random) : near(random); };
        const int x0 = coordinate(), y0 = near(random), x1 = coordinate(), y1 = near(random);
        Canvas s(64, 48);
        s.moveTo(x0, y0);
        s.lineTo(x1, y1);
        ASSERT_EQ(lit(s), lineByRule(x0, y0, x1, y1, 64, 48)) << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ")";
    }
}

// A polyline draws the pixels of its segments drawn one by one, rows and
// columns of an array alike, and ends at its last point.
TEST(SurfaceLine, PolylineIsItsSegmentsDrawnOneByOne) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-40, 110);
    for (const int stride : {1, 3}) {
        for (const int count : {1, 2, 7, 40}) {
            std::vector<int> xs(std::size_t(count * stride)), ys(xs.size());
            for (std::size_t k = 0; k < xs.size(); ++k) {
                xs[k] = coordinate(random);
                ys[k] = coordinate(random);
            }
            Canvas byPolyline(80, 70), bySegments(80, 70);
            byPolyline.polyline(xs.data(), ys.data(), count, stride);
            bySegments.moveTo(xs[0], ys[0]);
            for (int k = 1; k < count; ++k) bySegments.lineTo(xs[std::size_t(k * stride)], ys[std::size_t(k * stride)]);
            EXPECT_EQ(lit(byPolyline), lit(bySegments)) << count << " points, stride " << stride;
            EXPECT_EQ(byPolyline.currentX(), xs[std::size_t((count - 1) * stride)]);
            EXPECT_EQ(byPolyline.currentY(), ys[std::size_t((count - 1) * stride)]);
        }
    }
    // Walks of steps to neighbouring pixels, or none, now and then a longer
    // one, in and out of the picture across every edge.
    std::uniform_int_distribution<int> step(-1, 1), longStep(-9, 9), kind(0, 9);
    for (int walk = 0; walk < 20; ++walk) {
        std::vector<int> xs{coordinate(random) / 2 + 20}, ys{coordinate(random) / 2 + 15};
        for (int k = 1; k < 400; ++k) {
            const bool jump = kind(random) == 0;
            xs.push_back(std::clamp(xs.back() + (jump ? longStep(random) : step(random)), -5, 85));
            ys.push_back(std::clamp(ys.back() + (jump ? longStep(random) : step(random)), -5, 75));
        }
        Canvas byPolyline(80, 70), bySegments(80, 70);
        byPolyline.polyline(xs.data(), ys.data(), int(xs.size()));
        bySegments.moveTo(xs[0], ys[0]);
        for (std::size_t k = 1; k < xs.size(); ++k) bySegments.lineTo(xs[k], ys[k]);
        EXPECT_EQ(lit(byPolyline), lit(bySegments)) << "walk " << walk;
    }
}

// --- Rectangles and ellipses -------------------------------------------------

struct BoxCase {
    int x1, y1, x2, y2;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class InclusiveBoxes : public ::testing::TestWithParam<BoxCase> {
protected:
    Box expected() const {
        const BoxCase c = GetParam();
        return {std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                std::max(c.y1, c.y2)};
    }
    int w() const { return expected().right - expected().left + 1; }
    int h() const { return expected().bottom - expected().top + 1; }
    PixelSet draw(bool ellipse, bool filled) const {
        const BoxCase c = GetParam();
        Canvas s(70, 60);
        if (ellipse)
            s.ellipse(filled, c.x1, c.y1, c.x2, c.y2);
        else
            s.rectangle(filled, c.x1, c.y1, c.x2, c.y2);
        return lit(s);
    }
};

TEST_P(InclusiveBoxes, FilledRectangleCoversTheBoxExactly) {
    const PixelSet p = draw(false, true);
    EXPECT_EQ(bounds(p), expected());
    EXPECT_EQ(p.size(), std::size_t(w() * h()));
}

TEST_P(InclusiveBoxes, RectangleOutlineIsTheBoxBorder) {
    const PixelSet p = draw(false, false);
    const Box b = expected();
    EXPECT_EQ(bounds(p), b);
    for (auto [x, y] : p)
        EXPECT_TRUE(x == b.left || x == b.right || y == b.top || y == b.bottom) << x << "," << y;
    const std::size_t border = w() <= 2 || h() <= 2 ? std::size_t(w() * h())
                                                    : std::size_t(2 * w() + 2 * h() - 4);
    EXPECT_EQ(p.size(), border);
}

// Filled and outline ellipses touch all four sides of their box and nothing
// outside; they are mirror-symmetric; the outline lies on the filled shape's
// edge and each row of the filled one is one run.
TEST_P(InclusiveBoxes, EllipseFitsTheBoxSymmetrically) {
    const Box b = expected();
    for (bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "filled" : "outline");
        const PixelSet p = draw(true, filled);
        EXPECT_EQ(bounds(p), b);
        for (auto [x, y] : p) {
            EXPECT_TRUE(p.count({b.left + b.right - x, y})) << "left/right " << x << "," << y;
            EXPECT_TRUE(p.count({x, b.top + b.bottom - y})) << "up/down " << x << "," << y;
        }
    }
    const PixelSet filled = draw(true, true);
    const PixelSet outline = draw(true, false);
    EXPECT_TRUE(std::includes(filled.begin(), filled.end(), outline.begin(), outline.end()));
    for (int y = b.top; y <= b.bottom; ++y) {
        int runs = 0;
        for (int x = b.left; x <= b.right; ++x)
            runs += filled.count({x, y}) && !filled.count({x - 1, y});
        EXPECT_EQ(runs, 1) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InclusiveBoxes,
                         ::testing::Values(BoxCase{10, 10, 10, 10}, BoxCase{4, 5, 4, 12},
                                           BoxCase{3, 8, 20, 8}, BoxCase{10, 10, 11, 11},
                                           BoxCase{20, 20, 22, 22}, BoxCase{30, 30, 33, 33},
                                           BoxCase{5, 5, 9, 9}, BoxCase{1, 2, 2, 20},
                                           BoxCase{2, 40, 50, 42}, BoxCase{2, 50, 60, 51},
                                           BoxCase{4, 20, 44, 23}, BoxCase{10, 10, 30, 22},
                                           BoxCase{45, 50, 5, 12},  // reversed corners
                                           BoxCase{3, 3, 66, 56}));

TEST(SurfaceEllipse, SwappingWidthAndHeightTransposesTheShape) {
    for (auto [w, h] : {std::pair{7, 12}, {2, 9}, {16, 3}, {20, 21}, {4, 31}}) {
        for (bool filled : {true, false}) {
            Canvas a(40, 40), b(40, 40);
            a.ellipse(filled, 0, 0, w - 1, h - 1);
            b.ellipse(filled, 0, 0, h - 1, w - 1);
            PixelSet transposed;
            for (auto [x, y] : lit(a))
                transposed.insert({y, x});
            EXPECT_EQ(lit(b), transposed) << w << "x" << h << (filled ? " filled" : " outline");
        }
    }
}

TEST(SurfaceEllipse, MarkDotsAndSmallDiscs) {
    // A 3x3 mark dot around (10, 10) covers at least the centre cross.
    Canvas dot(30, 30);
    dot.ellipse(true, 9, 9, 11, 11);
    for (auto [x, y] : {std::pair{10, 10}, {9, 10}, {11, 10}, {10, 9}, {10, 11}})
        EXPECT_EQ(dot.pixel(x, y), kInk) << x << "," << y;

    // Radius 2: a disc with its corners cut and a full middle cross.
    Canvas disc(30, 30);
    disc.ellipse(true, 8, 8, 12, 12);
    for (auto [x, y] : {std::pair{8, 8}, {12, 8}, {8, 12}, {12, 12}})
        EXPECT_EQ(disc.pixel(x, y), 0u) << "corner " << x << "," << y;
    for (int i = 8; i <= 12; ++i) {
        EXPECT_EQ(disc.pixel(i, 10), kInk);
        EXPECT_EQ(disc.pixel(10, i), kInk);
    }
    // Its outline is a ring: the centre stays empty.
    Canvas ring(30, 30);
    ring.ellipse(false, 8, 8, 12, 12);
    EXPECT_EQ(ring.pixel(10, 10), 0u);
    EXPECT_EQ(ring.pixel(8, 10), kInk);
    EXPECT_EQ(ring.pixel(10, 8), kInk);
}

TEST(SurfaceEllipse, LargeEllipseHasTheAreaAndAThinConnectedOutline) {
    Canvas s(220, 120);
    s.ellipse(true, 0, 0, 199, 99);
    const double area = 3.14159265358979 * 100 * 50;
    EXPECT_NEAR(double(lit(s).size()), area, area * 0.01);

    Canvas o(220, 120);
    o.ellipse(false, 0, 0, 199, 99);
    const PixelSet ring = lit(o);
    EXPECT_EQ(o.pixel(100, 50), 0u);
    // A thin 8-connected outline has between perimeter/sqrt(2) pixels (all
    // diagonal steps) and perimeter pixels (all straight steps); a doubled or
    // 4-connected edge has more.
    const double perimeter = 3.14159265358979 * (3 * 150 - std::sqrt(350.0 * 250.0));
    EXPECT_LT(double(ring.size()), perimeter);
    EXPECT_GT(double(ring.size()), perimeter / std::sqrt(2.0));
    // 8-connected: a walk from one pixel reaches every other.
    PixelSet seen{*ring.begin()};
    std::vector<std::pair<int, int>> todo{*ring.begin()};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ring.count({x + dx, y + dy}) && seen.insert({x + dx, y + dy}).second)
                    todo.push_back({x + dx, y + dy});
    }
    EXPECT_EQ(seen.size(), ring.size());
}

TEST(SurfaceShapes, ClippingAndFarCoordinatesAreSafe) {
    Canvas s(80, 60);
    s.rectangle(true, -1000, -1000, 2000, 1500);
    EXPECT_EQ(lit(s).size(), std::size_t(80 * 60));

    Canvas o(80, 60);
    o.rectangle(false, -5, -5, 40, 30);  // left and top edges off the surface
    EXPECT_EQ(bounds(lit(o)), (Box{0, 0, 40, 30}));
    EXPECT_EQ(o.pixel(0, 0), 0u);
    EXPECT_EQ(o.pixel(40, 0), kInk);

    Canvas e(80, 60);
    e.ellipse(true, -40, -30, 39, 29);  // centred on the origin: a quarter shows
    EXPECT_EQ(e.pixel(0, 0), kInk);
    EXPECT_EQ(e.pixel(39, 0), kInk);
    EXPECT_EQ(e.pixel(38, 28), 0u);
    // Shapes whose every pixel lies far off the surface draw nothing.
    const QImage before = e.snapshot();
    e.ellipse(false, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    e.rectangle(false, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    e.setPixel(INT_MIN, INT_MAX);
    e.setPixel(80, 59);
    EXPECT_EQ(e.snapshot(), before);
    e.ellipse(true, -3000, -2000, 3000, 2000);
    EXPECT_EQ(lit(e).size(), std::size_t(80 * 60));
}

// --- Colours, clear, resize ---------------------------------------------------

TEST(SurfacePalette, IndexTakesTheEntryAtThatMoment) {
    Surface s(10, 10);
    EXPECT_EQ(s.paletteEntry(12), 0xFF0000u);
    EXPECT_EQ(s.paletteEntry(7), 0xC0C0C0u);
    EXPECT_EQ(s.paletteEntry(200), 0x000000u);

    s.setColorIndex(12);
    s.setPixel(1, 1);
    s.setPaletteEntry(12, 0x00FF00);
    EXPECT_EQ(s.color(), 0xFF0000u) << "changing an entry does not change the current colour";
    s.setColorIndex(12);
    s.setPixel(2, 1);
    EXPECT_EQ(s.pixel(1, 1), 0xFF0000u) << "drawn pixels keep their colour";
    EXPECT_EQ(s.pixel(2, 1), 0x00FF00u);

    s.setPaletteEntry(200, 0x123456);
    s.setColorIndex(200);
    EXPECT_EQ(s.color(), 0x123456u);

    // Out-of-range numbers change nothing.
    s.setColorIndex(256);
    s.setColorIndex(-1);
    s.setPaletteEntry(-1, 0xABCDEF);
    s.setPaletteEntry(256, 0xABCDEF);
    EXPECT_EQ(s.color(), 0x123456u);
    EXPECT_EQ(s.paletteEntry(0), 0x000000u);
    EXPECT_EQ(s.paletteEntry(255), 0x000000u);

    s.setStandardPalette();
    EXPECT_EQ(s.paletteEntry(12), 0xFF0000u);
    EXPECT_EQ(s.paletteEntry(200), 0x123456u) << "entries above 15 are left alone";
}

TEST(SurfaceArea, ClearAndResizeUseTheBackground) {
    Surface s(20, 10);
    s.setBackgroundRgb(0x909090);
    s.clear();
    s.setColorRgb(0x00FF00);
    s.setPixel(19, 9);
    s.setPixel(3, 2);

    s.resize(30, 12);
    EXPECT_EQ(s.width(), 30);
    EXPECT_EQ(s.height(), 12);
    EXPECT_EQ(s.pixel(19, 9), 0x00FF00u);
    EXPECT_EQ(s.pixel(3, 2), 0x00FF00u);
    EXPECT_EQ(s.pixel(0, 0), 0x909090u);
    EXPECT_EQ(s.pixel(25, 5), 0x909090u);
    EXPECT_EQ(s.pixel(5, 11), 0x909090u);

    s.resize(5, 4);
    EXPECT_EQ(s.snapshot().size(), QSize(5, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(s.pixel(x, y), x == 3 && y == 2 ? 0x00FF00u : 0x909090u) << x << "," << y;
    s.resize(20, 10);
    EXPECT_EQ(s.pixel(19, 9), 0x909090u) << "the part cut off is gone";

    s.setBackgroundRgb(0x102030);
    s.clear();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(s.pixel(x, y), 0x102030u);
}

// Sizes past the limits are refused and leave the picture as it was.
TEST(SurfaceArea, ResizePastTheLimitsIsRefused) {
    const int side = Surface::kMaxSide;
    const struct {
        int width, height;
        bool accepted;
    } cases[] = {
        {side + 1, 10, false},
        {10, side + 1, false},
        {side, int(Surface::kMaxPixels / side) + 1, false},  // each side allowed, the area not
        {-1, 10, false},
        {10, INT_MIN, false},
        {INT_MAX, INT_MAX, false},
        {side, 3, true},
        {3, side, true},
        {40, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Surface s(12, 8);
        s.setColorRgb(0x00FF00);
        s.setPixel(11, 7);
        const unsigned long g = s.generation();
        EXPECT_EQ(s.resize(c.width, c.height), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(s.width(), c.width);
            EXPECT_EQ(s.height(), c.height);
            continue;
        }
        EXPECT_EQ(s.width(), 12);
        EXPECT_EQ(s.height(), 8);
        EXPECT_EQ(s.pixel(11, 7), 0x00FF00u);
        EXPECT_EQ(s.generation(), g);
    }
}

// Memory for a size within the limits can still run out: the surface then
// keeps its picture and says so. Run in a child process whose address space
// is capped a little above what it uses.
// Ends with 0 when the surface refused the size and kept its picture.
[[noreturn]] void resizeBeyondReach() {
    Surface s(30, 20);
    s.setColorRgb(0x00FF00);
    s.setPixel(29, 19);
    if (!test_support::capAddressSpace(64 << 20))
        std::_Exit(10);
    // 8000 x 8000 pixels, 256 MB: within the limits, not within reach.
    const bool resized = s.resize(8000, 8000);
    const bool kept = s.width() == 30 && s.height() == 20 && s.pixel(29, 19) == 0x00FF00u;
    std::_Exit(resized ? 12 : kept ? 0 : 13);
}

TEST(SurfaceAreaDeathTest, FailedAllocationKeepsThePicture) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(resizeBeyondReach(), ::testing::ExitedWithCode(0), "");
}

TEST(SurfaceArea, GenerationCountsPictureChangesAndSnapshotIsACopy) {
    Surface s(10, 10);
    s.setColorRgb(0xFF00FF);
    const unsigned long g0 = s.generation();
    s.setColorIndex(3);
    s.moveTo(4, 4);
    s.setPaletteEntry(20, 1);
    EXPECT_EQ(s.generation(), g0) << "state changes leave the picture alone";

    const QImage before = s.snapshot();
    unsigned long g = g0;
    auto changed = [&] {
        const bool c = s.generation() > g;
        g = s.generation();
        return c;
    };
    s.setPixel(1, 1);
    EXPECT_TRUE(changed());
    s.lineTo(8, 8);
    EXPECT_TRUE(changed());
    s.rectangle(false, 1, 1, 3, 3);
    EXPECT_TRUE(changed());
    s.ellipse(true, 2, 2, 6, 6);
    EXPECT_TRUE(changed());
    s.clear();
    EXPECT_TRUE(changed());
    s.resize(12, 12);
    EXPECT_TRUE(changed());

    EXPECT_EQ(before.pixel(1, 1) & 0xFFFFFFu, 0u) << "a snapshot does not follow later drawing";
}

// A viewer's copy is brought up to date with only what differs from it: a
// picture cleared and drawn again gives back just the bands where it moved,
// each as wide as the changes in it.
TEST(SurfaceArea, UpdateCopyGivesOnlyThePixelsThatDiffer) {
    constexpr int band = Surface::kChangeBand;
    Surface s(300, 5 * band);
    auto picture = [&](int shift) {
        s.clear();
        s.setColorRgb(0x00FF00);
        s.moveTo(10, 3);
        s.lineTo(250, 3);
        s.rectangle(false, 40, band + 2, 90, 2 * band + 5);
        s.setPixel(200 + shift, 3 * band + 7);
        s.setPixel(20, 4 * band + 1 + shift);
    };
    auto sameAsSurface = [&](const QImage& shown) {
        return shown.convertToFormat(QImage::Format_RGB32) == s.snapshot().convertToFormat(QImage::Format_RGB32);
    };

    QImage shown;
    picture(0);
    EXPECT_EQ(s.updateCopy(shown), QRegion(0, 0, 300, 5 * band)) << "a first copy is the whole picture";
    EXPECT_TRUE(sameAsSurface(shown));
    EXPECT_TRUE(s.updateCopy(shown).isEmpty()) << "nothing changed";

    picture(0);  // cleared and drawn again the same
    EXPECT_TRUE(s.updateCopy(shown).isEmpty());

    picture(3);  // two pixels moved: one 3 columns right, one 3 rows down
    const QRegion moved = s.updateCopy(shown);
    QRegion expected(200, 3 * band, 4, band);
    expected += QRegion(20, 4 * band, 1, band);
    EXPECT_EQ(moved, expected);
    EXPECT_TRUE(sameAsSurface(shown));

    s.resize(310, 5 * band);
    EXPECT_EQ(s.updateCopy(shown), QRegion(0, 0, 310, 5 * band)) << "another size: the whole picture";
    EXPECT_TRUE(sameAsSurface(shown));
}

// Another thread's colour set in the middle of a held sequence waits for
// the sequence to end: the sequence's line keeps its own colour, and the
// other thread's pixel gets the other thread's colour afterwards.
TEST(SurfaceSequence, AnotherThreadsColourWaitsForTheHeldSequence) {
    Surface s(64, 16);
    s.setBackgroundRgb(0xFFFFFF);
    s.clear();
    std::atomic<bool> otherDone{false};
    std::thread other;
    {
        const Surface::Hold sequence = s.hold();
        s.setColorRgb(0xFF0000);
        s.moveTo(0, 2);
        other = std::thread([&] {
            s.setColorRgb(0x0000FF);
            s.setPixel(5, 10);
            otherDone = true;
        });
        // On once the other thread waits for the surface, or has drawn.
        while (!otherDone && s.waitingThreads() == 0)
            std::this_thread::yield();
        s.lineTo(40, 2);
        EXPECT_EQ(s.pixel(5, 10), 0xFFFFFFu);  // not drawn yet
    }
    other.join();
    for (int x = 0; x <= 40; ++x)
        ASSERT_EQ(s.pixel(x, 2), 0xFF0000u) << x;
    EXPECT_EQ(s.pixel(5, 10), 0x0000FFu);
    EXPECT_EQ(s.waitingThreads(), 0);
}

}  // namespace
