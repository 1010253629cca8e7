/*
 * Tests the checks run on a digitizing calibration: reading an axis value from a fixed-width text
 * field, showing it again in an exponent form that reads back unchanged, checking each axis's
 * limits and then the whole calibration, and refusing axis shapes that are nearly parallel or
 * turned clockwise. The shape check is cross-checked against the pixel-to-chart conversion built
 * by prepareConversion, compared with the testchart reference, so accepted shapes must convert
 * accurately and clockwise ones visibly fail. Message texts are checked for both language codes.
 */
#include "digitizer/core/axis_checks.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "chart_fixture.h"
#include "digitizer/core/pixel_to_chart.h"

namespace {

using quelvo::Axis;
using quelvo::AxisMessage;
using quelvo::Calibration;

// An empty value means the text must be refused.
struct ReadCase {
    std::string text;
    std::optional<float> value;
};

// A comma or a point may separate decimals, and D or d works as an exponent letter. Hex, NaN,
// infinities and values beyond FLT_MAX are refused. An exponent that would round a nonzero
// mantissa to zero is refused ("1e-50"), while a zero mantissa is accepted ("0e-99").
TEST(AxisValue, ReadsFiniteDecimalNumbersOnly) {
    const ReadCase cases[] = {
        {"2,5", 2.5f},
        {"2.5", 2.5f},
        {"  10  ", 10.0f},
        {"\t-3", -3.0f},
        {"+4", 4.0f},
        {"-,5", -0.5f},
        {"5.", 5.0f},
        {"0", 0.0f},
        {"1.5E+01", 15.0f},
        {"1,5e-1", 0.15f},
        {"1d2", 100.0f},
        {"2D-3", 0.002f},
        {"3.4028235e38", FLT_MAX},
        {"-3.4028235E38", -FLT_MAX},
        {"0e-99", 0.0f},
        {"", std::nullopt},
        {"      ", std::nullopt},
        {"abc", std::nullopt},
        {"1a", std::nullopt},
        {"1.5 2", std::nullopt},   // one value only
        {"1,5,2", std::nullopt},   // two commas make two points
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"/", std::nullopt},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"Inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"0x10", std::nullopt},
        {"0x1p3", std::nullopt},
        {"3.5e38", std::nullopt},   // beyond single precision
        {"-1e39", std::nullopt},
        {"1e-50", std::nullopt},    // would become zero
    };
    // The text is quoted in the failure message so leading and trailing blanks stay visible.
    for (const auto& c : cases)
        EXPECT_EQ(quelvo::readAxisValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(AxisValue, OnlyTheFieldWidthIsRead) {
    // The default field is 40 characters: 39 blanks plus "7" fill it exactly, so a 41st character
    // is never read.
    const std::string pad39(39, ' ');
    EXPECT_EQ(quelvo::readAxisValue(pad39 + "7"), 7.0f);
    EXPECT_EQ(quelvo::readAxisValue(pad39 + " 7"), std::nullopt);  // the 7 is cut off
    EXPECT_EQ(quelvo::readAxisValue(pad39 + "78"), 7.0f);          // the 8 is cut off
    // The same counting shows kCheckFieldWidth is 30: 29 blanks plus "6" is read, and one more
    // blank pushes the 6 out.
    const std::string pad29(29, ' ');
    EXPECT_EQ(quelvo::readAxisValue(pad29 + "6", quelvo::kCheckFieldWidth), 6.0f);
    EXPECT_EQ(quelvo::readAxisValue(pad29 + " 6", quelvo::kCheckFieldWidth), std::nullopt);
}

TEST(AxisValue, IsShownAgainInE126WithoutBlanks) {
    // The mantissa lies in [0.1, 1) with six digits, and the text is 12 characters. A negative
    // value drops the leading zero to stay within 12, as "-.150000E+01" shows.
    EXPECT_EQ(quelvo::axisValueText(10.0f), "0.100000E+02");
    EXPECT_EQ(quelvo::axisValueText(100.0f), "0.100000E+03");
    EXPECT_EQ(quelvo::axisValueText(-1.5f), "-.150000E+01");
    EXPECT_EQ(quelvo::axisValueText(0.0f), "0.000000E+00");
    // What is shown reads back as the value it shows.
    for (const float v : {2.5f, -7.25e-12f, 3.0e30f})
        EXPECT_EQ(quelvo::readAxisValue(quelvo::axisValueText(v)), v);
}

// An empty limit stands for a field that could not be read.
struct LimitsCase {
    Axis axis;
    std::optional<float> minimum, maximum;
    bool logarithmic;
    std::optional<AxisMessage> result;
};

TEST(AxisLimits, AreCheckedInTheCapturesOrder) {
    const auto none = std::optional<float>();
    // Order of checks: a missing limit first, then maximum above minimum, then a positive minimum
    // for a logarithmic axis. So (3, -3, log) reports the order fault, a minimum of 0 is refused
    // on a log axis, and -1 is accepted on a linear one.
    const LimitsCase cases[] = {
        {Axis::X, 0, 10, false, std::nullopt},
        {Axis::Y, -5, -1, false, std::nullopt},
        {Axis::X, 1, 1000, true, std::nullopt},
        {Axis::X, none, 10, false, AxisMessage::WrongInformation},
        {Axis::Y, 1, none, true, AxisMessage::WrongInformation},
        {Axis::X, 10, 10, false, AxisMessage::XmaxNotGreater},
        {Axis::X, 5, 1, false, AxisMessage::XmaxNotGreater},
        {Axis::Y, 10, 10, false, AxisMessage::YmaxNotGreater},
        {Axis::Y, 3, -3, true, AxisMessage::YmaxNotGreater},  // order before log
        {Axis::Y, 0, 10, true, AxisMessage::LogIncompatible},
        {Axis::X, -1, 10, true, AxisMessage::LogIncompatible},
        {Axis::X, -1, 10, false, std::nullopt},
    };
    // A missing limit prints as NaN.
    for (const auto& c : cases)
        EXPECT_EQ(quelvo::checkAxisLimits(c.axis, c.minimum, c.maximum, c.logarithmic), c.result)
            << (c.axis == Axis::X ? "X " : "Y ") << c.minimum.value_or(NAN) << ' '
            << c.maximum.value_or(NAN) << (c.logarithmic ? " log" : "");
}

// Judging by the cases, the Calibration fields run Xmin, Xmax, Ymin, Ymax, X logarithmic, Y
// logarithmic.
struct CalibrationCase {
    bool allRead;
    Calibration calibration;
    std::optional<AxisMessage> result;
};

// allRead false wins over any bad value. After that X is checked fully (order, then log) before Y,
// so {0, 10, 7, 0, true, true} reports the X log fault ahead of the reversed Y limits.
TEST(AxisLimits, WholeCalibrationIsCheckedInTheExportsOrder) {
    const CalibrationCase cases[] = {
        {true, {0, 10, 0, 7, false, false}, std::nullopt},
        {true, {1, 10, 1, 7, true, true}, std::nullopt},
        {false, {0, 10, 0, 7, false, false}, AxisMessage::WrongInformation},
        {false, {5, 1, 0, 7, false, false}, AxisMessage::WrongInformation},
        {true, {5, 1, 7, 0, true, true}, AxisMessage::XmaxNotGreater},
        {true, {0, 10, 7, 0, true, true}, AxisMessage::LogIncompatibleX},
        {true, {0, 10, 7, 0, false, true}, AxisMessage::YmaxNotGreater},
        {true, {0, 10, 0, 7, false, true}, AxisMessage::LogIncompatibleY},
        {true, {0, 10, -1, 7, true, false}, AxisMessage::LogIncompatibleX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quelvo::checkCalibration(c.allRead, c.calibration), c.result);
}

// Fills slots 1 to 4 as Xmin, Xmax, Ymin, Ymax and sets count to 4.
quelvo::MarkTable axes(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    quelvo::MarkTable m;
    m.x[1] = x1, m.y[1] = y1, m.x[2] = x2, m.y[2] = y2;
    m.x[3] = x3, m.y[3] = y3, m.x[4] = x4, m.y[4] = y4;
    m.count = 4;
    return m;
}

struct ShapeCase {
    const char* name;
    quelvo::MarkTable marks;
    std::optional<AxisMessage> result;
};

// Y 56 pixels off an 800-pixel X run is atan(56/800) = 4.0 degrees and is refused, while 84 pixels
// gives 6.0 degrees and passes. Ymax on Ymin, an axis of zero length, counts as parallel.
TEST(AxesShape, RefusesParallelAndClockwiseAxes) {
    const ShapeCase cases[] = {
        {"perpendicular", axes(100, 800, 900, 800, 100, 800, 100, 100), std::nullopt},
        {"Y leaning right", axes(100, 800, 700, 800, 100, 800, 500, 100), std::nullopt},
        {"Y leaning left", axes(300, 800, 900, 800, 300, 800, 100, 100), std::nullopt},
        {"both along the X axis", axes(100, 800, 900, 800, 300, 800, 200, 800), AxisMessage::AxesParallel},
        {"Y within 4 degrees of X", axes(100, 800, 900, 800, 100, 800, 900, 744), AxisMessage::AxesParallel},
        {"Y at 6 degrees from X", axes(100, 800, 900, 800, 100, 800, 900, 716), std::nullopt},
        {"Y within 4 degrees of -X", axes(100, 800, 900, 800, 900, 800, 100, 744), AxisMessage::AxesParallel},
        {"tilted X, Y parallel", axes(100, 800, 900, 400, 200, 800, 400, 700), AxisMessage::AxesParallel},
        {"X rising steeply, Y leaning right", axes(100, 800, 500, 107, 100, 800, 1040, 458),
         AxisMessage::YAxisClockwise},
        {"Ymax mark on Ymin", axes(100, 800, 900, 800, 100, 800, 100, 800), AxisMessage::AxesParallel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quelvo::checkAxesShape(c.marks), c.result) << c.name;
}

// The X axis runs 386 pixels right and 460 up, atan(460/386) = 50 degrees.
TEST(AxesShape, AcceptedShapesConvertCorrectlyAndClockwiseOnesWouldNot) {
    // The X axis rises at 50 degrees; the Ymax mark goes round the Ymin mark
    // through every direction above it.
    const Calibration c{0, 10, 0, 10, false, false};
    int accepted = 0, clockwise = 0;
    for (int degrees = 1; degrees <= 179; ++degrees) {
        const double a = degrees * testchart::kPi / 180;
        // Ymax sits 600 pixels from Ymin at the given angle, counted up from screen right.
        const auto m = axes(200, 850, 200 + 386, 850 - 460, 150, 800,
                            150 + static_cast<int>(std::lround(600 * std::cos(a))),
                            800 - static_cast<int>(std::lround(600 * std::sin(a))));
        const auto refusal = quelvo::checkAxesShape(m);
        const auto cv = quelvo::prepareConversion(m, c);
        double worst = 0;
        // A 6 by 6 grid of pixels is converted, and the worst relative error over the grid is
        // kept.
        for (int x = 100; x <= 1100; x += 200)
            for (int y = 100; y <= 850; y += 150) {
                const auto got = quelvo::PIXEL_TO_CHART(cv, x, y);
                const auto want = testchart::reference(m, c, x, y);
                const double e = std::fmax(testchart::relativeError(got.x, want.x, 10),
                                           testchart::relativeError(got.y, want.y, 10));
                // A non-finite error makes the whole angle count as infinitely wrong.
                worst = std::isfinite(e) ? std::fmax(worst, e) : INFINITY;
            }
        // Shapes refused as parallel are checked for neither accuracy nor failure.
        if (!refusal) {
            ++accepted;
            EXPECT_LT(worst, 1e-5) << degrees << " degrees";
        } else if (*refusal == AxisMessage::YAxisClockwise) {
            ++clockwise;
            // Clockwise shapes must visibly miss the reference, which shows the refusal guards a
            // real conversion fault.
            EXPECT_GT(worst, 1e-2) << degrees << " degrees";
        }
    }
    // These floors make sure the sweep actually reaches both accepted and clockwise shapes rather
    // than passing with empty branches.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(clockwise, 30);
}

TEST(AxisMessages, EveryMessageHasBothLanguages) {
    const AxisMessage all[] = {
        AxisMessage::WrongInformation, AxisMessage::XmaxNotGreater,   AxisMessage::YmaxNotGreater,
        AxisMessage::LogIncompatible,  AxisMessage::LogIncompatibleX, AxisMessage::LogIncompatibleY,
        AxisMessage::AxesParallel,     AxisMessage::YAxisClockwise,
    };
    // Codes 1 and 2 must give two different nonempty texts, and code 3 gives empty text.
    for (const auto m : all) {
        const auto pt = quelvo::axisMessageText(m, 1);
        const auto en = quelvo::axisMessageText(m, 2);
        EXPECT_FALSE(pt.empty());
        EXPECT_FALSE(en.empty());
        EXPECT_NE(pt, en);
        EXPECT_TRUE(quelvo::axisMessageText(m, 3).empty());
        // No two messages may share an English text.
        for (const auto other : all) {
            if (other == m)
                continue;
            EXPECT_NE(quelvo::axisMessageText(other, 2), en);
        }
    }
    EXPECT_EQ(quelvo::axisMessageText(AxisMessage::WrongInformation, 2),
              "There was a wrong information. Please repeat!");
}

}  // namespace
