// A user's whole road through the digitizer: start the program, load a chart
// picture from the File menu, click its four axis marks and type their
// values, click the points, read their values, undo one from the toolbar,
// and save the data file from the chart's pop-up menu. Hosted by the grid
// generator, the same road ends in the hand-off file and the program's end.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "digitizer/frame/host_mode.h"

#include "tests/digitizer/digitizing_fixture.h"
#include "tests/digitizing/chart_fixture.h"

namespace {

using namespace quelvo_test;

// A chart scanned at a slant of 4 degrees, its Y axis leaning 20 degrees to
// the right of the perpendicular; X linear from -5 to 20, Y logarithmic
// from 0.1 to 1000. Positions in window pixels.
const testchart::Geometry kGeometry{160.0, 790.0, 4.0, 70.0, 40.0, 800.0, 30.0, 620.0};
const quelvo::Calibration kScale{-5.0f, 20.0f, 0.1f, 1000.0f, false, true};

struct Pixel {
    double x, y;
};

// Where a chart value lies: along the X axis by its X value, along the Y
// axis by its Y value.
Pixel pixelOf(double cx, double cy) {
    const double t = kGeometry.tiltDegrees * testchart::kPi / 180.0;
    const double a = (kGeometry.tiltDegrees + kGeometry.axisAngleDegrees) * testchart::kPi / 180.0;
    const double s = (cx - kScale.xMin) / (kScale.xMax - kScale.xMin);
    const double r = std::log10(cy / kScale.yMin) / std::log10(static_cast<double>(kScale.yMax) / kScale.yMin);
    const double along = kGeometry.xStart + s * kGeometry.xLength;
    const double up = kGeometry.yStart + r * kGeometry.yLength;
    return {kGeometry.originX + along * std::cos(t) + up * std::cos(a),
            kGeometry.originY - along * std::sin(t) - up * std::sin(a)};
}

// The chart as a scanner would give it: axes, ticks at the marks, and the
// data points as red discs. The picture's corner lies at window (2, 67).
void drawChart(QPainter& p, const quelvo::MarkTable& marks, const std::vector<Pixel>& points) {
    auto at = [](double x, double y) { return QPointF(x - 2.0, y - 67.0); };
    const double t = kGeometry.tiltDegrees * testchart::kPi / 180.0;
    const double a = (kGeometry.tiltDegrees + kGeometry.axisAngleDegrees) * testchart::kPi / 180.0;
    const double ox = kGeometry.originX, oy = kGeometry.originY;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(at(ox, oy), at(ox + 880 * std::cos(t), oy - 880 * std::sin(t)));
    p.drawLine(at(ox, oy), at(ox + 680 * std::cos(a), oy - 680 * std::sin(a)));
    for (int k = 1; k <= 4; ++k)
        p.drawEllipse(at(marks.x[k], marks.y[k]), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    for (const Pixel& pt : points)
        p.drawEllipse(at(pt.x, pt.y), 3, 3);
}

// The lines of a saved text, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A number as the data file writes it, with a decimal point or comma.
double numberIn(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    return std::stod(text);
}

// The number a value of the table becomes in a four-digit notation: within
// half a unit of its fourth significant digit.
void expectFourDigits(double written, double value) {
    const double unit = 1e-4 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) + 1);
    EXPECT_LE(std::fabs(written - value), 0.5 * unit * 1.0001) << written << " for " << value;
}

TEST_F(DigitizingFixture, LoadMarkAndReadAChartAsAUserWould) {
    auto& q = startProgram();
    const quelvo::MarkTable axes = testchart::axisMarks(kGeometry);
    const double chartValues[][2] = {{0.0, 1.0}, {-3.5, 0.25}, {7.25, 40.0}, {12.0, 500.0}, {18.5, 2.0}, {20.0, 1000.0}};
    std::vector<Pixel> points;
    for (const auto& v : chartValues)
        points.push_back(pixelOf(v[0], v[1]));
    const std::string file =
        writeChart("charts/oblique.bmp", 1100, 800, [&](QPainter& p) { drawChart(p, axes, points); });

    loadChart(file);
    ASSERT_EQ(q.flags.bitmapLoaded, 1);
    ASSERT_EQ(messages.back(), kFirstPrompt);
    EXPECT_EQ(mismatches(picture("charts/oblique.bmp"), 2, 67), 0);

    // The axis marks, with the values typed as a user types them.
    answers = {ok(quelvo::kDialogXmin, " -5"), ok(quelvo::kDialogXAxis, "-5", "20"),
               ok(quelvo::kDialogYmin, "0,1"), ok(quelvo::kDialogYAxis, "0.1", "1e3", true)};
    for (int k = 1; k <= 4; ++k)
        click(axes.x[k], axes.y[k]);
    EXPECT_TRUE(answers.empty());
    const auto& m = q.digitizing.marks;
    ASSERT_EQ(m.count, 4);
    EXPECT_EQ(q.digitizing.calibration.yMin, 0.1f);
    EXPECT_TRUE(q.digitizing.calibration.yLog);
    EXPECT_EQ(messages.back(), kHintPoints);
    EXPECT_EQ(angleBoxMismatches("H-X: 4.0 \u00B0    X-Y: 70. \u00B0"), 0);
    EXPECT_EQ(scaleBoxMismatches("X: Lin        Y: Log"), 0);

    // The points, each where the chart shows it.
    for (const Pixel& pt : points)
        click(static_cast<int>(std::lround(pt.x)), static_cast<int>(std::lround(pt.y)));
    ASSERT_EQ(m.count, 4 + static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int k = 5 + static_cast<int>(i);
        SCOPED_TRACE(k);
        const testchart::Value expected = testchart::reference(m, kScale, m.x[k], m.y[k]);
        EXPECT_LT(testchart::relativeError(m.pointX[k], expected.x, 25.0), 1e-5);
        EXPECT_LT(std::fabs(m.pointY[k] - expected.y) / expected.y, 1e-5);
        // And near the value the chart was drawn with (half a pixel away at most).
        EXPECT_NEAR(m.pointX[k], chartValues[i][0], 0.03);
        EXPECT_NEAR(std::log10(m.pointY[k]), std::log10(chartValues[i][1]), 0.01);
        EXPECT_TRUE(dotAt(m.x[k], m.y[k], q.settings.markColor));
    }
    const int last = m.count;
    EXPECT_EQ(pixelBoxMismatches(quelvo::pixelBoxText(last, m.x[last], m.y[last])), 0);
    EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(m.pointX[last], m.pointY[last])), 0);

    // Undo from the toolbar takes the last point away.
    messages.clear();
    pressAndRelease(q.toolbar.buttonX(4) + 10, 15, q.toolbar.buttonX(4) + 10, 15);
    EXPECT_EQ(m.count, last - 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(valueBoxMismatches(quelvo::valueBoxText(m.pointX[last - 1], m.pointY[last - 1])), 0);

    // Save Data File from the pop-up menu's fourth row, with the tab, the
    // decimal comma and the logarithm of y.
    fs::create_directories(dir() / "Results");
    const std::string saved = (dir() / "Results" / "oblique.txt").string();
    savedFiles = {saved};
    Answer xy{quelvo::kDialogXyData};
    xy.checks = {{1002, true}, {1008, true}, {1012, true}};
    answers = {Answer{quelvo::kDialogCheck}, xy};
    clockNow += 1.0;
    QTest::mousePress(view(), Qt::RightButton, {}, QPoint(600, 300));
    QTest::mouseRelease(view(), Qt::RightButton, {}, QPoint(600, 300));
    ASSERT_TRUE(q.flags.popupOpen);
    click(600 + 45, 300 + 70);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(messages.back(),
              "Attention: The results will be shown in \"Results\" directory! Click \"OK\" to see.");

    const std::vector<std::string> lines = linesOf(readFile("Results/oblique.txt"));
    ASSERT_EQ(lines.size(), points.size());  // the header and one point fewer
    EXPECT_EQ(lines[0], "      X             Y");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const int k = 4 + static_cast<int>(i);
        const std::string& line = lines[i];
        ASSERT_EQ(line.size(), 30u);
        EXPECT_EQ(line.substr(22), std::string(8, ' '));
        EXPECT_EQ(line[0], ' ');
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos);
        EXPECT_EQ(line.find('.'), std::string::npos);
        const double x = numberIn(line.substr(1, tab - 1));
        const double logY = numberIn(line.substr(tab + 1, 22 - tab - 1));
        // The table now holds log10 of y; the file holds the same four digits.
        expectFourDigits(x, m.pointX[k]);
        expectFourDigits(logY, m.pointY[k]);
        EXPECT_NEAR(x, chartValues[i - 1][0], 0.03);
        EXPECT_NEAR(logY, std::log10(chartValues[i - 1][1]), 0.01);
    }
}

// Hosted by either program (the grid generator, or the curve-fitting program
// with its look-alike start screen) the road ends in the hand-off file.
class HostedRoad : public DigitizingFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostedRoad, EndsInTheHandOff) {
    const char* argv[] = {"Quelvo", GetParam()};
    const quelvo::HostMode mode = quelvo::hostModeFromArgs(2, argv);
    ASSERT_TRUE(quelvo::isHosted(mode));
    int endedWith = -1;
    platform().setEndHandler([&](int code) { endedWith = code; });

    const quelvo::MarkTable axes = testchart::axisMarks(kGeometry);
    const double chartValues[][2] = {{-2.0, 3.0}, {4.5, 70.0}, {15.0, 0.5}};
    std::vector<Pixel> points;
    for (const auto& v : chartValues)
        points.push_back(pixelOf(v[0], v[1]));
    // The hosted start asks for the chart at once.
    answers = {Answer{quelvo::kDialogBitmap}};
    chosenFile = writeChart("charts/oblique.bmp", 1100, 800, [&](QPainter& p) { drawChart(p, axes, points); });
    auto& q = start(mode);
    q.digitizing.clock = [this] { return clockNow; };
    ASSERT_EQ(q.flags.bitmapLoaded, 1);

    answers = {ok(quelvo::kDialogXmin, "-5"), ok(quelvo::kDialogXAxis, "-5", "20"),
               ok(quelvo::kDialogYmin, "0.1"), ok(quelvo::kDialogYAxis, "0.1", "1000", true)};
    for (int k = 1; k <= 4; ++k)
        click(axes.x[k], axes.y[k]);
    for (const Pixel& pt : points)
        click(static_cast<int>(std::lround(pt.x)), static_cast<int>(std::lround(pt.y)));
    const auto& m = q.digitizing.marks;
    ASSERT_EQ(m.count, 7);

    // Save from the toolbar's fifth button: no file name is asked for.
    answers = {Answer{quelvo::kDialogCheck}, Answer{quelvo::kDialogXyData}};
    const int x5 = q.toolbar.buttonX(5) + 10;
    pressAndRelease(x5, 15, x5, 15);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(saveDialogs.empty());
    EXPECT_EQ(endedWith, 0);
    EXPECT_EQ(platform().exitCode(), 0);

    // dt_temp in the program folder: a blank, x, a blank, y, 8 blanks; read
    // back in free format, as the grid generator reads it.
    const std::string handOff = readFile("dt_temp");
    const std::vector<std::string> lines = linesOf(handOff);
    ASSERT_EQ(lines.size(), 3u);
    std::istringstream in(handOff);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(lines[i].size(), 30u);
        EXPECT_EQ(lines[i][0], ' ');
        EXPECT_EQ(lines[i][11], ' ');
        double x = 0.0, y = 0.0;
        in >> x >> y;
        expectFourDigits(x, m.pointX[5 + static_cast<int>(i)]);
        expectFourDigits(y, m.pointY[5 + static_cast<int>(i)]);
        EXPECT_NEAR(x, chartValues[i][0], 0.03);
        EXPECT_NEAR(std::log10(y), std::log10(chartValues[i][1]), 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostedRoad, ::testing::Values("--host=tramora", "--host=zavrex"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param + 7);
                         });

}  // namespace
