/*
 * Tests the conversion of window pixels to chart values. prepareConversion derives, from marks 1
 * to 4, the X axis tilt theta, the angle alpha between the axes and the scale factors, and
 * PIXEL_TO_CHART applies them to one pixel or one table entry, while convertAllPoints fills every
 * point entry. Results are checked on hand-worked charts, against the fixture's intersection
 * reference, on the marks themselves and in the float rounding order of the rotation.
 */
#include "digitizer/core/pixel_to_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart_fixture.h"

namespace {

using quelvo::Calibration;
using quelvo::MarkTable;
using testchart::Geometry;

// Fills entries from 1 in the order given, and the count is the number of pairs.
MarkTable marks(std::initializer_list<std::pair<int, int>> xy) {
    MarkTable m;
    int k = 0;
    for (auto [x, y] : xy) {
        ++k;
        m.x[k] = x;
        m.y[k] = y;
    }
    m.count = k;
    return m;
}

Calibration linear(float xMin, float xMax, float yMin, float yMax) {
    return Calibration{xMin, xMax, yMin, yMax, false, false};
}

// The X axis runs 800 pixels for 10 units, so kx is 0.0125, and the Y axis runs 700 pixels upwards
// for 7, so ky is 0.01. Pixel (500, 450) is 400 right of and 350 above the origin, which gives 5
// and 3.5, compared exactly.
TEST(PixelToChart, UntiltedPerpendicularAxes) {
    const MarkTable m = marks({{100, 800}, {900, 800}, {100, 800}, {100, 100}});
    const auto cv = quelvo::prepareConversion(m, linear(0, 10, 0, 7));
    EXPECT_EQ(cv.geometry.theta, 0.0f);
    EXPECT_EQ(cv.geometry.alpha, 90.0f);
    EXPECT_EQ(cv.kx, 0.0125f);
    EXPECT_EQ(cv.ky, 0.01f);
    const auto v = quelvo::PIXEL_TO_CHART(cv, 500, 450);
    EXPECT_EQ(v.x, 5.0f);
    EXPECT_EQ(v.y, 3.5f);
}

// Three decades span 600 pixels, and pixel 400 is 300 along, half way, so X is 10^1.5, about
// 31.62, to a relative 1e-6. Y is 500 of 700 pixels over 0 to 7, so 5.
TEST(PixelToChart, LogarithmicXAxis) {
    const MarkTable m = marks({{100, 800}, {700, 800}, {100, 800}, {100, 100}});
    const Calibration c{1, 1000, 0, 7, true, false};
    const auto v = quelvo::PIXEL_TO_CHART(quelvo::prepareConversion(m, c), 400, 300);
    EXPECT_NEAR(v.x, std::pow(10.0, 1.5), 31.62 * 1e-6);
    EXPECT_FLOAT_EQ(v.y, 5.0f);
}

// Origin (150, 820), X tilted 6 degrees and Y at 70 degrees from X; the X marks lie 40 and 940
// pixels along X, the Y marks 120 and 720 along Y.
TEST(PixelToChart, AxisMarksGiveTheirOwnValues) {
    // Tilted, oblique, both axes logarithmic, Ymin mark away from the X axis.
    const MarkTable m = testchart::axisMarks({150, 820, 6, 70, 40, 900, 120, 600});
    const Calibration c{0.5f, 2000.0f, 3.0f, 30.0f, true, true};
    const auto cv = quelvo::prepareConversion(m, c);
    const auto atXmin = quelvo::PIXEL_TO_CHART(cv, m.x[1], m.y[1]);
    EXPECT_EQ(atXmin.x, c.xMin);  // u is exactly 0 on the origin mark
    const auto atYmin = quelvo::PIXEL_TO_CHART(cv, m.x[3], m.y[3]);
    EXPECT_EQ(atYmin.y, c.yMin);
    // The far marks need only agree to float precision.
    EXPECT_FLOAT_EQ(quelvo::PIXEL_TO_CHART(cv, m.x[2], m.y[2]).x, c.xMax);
    EXPECT_FLOAT_EQ(quelvo::PIXEL_TO_CHART(cv, m.x[4], m.y[4]).y, c.yMax);
}

TEST(PixelToChart, SlantUnder45DegreesIsATilt) {
    // A quotient taken as integers would make this slant 0.
    const MarkTable m = marks({{100, 800}, {900, 760}, {96, 795}, {131, 96}});
    const auto g = quelvo::axisGeometry(m);
    // Mark 2 lies 800 right of and 40 above mark 1, so theta is atan2(40, 800), about 2.86
    // degrees, compared in radians; tiltDegrees gives the same in degrees.
    EXPECT_NEAR(g.theta, std::atan2(40.0, 800.0), 1e-7);
    EXPECT_NEAR(quelvo::tiltDegrees(g.theta), std::atan2(40.0, 800.0) * 180 / testchart::kPi, 1e-5);
    // The axes are perpendicular: (800, 40) and (35, 699) are nearly so.
    EXPECT_NEAR(g.alpha, std::acos((800.0 * 35 + 40.0 * 699) / std::hypot(800, 40) /
                                   std::hypot(35, 699)) * 180 / testchart::kPi,
                1e-4);
}

TEST(PixelToChart, ExactlyPerpendicularTiltedAxesGiveNinetyDegrees) {
    // (800, 70) and (-70, 800) are perpendicular: the dot product is 0.
    const MarkTable m = marks({{100, 800}, {900, 730}, {170, 800}, {100, 0}});
    EXPECT_EQ(quelvo::axisGeometry(m).alpha, 90.0f);
}

TEST(PixelToChart, ObliqueChartReadsXAlongLinesParallelToTheYAxis) {
    // The Y axis leans to the right: direction (4, 7), about 60 degrees.
    const MarkTable m = marks({{100, 800}, {700, 800}, {100, 800}, {500, 100}});
    const Calibration c = linear(-2, 4, 0, 1);
    const auto cv = quelvo::prepareConversion(m, c);
    // The Y axis vector is (400, 700) upwards, so alpha is atan2(7, 4).
    EXPECT_NEAR(cv.geometry.alpha, std::atan2(7.0, 4.0) * 180 / testchart::kPi, 1e-4);
    // Pixels (700 + 4j, 800 - 7j) leave the Xmax mark along the Y direction by j hundredths of the
    // Y axis, so X stays 4 and Y is j/100. The X tolerance is 1e-6 of the span 6.
    for (int j = 1; j <= 100; j += 9) {
        const auto v = quelvo::PIXEL_TO_CHART(cv, 700 + 4 * j, 800 - 7 * j);
        EXPECT_NEAR(v.x, 4.0, 6.0 * 1e-6) << "height " << 7 * j;
        EXPECT_NEAR(v.y, j / 100.0, 1e-6) << "height " << 7 * j;
    }
}

struct ChartCase {
    const char* name;
    Geometry geometry;
    Calibration calibration;
};

// Every chart here is tilted, and most are oblique and logarithmic at once.
const ChartCase kCharts[] = {
    {"tilted perpendicular linear", {120, 860, 7, 90, 30, 950, 0, 700}, {0, 10, -3, 4, false, false}},
    {"tilted oblique log x", {200, 850, -12, 60, 0, 800, 50, 650}, {1, 1000, 0, 70, true, false}},
    {"tilted obtuse log both", {300, 700, 20, 120, 40, 700, 20, 500}, {0.01f, 100, 2, 2e5f, true, true}},
    {"negative range log y", {100, 880, 3, 75, 100, 900, 200, 500}, {-50, -10, 0.01f, 100, false, true}},
    {"steep tilt oblique", {400, 870, 40, 100, 0, 600, 0, 560}, {1e-3f, 5e-3f, -1e6f, 1e6f, false, false}},
    {"slight slant log both", {90, 800, -1.5, 88, 10, 1000, 30, 690}, {10, 1e4f, 1e-6f, 1e-2f, true, true}},
};

TEST(PixelToChart, AgreesWithTheIntersectionOfParallelLines) {
    for (const auto& chart : kCharts) {
        MarkTable m = testchart::axisMarks(chart.geometry);
        const Calibration& c = chart.calibration;
        // Fill the table with points over the whole work area, as clicks.
        for (int x = 5; x <= 1175; x += 65)
            for (int y = 70; y <= 885; y += 55) {
                ++m.count;
                m.x[m.count] = x;
                m.y[m.count] = y;
            }
        // 19 columns by 15 rows add 285 points to the 4 marks.
        ASSERT_LE(m.count, quelvo::kMarkCapacity);
        quelvo::convertAllPoints(m, c);
        // On a log axis the span is 0, so the error is relative to the expected value alone.
        const double xSpan = c.xLog ? 0.0 : c.xMax - c.xMin;
        const double ySpan = c.yLog ? 0.0 : c.yMax - c.yMin;
        for (int k = quelvo::kFirstPointMark; k <= m.count; ++k) {
            // The reference uses the same rounded marks as the conversion, so pixel rounding of
            // the marks does not count as error.
            const auto expected = testchart::reference(m, c, m.x[k], m.y[k]);
            EXPECT_LT(testchart::relativeError(m.pointX[k], expected.x, xSpan), 1e-5)
                << chart.name << " point (" << m.x[k] << ", " << m.y[k] << ") x " << m.pointX[k]
                << " expected " << expected.x;
            EXPECT_LT(testchart::relativeError(m.pointY[k], expected.y, ySpan), 1e-5)
                << chart.name << " point (" << m.x[k] << ", " << m.y[k] << ") y " << m.pointY[k]
                << " expected " << expected.y;
        }
    }
}

// Converting entries one at a time through the index form must give the same bits as
// convertAllPoints on a copy. The chart is obtuse with both axes logarithmic, and two pixels lie
// near corners of the work area.
TEST(PixelToChart, OneMarkGivesTheSameAsAllPoints) {
    MarkTable m = testchart::axisMarks(kCharts[2].geometry);
    const int points[][2] = {{640, 300}, {20, 880}, {1179, 67}};
    for (const auto& p : points) {
        ++m.count;
        m.x[m.count] = p[0];
        m.y[m.count] = p[1];
    }
    MarkTable all = m;
    quelvo::convertAllPoints(all, kCharts[2].calibration);
    for (int k = 5; k <= m.count; ++k) {
        quelvo::PIXEL_TO_CHART(m, kCharts[2].calibration, k);
        EXPECT_EQ(m.pointX[k], all.pointX[k]);
        EXPECT_EQ(m.pointY[k], all.pointY[k]);
        // Both axes are logarithmic with positive limits, so a 0 would mean the entry was never
        // written.
        EXPECT_NE(m.pointX[k], 0.0f);
    }
}

TEST(PixelToChart, SlantedChartGivesTheSameValues) {
    // The slanted copy's marks and points are rounded to whole pixels, so
    // the values agree to about a pixel's worth.
    const Geometry straight{150, 850, 0, 90, 0, 900, 0, 700};
    const Geometry slanted{150, 850, 4, 90, 0, 900, 0, 700};
    const Calibration c{1, 100, 0, 50, true, false};
    const auto a = quelvo::prepareConversion(testchart::axisMarks(straight), c);
    const auto b = quelvo::prepareConversion(testchart::axisMarks(slanted), c);
    EXPECT_NEAR(quelvo::tiltDegrees(b.geometry.theta), 4.0, 0.05);
    // Each chart point is laid out as (along, up) on the straight chart and rotated 4 degrees
    // counter-clockwise for the slanted one. Window y grows downwards, so the rotated offset is
    // subtracted from 850.
    const double t = 4 * testchart::kPi / 180;
    for (int i = 0; i <= 10; ++i) {
        const double along = 90.0 * i, up = 70.0 * i;  // chart (10^(2i/10), 5i)
        const auto va = quelvo::PIXEL_TO_CHART(a, 150 + static_cast<int>(along), 850 - static_cast<int>(up));
        const double sx = 150 + along * std::cos(t) - up * std::sin(t);
        const double sy = 850 - along * std::sin(t) - up * std::cos(t);
        const auto vb = quelvo::PIXEL_TO_CHART(b, static_cast<int>(std::lround(sx)),
                                               static_cast<int>(std::lround(sy)));
        // 1.5 pixels of 900 along two decades, 1.5 pixels of 700 along 50.
        EXPECT_NEAR(std::log10(vb.x), std::log10(va.x), 2.0 * 1.5 / 900) << i;
        EXPECT_NEAR(vb.y, va.y, 50.0 * 1.5 / 700) << i;
    }
}

TEST(PixelToChart, FirstProductIsRoundedBeforeTheSecondIsAdded) {
    // Perpendicular axes make u = r1 and v = r2, so the rounding of the
    // rotation shows directly.
    MarkTable m = marks({{0, 0}, {1000, -123}, {0, 0}, {-123, -1000}});
    // In chart orientation the axes are (1000, 123) and (-123, 1000), whose dot product is 0.
    const auto cv = quelvo::prepareConversion(m, linear(0, 1, 0, 1));
    ASSERT_EQ(cv.geometry.alpha, 90.0f);
    ASSERT_EQ(cv.tanShear, 0.0);
    ASSERT_EQ(cv.cosShear, 1.0);
    // The rotation is rebuilt here: the cosine product is rounded to float before the sine product
    // is added in double, and the sum is rounded again.
    const double ct = std::cos(static_cast<double>(cv.geometry.theta));
    const double st = std::sin(static_cast<double>(cv.geometry.theta));
    int differing = 0;
    for (int dx = -700; dx <= 700; dx += 7)
        for (int dy = -500; dy <= 500; dy += 11) {
            const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
            const float r1 = static_cast<float>(static_cast<double>(static_cast<float>(ct * fx)) + st * fy);
            const float r2 = static_cast<float>(static_cast<double>(static_cast<float>(ct * fy)) - st * fx);
            const float r1Unrounded = static_cast<float>(ct * fx + st * fy);
            // Counts inputs where rounding the whole sum once gives a different float.
            if (r1 != r1Unrounded)
                ++differing;
            // dy is passed negated because window y grows downwards while r1 and r2 take it
            // upwards.
            const auto o = quelvo::obliqueCoordinates(cv, 0, 0, dx, -dy);
            ASSERT_EQ(o.u, r1) << dx << ", " << dy;
            ASSERT_EQ(o.v, r2) << dx << ", " << dy;
        }
    // The inputs must be able to tell the two roundings apart.
    EXPECT_GT(differing, 10);
}

// One radian must give 180 over that float constant widened to double, then rounded to float,
// rather than the same quotient with pi.
TEST(PixelToChart, TiltInDegreesUsesTheBoxConstantForPi) {
    const float boxPi = 3.1415930f;
    EXPECT_EQ(quelvo::tiltDegrees(1.0f), static_cast<float>(180.0 / static_cast<double>(boxPi)));
    // That constant lies above pi, which shows in the result.
    EXPECT_NE(quelvo::tiltDegrees(1.0f), static_cast<float>(180.0 / testchart::kPi));
    EXPECT_EQ(quelvo::tiltDegrees(0.0f), 0.0f);
}

// emptyEntries sets every entry up to kMarkCapacity to pixel -1 and value 0 but keeps the count;
// clear also sets the count, and so pointCount, to 0.
TEST(MarkTable, EmptiedEntriesHoldMinusOneAndZero) {
    MarkTable m;
    for (int k = 1; k <= quelvo::kMarkCapacity; ++k) {
        m.x[k] = k;
        m.y[k] = 2 * k;
        m.pointX[k] = 1.5f;
        m.pointY[k] = 2.5f;
    }
    m.count = 17;
    m.emptyEntries();
    EXPECT_EQ(m.count, 17);
    for (int k = 1; k <= quelvo::kMarkCapacity; ++k) {
        ASSERT_EQ(m.x[k], -1);
        ASSERT_EQ(m.y[k], -1);
        ASSERT_EQ(m.pointX[k], 0.0f);
        ASSERT_EQ(m.pointY[k], 0.0f);
    }
    m.x[3] = 7;
    m.clear();
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(m.x[3], -1);
    EXPECT_EQ(m.pointCount(), 0);
}

}  // namespace
