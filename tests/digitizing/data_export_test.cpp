/*
 * Tests the text forms of exported points: the first working form with two E10.4 columns, the data
 * file with its header and the tab, comma, log X and log Y options, and the final working form,
 * which is the data file without its header and has each line padded to 30 characters. Points sit
 * after the four axis marks, so each form lists only entries 5 to count.
 */
#include "digitizer/core/data_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using quelvo::ExportOptions;
using quelvo::MarkTable;

// Four data points in entries 5 to 8, since the count starts at 4. They include a negative Y, a
// value below 1 and values that round at the fourth digit, as 1234567 gives 0.1235E+07.
MarkTable points() {
    MarkTable m;
    m.count = 4;
    const float xy[][2] = {{1.234f, -56.78f}, {1.234f, 56.78f}, {100.0f, 0.01f}, {2.5e6f, 1234567.0f}};
    for (const auto& p : xy) {
        ++m.count;
        m.pointX[m.count] = p[0];
        m.pointY[m.count] = p[1];
    }
    return m;
}

// Each final line holds 22 characters of values and separator, so these eight blanks bring it to
// 30.
const std::string kTail(8, ' ');

// A negative mantissa drops its leading zero, -.5678E+02, to keep the width of 10.
TEST(DataExport, FirstFormHasTwoE104Columns) {
    EXPECT_EQ(quelvo::dtTempFirstForm(points()),
              " 0.1234E+01 -.5678E+02\n"
              " 0.1234E+01 0.5678E+02\n"
              " 0.1000E+03 0.1000E-01\n"
              " 0.2500E+07 0.1235E+07\n");
}

struct FileCase {
    const char* name;
    ExportOptions options;
    std::string text;
};

// With log X, 1.234 gives 0.9132E-01 and 100 gives 2. With log Y, -56.78 has no logarithm and
// prints NaN, and the blanks in front of it become tabs along with the separator. The tab option
// also widens the header.
TEST(DataExport, DataFileByteForByte) {
    const FileCase cases[] = {
        {"no option", {},
         "      X          Y\n"
         " 0.1234E+01 -.5678E+02" + kTail + "\n"
         " 0.1234E+01 0.5678E+02" + kTail + "\n"
         " 0.1000E+03 0.1000E-01" + kTail + "\n"
         " 0.2500E+07 0.1235E+07" + kTail + "\n"},
        {"tab", {true, false, false, false},
         "      X             Y\n"
         " 0.1234E+01\t-.5678E+02" + kTail + "\n"
         " 0.1234E+01\t0.5678E+02" + kTail + "\n"
         " 0.1000E+03\t0.1000E-01" + kTail + "\n"
         " 0.2500E+07\t0.1235E+07" + kTail + "\n"},
        {"comma", {false, true, false, false},
         "      X          Y\n"
         " 0,1234E+01 -,5678E+02" + kTail + "\n"
         " 0,1234E+01 0,5678E+02" + kTail + "\n"
         " 0,1000E+03 0,1000E-01" + kTail + "\n"
         " 0,2500E+07 0,1235E+07" + kTail + "\n"},
        {"tab and comma", {true, true, false, false},
         "      X             Y\n"
         " 0,1234E+01\t-,5678E+02" + kTail + "\n"
         " 0,1234E+01\t0,5678E+02" + kTail + "\n"
         " 0,1000E+03\t0,1000E-01" + kTail + "\n"
         " 0,2500E+07\t0,1235E+07" + kTail + "\n"},
        {"log x", {false, false, true, false},
         "      X          Y\n"
         " 0.9132E-01 -.5678E+02" + kTail + "\n"
         " 0.9132E-01 0.5678E+02" + kTail + "\n"
         " 0.2000E+01 0.1000E-01" + kTail + "\n"
         " 0.6398E+01 0.1235E+07" + kTail + "\n"},
        {"log y and tab", {true, false, false, true},
         "      X             Y\n"
         " 0.1234E+01\t\t\t\t\t\t\t\tNaN" + kTail + "\n"  // NaN right-justified in 10
         " 0.1234E+01\t0.1754E+01" + kTail + "\n"
         " 0.1000E+03\t-.2000E+01" + kTail + "\n"
         " 0.2500E+07\t0.6092E+01" + kTail + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quelvo::dataFileText(points(), c.options), c.text) << c.name;
}

// Tab, comma and log X together; the header is its tab form, followed by a newline.
TEST(DataExport, FinalDtTempIsTheDataFileWithoutItsHeader) {
    const ExportOptions options{true, true, true, false};
    const std::string file = quelvo::dataFileText(points(), options);
    const std::string dtTemp = quelvo::dtTempFinalForm(points(), options);
    EXPECT_EQ(file, quelvo::dataFileHeader(true) + "\n" + dtTemp);
    // Every line 30 characters.
    std::size_t start = 0;
    int lines = 0;
    for (std::size_t end; (end = dtTemp.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_EQ(end - start, 30u);
        ++lines;
    }
    EXPECT_EQ(lines, 4);
}

// Log options overwrite the stored values. 100 becomes 2 in X while Y keeps 0.01, and the later
// log Y call turns 0.01 into -2 without taking the logarithm of X a second time.
TEST(DataExport, LogOptionsReplaceTheValuesInTheTable) {
    MarkTable m = points();
    quelvo::applyLogOptions(m, true, false);
    EXPECT_EQ(m.pointX[7], 2.0f);
    EXPECT_EQ(m.pointY[7], 0.01f);
    EXPECT_FLOAT_EQ(m.pointX[8], static_cast<float>(std::log10(2.5e6)));
    // Writing the replaced values is writing the originals with the option.
    EXPECT_EQ(quelvo::dtTempFinalForm(m, {}), quelvo::dtTempFinalForm(points(), {false, false, true, false}));
    quelvo::applyLogOptions(m, false, true);
    EXPECT_EQ(m.pointX[7], 2.0f);  // untouched by the second call
    EXPECT_EQ(m.pointY[7], -2.0f);
}

// The first column keeps its blank, but in the Infinity case the two further blanks before the
// word become tabs. With tab, every blank after that up to the last non-blank becomes a tab, as
// the seven before NaN show. An empty line becomes 30 blanks.
TEST(DataExport, FinalLineEditsOnlyBetweenTheFirstAndTheLastNonBlank) {
    const struct {
        std::string first;
        bool tab, comma;
        std::string final;
    } cases[] = {
        {" 0.1234E+01 0.5678E+02", true, false, " 0.1234E+01\t0.5678E+02" + kTail},
        {"   Infinity 0.1000E+01", true, true, " \t\tInfinity\t0,1000E+01" + kTail},
        {" **********       NaN", true, false, " **********\t\t\t\t\t\t\tNaN" + std::string(9, ' ')},
        {" 0.1234E+01 0.5678E+02", false, false, " 0.1234E+01 0.5678E+02" + kTail},
        {"", true, true, std::string(30, ' ')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quelvo::exportFinalLine(c.first, c.tab, c.comma), c.final) << '"' << c.first << '"';
}

// A count of 4 means only axis marks: the data file is its header alone and the first form is
// empty.
TEST(DataExport, NoDataPointGivesTheHeaderAlone) {
    MarkTable m;
    m.count = 4;
    EXPECT_EQ(quelvo::dataFileText(m, {}), "      X          Y\n");
    EXPECT_EQ(quelvo::dtTempFirstForm(m), "");
}

}  // namespace
