/*
 * Tests the project file. writeProject writes the four limits, the mark count and the two log
 * flags in one record, then one x, y record per mark, and readProject reads them back in free
 * format. A read either fills the table and calibration whole or refuses, emptying the table and
 * keeping the calibration. The converted values of a read project and its data file name are
 * checked too.
 */
#include "digitizer/core/project_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "digitizer/core/pixel_to_chart.h"

namespace {

using quelvo::Calibration;
using quelvo::MarkTable;

// A chart 800 pixels wide for X 1..1000 (log) and 700 high for Y 0..7, with
// two data points.
const char* const kProject =
    "       1.000000       1000.000       0.000000       7.000000           6 T F\n"
    "         100         800\n"
    "         700         800\n"
    "         100         800\n"
    "         100         100\n"
    "         400         450\n"
    "         250         170\n";

// The six marks of kProject: four axis marks and two points.
MarkTable projectMarks() {
    MarkTable m;
    const int xy[][2] = {{100, 800}, {700, 800}, {100, 800}, {100, 100}, {400, 450}, {250, 170}};
    for (const auto& p : xy) {
        ++m.count;
        m.x[m.count] = p[0];
        m.y[m.count] = p[1];
    }
    return m;
}

// Reals take 15 columns with seven significant digits and integers 12, so the first record is 4 ×
// 15 + 12 + " T F", 76 characters, and each mark record is 24.
TEST(ProjectFile, WritesTheFreeFormatRecords) {
    const Calibration c{1, 1000, 0, 7, true, false};
    EXPECT_EQ(quelvo::writeProject(projectMarks(), c), kProject);
}

TEST(ProjectFile, ReadsAProjectAndItsPointsConvert) {
    std::istringstream in(kProject);
    MarkTable m;
    m.pointX[9] = 4.0f;  // left over from an earlier chart
    Calibration c;
    ASSERT_TRUE(quelvo::readProject(in, m, c));
    EXPECT_EQ(m.count, 6);
    EXPECT_EQ(c.xMin, 1.0f);
    EXPECT_EQ(c.xMax, 1000.0f);
    EXPECT_EQ(c.yMin, 0.0f);
    EXPECT_EQ(c.yMax, 7.0f);
    EXPECT_TRUE(c.xLog);
    EXPECT_FALSE(c.yLog);
    const MarkTable want = projectMarks();
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(m.x[k], want.x[k]) << k;
        EXPECT_EQ(m.y[k], want.y[k]) << k;
    }
    // Entries past the count are emptied to -1, and stale point values to 0.
    EXPECT_EQ(m.x[7], -1);
    EXPECT_EQ(m.pointX[9], 0.0f);
    // Mark 5 lies 300 of 600 pixels along three decades, so 10^1.5, and 350 of 700 up, so 3.5.
    // Mark 6 lies 150 along, 10^0.75 or about 5.62, and 630 up, 6.3.
    quelvo::convertAllPoints(m, c);
    EXPECT_NEAR(m.pointX[5], std::pow(10.0, 1.5), 31.62 * 1e-6);
    EXPECT_FLOAT_EQ(m.pointY[5], 3.5f);
    EXPECT_NEAR(m.pointX[6], std::pow(10.0, 0.75), 5.62 * 1e-6);
    EXPECT_FLOAT_EQ(m.pointY[6], 6.3f);
}

TEST(ProjectFile, ReadsValuesLaidOutFreely) {
    // Values may span records, be separated by commas and written as the
    // free format allows.
    std::istringstream in("1.0, 1E3\n 0 7.\n 4 .TRUE. .false.\n100 800\n700,800\n100\n800\n100 100 9 9\n");
    MarkTable m;
    Calibration c;
    ASSERT_TRUE(quelvo::readProject(in, m, c));
    // The count is 4, so the "9 9" after the fourth mark is not taken as a mark, and the read
    // still succeeds.
    EXPECT_EQ(m.count, 4);
    EXPECT_EQ(c.xMax, 1000.0f);
    EXPECT_EQ(c.yMax, 7.0f);
    EXPECT_TRUE(c.xLog);
    EXPECT_FALSE(c.yLog);
    EXPECT_EQ(m.x[2], 700);
    EXPECT_EQ(m.y[3], 800);
    EXPECT_EQ(m.x[4], 100);
    EXPECT_EQ(m.y[4], 100);
}

TEST(ProjectFile, RefusesFilesThatCannotBeReadWhole) {
    const std::string head = "1.0 1000.0 0.0 7.0 6 T F\n";
    const std::string marks4 = "100 800\n700 800\n100 800\n100 100\n";
    // Counts of 3, 1505 and -1 are refused, as is one too large for a four-byte integer.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"short first record", "1.0 1000.0 0.0\n"},
        {"text for a real", "1.0 abc 0.0 7.0 6 T F\n" + marks4 + "400 450\n250 170\n"},
        {"real for the count", "1.0 1000.0 0.0 7.0 6.5 T F\n" + marks4 + "400 450\n250 170\n"},
        {"number for a logical", "1.0 1000.0 0.0 7.0 6 1 F\n" + marks4 + "400 450\n250 170\n"},
        {"null value", "1.0,,0.0,7.0,6,T,F\n" + marks4 + "400 450\n250 170\n"},
        {"slash in record 1", "1.0 1000.0 0.0 7.0 6 T /\n" + marks4 + "400 450\n250 170\n"},
        {"count 3", "1.0 1000.0 0.0 7.0 3 T F\n" + marks4},
        {"count 1505", "1.0 1000.0 0.0 7.0 1505 T F\n" + marks4},
        {"count -1", "1.0 1000.0 0.0 7.0 -1 T F\n" + marks4},
        {"count beyond 4 bytes", "1.0 1000.0 0.0 7.0 99999999999 T F\n" + marks4},
        {"a mark missing", head + marks4 + "400 450\n"},
        {"text in a mark", head + marks4 + "400 450\n250 x\n"},
        {"slash in a mark", head + marks4 + "400 /\n250 170\n"},
        {"real pixel", head + marks4 + "400 450.5\n250 170\n"},
    };
    // Each case starts from a table holding six marks and a point value, and from a calibration
    // unlike the file's. The checks show that a refusal empties the table and leaves the
    // calibration as it was.
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        MarkTable m = projectMarks();
        m.pointX[5] = 12.0f;
        Calibration cal{-1, 1, -2, 2, false, true};
        EXPECT_FALSE(quelvo::readProject(in, m, cal)) << c.name;
        EXPECT_EQ(m.count, 0) << c.name;
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(m.x[k], -1) << c.name;
            EXPECT_EQ(m.y[k], -1) << c.name;
        }
        EXPECT_EQ(m.pointX[5], 0.0f) << c.name;
        EXPECT_EQ(cal.xMin, -1.0f) << c.name;
        EXPECT_EQ(cal.yMax, 2.0f) << c.name;
        EXPECT_FALSE(cal.xLog) << c.name;
        EXPECT_TRUE(cal.yLog) << c.name;
    }
}

TEST(ProjectFile, RoundTripKeepsMarksAndValues) {
    MarkTable m;
    // Fills every entry up to capacity, with x within 0 to 1179 and y within 67 to 889.
    for (int k = 1; k <= quelvo::kMarkCapacity; ++k) {
        m.x[k] = (k * 37) % 1180;
        m.y[k] = 67 + (k * 53) % 823;
    }
    m.count = quelvo::kMarkCapacity;
    // The limits include very small, very large, negative and zero values. With yMax 0 the
    // tolerance is 0, so zero must survive exactly.
    const Calibration cases[] = {
        {0.5f, 2.5f, -1000, 1e6f, false, true},
        {1.0f / 3, 2.0f / 3, 1e-20f, 7.5e30f, true, false},
        {-3.14159265f, 123456.789f, -1e-3f, 0.0f, true, true},
    };
    for (const auto& c : cases) {
        const std::string text = quelvo::writeProject(m, c);
        std::istringstream in(text);
        MarkTable back;
        Calibration cal;
        ASSERT_TRUE(quelvo::readProject(in, back, cal));
        ASSERT_EQ(back.count, m.count);
        for (int k = 1; k <= m.count; ++k) {
            ASSERT_EQ(back.x[k], m.x[k]);
            ASSERT_EQ(back.y[k], m.y[k]);
        }
        // Seven significant digits of each limit survive, and a second trip
        // gives the same file.
        EXPECT_NEAR(cal.xMin, c.xMin, std::fabs(c.xMin) * 5e-7);
        EXPECT_NEAR(cal.xMax, c.xMax, std::fabs(c.xMax) * 5e-7);
        EXPECT_NEAR(cal.yMin, c.yMin, std::fabs(c.yMin) * 5e-7);
        EXPECT_NEAR(cal.yMax, c.yMax, std::fabs(c.yMax) * 5e-7);
        EXPECT_EQ(cal.xLog, c.xLog);
        EXPECT_EQ(cal.yLog, c.yLog);
        EXPECT_EQ(quelvo::writeProject(back, cal), text);
        // 1505 records: 76 characters, then 24 for each mark.
        std::istringstream lines(text);
        std::string line;
        int n = 0;
        while (std::getline(lines, line))
            EXPECT_EQ(line.size(), ++n == 1 ? 76u : 24u);
        EXPECT_EQ(n, 1505);
    }
}

// After trailing blanks are dropped, the last three characters become dat. So a four-letter
// extension keeps its first letter, a.jpeg giving a.jdat, and a name without a point loses its
// last three letters.
TEST(ProjectFile, DataNameReplacesTheLastThreeCharacters) {
    const struct {
        const char* image;
        const char* data;
    } cases[] = {
        {"/home/u/TB/Projects/wing.bmp", "/home/u/TB/Projects/wing.dat"},
        {"chart.BMP   ", "chart.dat"},
        {"/p/wing.txt", "/p/wing.dat"},
        {"/p/a.jpeg", "/p/a.jdat"},
        {"/p/noext", "/p/nodat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quelvo::projectDataName(c.image), c.data);
}

}  // namespace
