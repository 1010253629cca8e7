/*
 * Tests the contour and all-points readers on text built in memory and on names in the file
 * system. contourText and allPointsText write files from bx and by, so a test knows every value a
 * read should yield. A parameterised suite runs each case through the matching reader: a failed
 * read must give the expected error and leave the grid as it was, and a good one must set the
 * counts, the saved counts and the node values. Further tests cover the boundary sums of a
 * contour, names that are not plain files, the messages in both languages, and a header written by
 * dataFileHeader that reads back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "grid/core/data_files.h"
#include "tests/support/unwritten_pipe.h"

using namespace tramora;
namespace fs = std::filesystem;

namespace {

// A number as text that reads back as exactly the same double.
std::string exact(double v) {
    // %.17g prints 17 significant digits, which is enough for any double to read back unchanged:
    // 0.1 prints as 0.10000000000000001.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Boundary node values of a test contour, distinct for every node.
double bx(int i, int j) { return 0.25 * j - 0.125 * i + 0.001 * i * j; }
// For example, by(2, 3) = -3 + 0.28125 = -2.71875.
double by(int i, int j) { return -1.5 * i + 0.03125 * j * j; }

// Records follow the contour order: the whole first eta line, then the first and last qsi node of
// each middle line, then the whole last eta line. For 5 x 7 that is 7 + 2 * 3 + 7 = 20 records.
// dropLast removes records from the end to make a short file, and extra appends "99 99" records
// that a good read must ignore.
std::string contourText(int nEta, int nQsi, const std::string& header, int dropLast = 0, int extra = 0) {
    std::string s = header + "\n";
    std::vector<std::pair<int, int>> order;
    for (int j = 1; j <= nQsi; ++j) order.push_back({1, j});
    for (int i = 2; i <= nEta - 1; ++i) {
        order.push_back({i, 1});
        order.push_back({i, nQsi});
    }
    for (int j = 1; j <= nQsi; ++j) order.push_back({nEta, j});
    // dropLast must not be larger than the record count, because the subtraction is on size_t.
    order.resize(order.size() - std::size_t(dropLast));
    // The uneven spacing checks that the reader takes values separated by any run of blanks.
    for (auto [i, j] : order) s += "  " + exact(bx(i, j)) + "   " + exact(by(i, j)) + "\n";
    for (int k = 0; k < extra; ++k) s += "99 99\n";
    return s;
}

// Every node is written row by row, with x tripled so that these values differ from a contour's.
// left counts down the nodes still to write, so for 4 x 5 with dropLast 1 only 19 of the 20
// records appear.
std::string allPointsText(int nEta, int nQsi, const std::string& header, int dropLast = 0) {
    std::string s = header + "\n";
    int left = nEta * nQsi - dropLast;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi && left > 0; ++j, --left)
            s += exact(bx(i, j) * 3) + "\t" + exact(by(i, j)) + "\n";
    return s;
}

// Picks which reader a case goes through.
enum class Kind { Contour, AllPoints };

// nEta and nQsi are checked only when error is None; the failing cases hold 0 there.
struct ReadCase {
    const char* name;
    Kind kind;
    std::string text;
    DataFileError error;
    int nEta, nQsi;  // when read
};

// Everything after the two counts on the header line is text the reader must skip.
const std::string kHeader = "5 7  <- number of eta lines and number of qsi lines";

// The header must hold two integers, each from 3 to 500, and eta is checked before qsi, so "0 0"
// gives EtaCount. A count too big for an int, a real number, text or an empty value gives
// Incompatible rather than a count error. Commas separate values like blanks do.
std::vector<ReadCase> readCases() {
    return {
        {"contour", Kind::Contour, contourText(5, 7, kHeader), DataFileError::None, 5, 7},
        {"contour_smallest", Kind::Contour, contourText(3, 3, "3 3"), DataFileError::None, 3, 3},
        {"contour_comma_header", Kind::Contour, contourText(10, 12, "10, 12 comment"), DataFileError::None, 10, 12},
        {"contour_extra_records_ignored", Kind::Contour, contourText(4, 6, "4 6", 0, 3), DataFileError::None, 4, 6},
        {"contour_one_point_short", Kind::Contour, contourText(5, 7, kHeader, 1), DataFileError::Incompatible, 0, 0},
        {"all_points", Kind::AllPoints, allPointsText(4, 5, "4 5"), DataFileError::None, 4, 5},
        {"all_points_largest_rows", Kind::AllPoints, allPointsText(3, 500, "3 500"), DataFileError::None, 3, 500},
        {"all_points_one_short", Kind::AllPoints, allPointsText(4, 5, "4 5", 1), DataFileError::Incompatible, 0, 0},
        {"blank_file", Kind::Contour, "", DataFileError::Incompatible, 0, 0},
        {"blank_lines_only", Kind::AllPoints, "\n\n  \n", DataFileError::Incompatible, 0, 0},
        {"header_text", Kind::Contour, "eta qsi\n1 2\n", DataFileError::Incompatible, 0, 0},
        {"header_one_number", Kind::AllPoints, "7\n", DataFileError::Incompatible, 0, 0},
        {"header_real", Kind::Contour, "4.5 6\n", DataFileError::Incompatible, 0, 0},
        {"header_too_big_for_int", Kind::Contour, "99999999999 5\n", DataFileError::Incompatible, 0, 0},
        {"header_null_value", Kind::Contour, "5,,\n", DataFileError::Incompatible, 0, 0},
        {"eta_two", Kind::Contour, "2 5\n", DataFileError::EtaCount, 0, 0},
        {"both_zero_eta_first", Kind::AllPoints, "0 0\n", DataFileError::EtaCount, 0, 0},
        {"eta_negative", Kind::Contour, "-3 4\n", DataFileError::EtaCount, 0, 0},
        {"eta_501", Kind::AllPoints, "501 3\n", DataFileError::EtaCount, 0, 0},
        {"qsi_501", Kind::Contour, "3 501\n", DataFileError::QsiCount, 0, 0},
        {"qsi_two", Kind::AllPoints, "3 2\n", DataFileError::QsiCount, 0, 0},
        {"text_for_a_value", Kind::Contour, "3 3\n0 0\n1 0\nabc 0\n", DataFileError::Incompatible, 0, 0},
        // Whole files but for one record that leaves a value out.
        {"value_missing_in_a_record", Kind::AllPoints, "3 3\n0 0\n1,,\n1 1\n2 2\n3 3\n4 4\n5 5\n6 6\n7 7\n8 8\n",
         DataFileError::Incompatible, 0, 0},
        {"slash_ends_a_record", Kind::Contour, "3 3\n0 0\n1 /\n1 1\n2 2\n3 3\n4 4\n5 5\n6 6\n7 7\n8 8\n",
         DataFileError::Incompatible, 0, 0},
        {"infinity", Kind::AllPoints, "3 3\n0 0\nInfinity 1\n", DataFileError::Incompatible, 0, 0},
        {"nan", Kind::Contour, "3 3\nNaN 0\n", DataFileError::Incompatible, 0, 0},
        {"real_overflow", Kind::Contour, "3 3\n1e999 0\n", DataFileError::Incompatible, 0, 0},
        {"header_only", Kind::AllPoints, "4 4\n", DataFileError::Incompatible, 0, 0},
    };
}

// Makes gtest print a case as its name instead of the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class DataFileReaders : public ::testing::TestWithParam<ReadCase> {};

// The grid is filled with 9 and sentinel values first, so a failed read can be seen to have
// changed nothing.
TEST_P(DataFileReaders, ReadOrGiveTheReason) {
    const ReadCase& c = GetParam();
    auto g = std::make_unique<GridData>();
    // Earlier contents, which a failed read must leave alone.
    g->nEta = g->nQsi = g->nEtaSaved = g->nQsiSaved = 9;
    g->boundarySumX = 3.0f;
    g->x(1, 1) = -42.0;
    g->x(500, 500) = 17.0;
    std::istringstream in(c.text);
    const DataFileError e = c.kind == Kind::Contour ? readContourFile(in, *g) : readAllPointsFile(in, *g);
    ASSERT_EQ(e, c.error);
    // (500, 500) is outside every grid in the table; the largest is 3 x 500.
    EXPECT_EQ(g->x(500, 500), 17.0);  // nothing beyond the grid is touched
    if (c.error != DataFileError::None) {
        EXPECT_EQ(g->nEta, 9);
        EXPECT_EQ(g->nQsi, 9);
        EXPECT_EQ(g->x(1, 1), -42.0);
        EXPECT_EQ(g->boundarySumX, 3.0f);
        return;
    }
    EXPECT_EQ(g->nEta, c.nEta);
    EXPECT_EQ(g->nQsi, c.nQsi);
    EXPECT_EQ(g->nEtaSaved, c.nEta);
    EXPECT_EQ(g->nQsiSaved, c.nQsi);
    for (int i = 1; i <= c.nEta; ++i)
        for (int j = 1; j <= c.nQsi; ++j) {
            // A contour only sets these nodes; every other node is checked to still hold 0.
            const bool boundary = i == 1 || i == c.nEta || j == 1 || j == c.nQsi;
            if (c.kind == Kind::Contour) {
                // Interior nodes keep what they held.
                EXPECT_EQ(g->x(i, j), boundary ? bx(i, j) : 0.0) << i << "," << j;
                EXPECT_EQ(g->y(i, j), boundary ? by(i, j) : 0.0) << i << "," << j;
            } else {
                EXPECT_EQ(g->x(i, j), bx(i, j) * 3) << i << "," << j;
                EXPECT_EQ(g->y(i, j), by(i, j)) << i << "," << j;
            }
        }
    if (c.kind == Kind::AllPoints) {
        EXPECT_EQ(g->boundarySumX, 3.0f);  // only a contour sets the sums
    }
}

// Each instance is named after its case, so a failure names the file that caused it.
INSTANTIATE_TEST_SUITE_P(Files, DataFileReaders, ::testing::ValuesIn(readCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContourFile, BoundarySumsInSinglePrecisionWithMiddleLinesAddedInExtended) {
    // 3 x 3: eta line 1 holds 0.5, 0.25, 0.25 (sum 1 exactly), the middle
    // line two values of 2^-24, the last line zeros. Added one at a time in
    // single precision the two small values vanish (1 + 2^-24 rounds to 1);
    // added together with the sum in extended precision they give the next
    // float above 1.
    const double tiny = std::ldexp(1.0, -24);
    // The middle line gives two records: the nodes (2, 1) and (2, 3), with x = 2^-24 and y values
    // -0.5 and 0.25. The y sum is therefore 0 - 0.5 + 0.25 = -0.25.
    std::string text = "3 3\n0.5 0\n0.25 0\n0.25 0\n" + exact(tiny) + " -0.5\n" + exact(tiny) + " 0.25\n0 0\n0 0\n0 0\n";
    auto g = std::make_unique<GridData>();
    std::istringstream in(text);
    ASSERT_EQ(readContourFile(in, *g), DataFileError::None);
    // 1 + 2 * 2^-24 = 1 + 2^-23, which is exactly the next float above 1.
    EXPECT_EQ(g->boundarySumX, std::nextafter(1.0f, 2.0f));
    float oneByOne = 0.0f;
    // Each step here rounds to float, so each 2^-24 is lost against 1.
    for (double v : {0.5, 0.25, 0.25, tiny, tiny}) oneByOne = float(double(oneByOne) + v);
    EXPECT_EQ(oneByOne, 1.0f);  // the way the middle line must not be summed
    EXPECT_EQ(g->boundarySumY, -0.25f);
    EXPECT_EQ(g->x(2, 1), tiny);
    EXPECT_EQ(g->y(2, 3), 0.25);
}

// The expected sums are rebuilt here: every node of the first and last lines is added alone and
// rounded to float, and the two end nodes of each middle line are added together in long double
// before a single rounding. For 6 x 9 that is 9 + 4 + 9 = 22 roundings.
TEST(ContourFile, SumsMatchSinglePrecisionAccumulationOfAFile) {
    auto g = std::make_unique<GridData>();
    std::istringstream in(contourText(6, 9, "6 9"));
    ASSERT_EQ(readContourFile(in, *g), DataFileError::None);
    float sx = 0.0f, sy = 0.0f;
    for (int j = 1; j <= 9; ++j) {
        sx = float((long double)sx + bx(1, j));
        sy = float((long double)sy + by(1, j));
    }
    for (int i = 2; i <= 5; ++i) {
        sx = float((long double)sx + bx(i, 1) + (long double)bx(i, 9));
        sy = float((long double)sy + by(i, 1) + (long double)by(i, 9));
    }
    for (int j = 1; j <= 9; ++j) {
        sx = float((long double)sx + bx(6, j));
        sy = float((long double)sy + by(6, j));
    }
    EXPECT_EQ(g->boundarySumX, sx);
    EXPECT_EQ(g->boundarySumY, sy);
}

TEST(DataFiles, MissingFileCannotBeOpened) {
    auto g = std::make_unique<GridData>();
    EXPECT_EQ(readContourFile(std::string("/nonexistent/folder/contour.txt"), *g), DataFileError::CannotOpen);
    EXPECT_EQ(readAllPointsFile(std::string("/nonexistent/folder/grid.txt"), *g), DataFileError::CannotOpen);
}

// A name that leads to no plain file is not opened, and is refused as what
// it is: no contour or grid can be read from a folder, a pipe or a device.
// A link to a data file is the file.
TEST(DataFiles, NamesThatAreNoPlainFileAreRefusedUnopened) {
    // Anything left from an earlier run is removed first, so that create_symlink does not fail on
    // an existing link.
    const fs::path dir = fs::path(::testing::TempDir()) / "data_files_not_plain";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    UnwrittenPipe pipe(dir / "pipe.txt");
    std::ofstream(dir / "grid.txt") << contourText(3, 3, "3 3");
    // One link leads to a good file and the other to the pipe, so the check looks at the target of
    // a link, not at the link itself.
    fs::create_symlink(dir / "grid.txt", dir / "link.txt");
    fs::create_symlink(pipe.path(), dir / "link-to-pipe.txt");
    const struct {
        std::string name;
        DataFileError error;
    } cases[] = {
        {pipe.path(), DataFileError::NotPlainFile},
        {(dir / "link-to-pipe.txt").string(), DataFileError::NotPlainFile},
        {"/dev/null", DataFileError::NotPlainFile},
        {(dir / "folder").string(), DataFileError::NotPlainFile},
        {(dir / "missing.txt").string(), DataFileError::CannotOpen},
        {(dir / "link.txt").string(), DataFileError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = std::make_unique<GridData>();
        EXPECT_EQ(readContourFile(c.name, *g), c.error);
        // The linked file holds a 3 x 3 contour of 8 records, fewer than the 9 an all-points read
        // needs, so only the refused names are run through both readers.
        if (c.error != DataFileError::None) {
            EXPECT_EQ(readAllPointsFile(c.name, *g), c.error);
        }
    }
    // No reader on the pipe shows that each refusal came before any open.
    EXPECT_EQ(pipe.readersSeen(), 0);
    fs::remove_all(dir);
}

TEST(DataFiles, MessagesInBothLanguages) {
    struct M {
        DataFileError e;
        const char* pt;
        const char* en;
    };
    const M messages[] = {
        {DataFileError::Incompatible, "Arquivo de dados incompatível!", "Incompatible dataset!"},
        {DataFileError::EtaCount, "O número inicial de linhas eta não pode ser menor que 3 ou maior que 500!",
         "The initial number of eta lines cannot be smaller than 3 or greater than 500!"},
        {DataFileError::QsiCount, "O número inicial de linhas qsi não pode ser menor que 3 ou maior que 500!",
         "The initial number of qsi lines cannot be smaller than 3 or greater than 500!"},
        {DataFileError::CannotOpen, "O arquivo não existe!", "The file does not exist!"},
        {DataFileError::NotPlainFile, "Isto não é um arquivo comum!", "This is not a plain file!"},
    };
    for (const M& m : messages) {
        EXPECT_EQ(dataFileMessage(m.e, 1), m.pt);
        EXPECT_EQ(dataFileMessage(m.e, 2), m.en);
        // 7 is not 1, so it must give the English text.
        EXPECT_EQ(dataFileMessage(m.e, 7), m.en);  // every language but 1 is English
    }
}

TEST(DataFiles, HeaderRecordReadsBack) {
    for (int language : {1, 2}) {
        // The header is two integers right-aligned in 12-wide fields, then a space and the
        // comment. For example, 12 gives ten blanks followed by 12.
        const std::string h = dataFileHeader(12, 345, language);
        char counts[40];
        std::snprintf(counts, sizeof counts, "%12d%12d", 12, 345);
        const std::string comment = language == 1 ? "  <- número de linhas eta e número de linhas qsi"
                                                  : "  <- number of eta lines and number of qsi lines";
        EXPECT_EQ(h, std::string(counts) + " " + comment);
        // allPointsText with an empty header begins with "\n", and substr(1) drops it so the
        // records follow the header line directly.
        std::istringstream in(h + "\n" + allPointsText(12, 345, "").substr(1));
        auto g = std::make_unique<GridData>();
        EXPECT_EQ(readAllPointsFile(in, *g), DataFileError::None);
        EXPECT_EQ(g->nQsi, 345);
    }
}

}  // namespace
