/*
 * Tests the hand-off of a digitized contour. The digitizer's point file is read into
 * HandOffPoints, and the eta and qsi counts a user types are checked against the number of points.
 * Each fault has a message in both languages, and the points are written as a contour file that
 * readContourFile reads back into GridData. Generated files are built from handOffLine, xText and
 * yText, so each point's expected value can be recomputed from its index k. Counts are checked in
 * this order: read errors, the eta range, the qsi range, then fit: nEta by nQsi needs
 * 2(nEta+nQsi)-4 points, and the reader keeps at most 396.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "grid/core/contour_handoff.h"
#include "grid/core/data_files.h"
#include "temp_folder.h"

using namespace tramora;

namespace {

// A line as the digitizer leaves it in the hand-off file: a blank, x, a
// blank, y, both in E10.4, then 8 blanks (30 characters).
std::string handOffLine(const std::string& x, const std::string& y) {
    // 1 + 10 + 1 + 10 + 8 = 30, so the check also confirms that each text is 10 characters long.
    std::string line = " " + x + " " + y + std::string(8, ' ');
    EXPECT_EQ(line.size(), 30u);
    return line + "\n";
}

// The k-th point of a generated file, as E10.4 texts: distinct mantissas,
// both signs, a few exponents.
std::string xText(int k) {
    char buf[16];
    // The mantissa 1000 + (k*37) % 9000 always has four digits, so the text is 10 characters; k =
    // 1 gives "0.1037E+01", with exponent k % 4 from 0 to 3.
    std::snprintf(buf, sizeof buf, "0.%04dE+%02d", 1000 + (k * 37) % 9000, k % 4);
    return buf;
}
std::string yText(int k) {
    char buf[16];
    // Same width with a negative sign and no leading zero; k = 1 gives "-.1053E-01", with exponent
    // k % 3.
    std::snprintf(buf, sizeof buf, "-.%04dE-%02d", 1000 + (k * 53) % 9000, k % 3);
    return buf;
}

std::string handOffFile(int points) {
    std::string text;
    // Points are numbered from 1 so that the k-th line holds xText(k) and yText(k).
    for (int k = 1; k <= points; ++k) text += handOffLine(xText(k), yText(k));
    return text;
}

TEST(HandOffFile, ReadsPointsUntilARecordIsNotTwoNumbers) {
    struct Case {
        const char* name;
        std::string text;
        int count;
        bool over;
    };
    // Reading stops at the first record that is not two finite numbers within single precision
    // (0.1000E+40 overflows a float); blank lines are skipped; at most 396 points are kept, and
    // overCapacity is set when more follow.
    const Case cases[] = {
        {"empty file", "", 0, false},
        {"smallest contour", handOffFile(8), 8, false},
        {"10 x 12 contour", handOffFile(40), 40, false},
        {"no line end after the last point", handOffFile(7) + " 0.1000E+01 0.2000E+01", 8, false},
        {"a word stops the reading", handOffFile(5) + " abc def\n" + handOffFile(3), 5, false},
        {"a lone number at the end", handOffFile(6) + " 0.1000E+01\n", 6, false},
        {"an infinity is no point", handOffFile(4) + " Infinity 0.1000E+01\n" + handOffFile(2), 4, false},
        {"a value beyond single precision", handOffFile(3) + " 0.1000E+40 0.1000E+01\n", 3, false},
        {"blank lines are skipped", "\n" + handOffFile(2) + "\n\n" + handOffFile(2), 4, false},
        {"exactly the capacity", handOffFile(396), 396, false},
        {"one point beyond the capacity", handOffFile(397), 396, true},
        {"far beyond the capacity", handOffFile(600), 396, true},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        const HandOffPoints p = readHandOffPoints(in);
        EXPECT_EQ(p.count(), c.count) << c.name;
        // x and y grow together, so the count is the same whichever vector is used.
        EXPECT_EQ(p.y.size(), p.x.size()) << c.name;
        EXPECT_EQ(p.overCapacity, c.over) << c.name;
    }
}

TEST(HandOffFile, KeepsEachPointAsTheSinglePrecisionValueOfItsText) {
    std::istringstream in(handOffFile(396));
    const HandOffPoints p = readHandOffPoints(in);
    ASSERT_EQ(p.count(), 396);
    for (int k = 1; k <= 396; ++k) {
        // Exact equality holds because both sides are the float that strtof makes from the same
        // text.
        ASSERT_EQ(p.x[std::size_t(k - 1)], std::strtof(xText(k).c_str(), nullptr)) << k;
        ASSERT_EQ(p.y[std::size_t(k - 1)], std::strtof(yText(k).c_str(), nullptr)) << k;
    }
}

TEST(HandOffFile, AMissingFileIsNoAnswer) {
    testfiles::TempFolder dir;
    // A missing file gives no value at all, not an empty point list.
    EXPECT_FALSE(readHandOffFile(dir / kHandOffFile).has_value());
    // The temporary stream is flushed and closed at the end of the statement, before the file is
    // read.
    std::ofstream(dir / kHandOffFile) << handOffFile(8);
    const std::optional<HandOffPoints> p = readHandOffFile(dir / kHandOffFile);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->count(), 8);
}

TEST(HandOffCounts, TypedCountsAreCheckedReadFirstThenEtaThenQsi) {
    struct Case {
        const char* eta;
        const char* qsi;
        HandOffFault fault;
        int nEta, nQsi;
    };
    // Outer blanks are accepted; a read error in either count outranks a range error ("abc" with
    // "101"), and the eta range outranks the qsi range ("2" with "101"); both must lie from 3 to
    // 100.
    const Case cases[] = {
        {"10", "12", HandOffFault::None, 10, 12},
        {"   10   ", " 12", HandOffFault::None, 10, 12},
        {"3", "3", HandOffFault::None, 3, 3},
        {"100", "100", HandOffFault::None, 100, 100},
        {"", "12", HandOffFault::ReadError, 0, 0},
        {"10", "    ", HandOffFault::ReadError, 0, 0},
        {"ten", "12", HandOffFault::ReadError, 0, 0},
        {"1.5", "12", HandOffFault::ReadError, 0, 0},
        {",", "12", HandOffFault::ReadError, 0, 0},
        {"abc", "101", HandOffFault::ReadError, 0, 0},
        {"2", "12", HandOffFault::EtaRange, 0, 0},
        {"101", "12", HandOffFault::EtaRange, 0, 0},
        {"-5", "12", HandOffFault::EtaRange, 0, 0},
        {"2", "101", HandOffFault::EtaRange, 0, 0},
        {"10", "2", HandOffFault::QsiRange, 0, 0},
        {"100", "101", HandOffFault::QsiRange, 0, 0},
    };
    for (const Case& c : cases) {
        const TypedCounts t = checkTypedCounts(c.eta, c.qsi);
        EXPECT_EQ(t.fault, c.fault) << '"' << c.eta << "\" \"" << c.qsi << '"';
        // The counts are compared only on success; for failures they are not checked.
        if (c.fault == HandOffFault::None) {
            EXPECT_EQ(t.nEta, c.nEta);
            EXPECT_EQ(t.nQsi, c.nQsi);
        }
    }
}

HandOffPoints pointsOf(int count, bool over = false) {
    std::istringstream in(handOffFile(count));
    HandOffPoints p = readHandOffPoints(in);
    // over can force the overCapacity flag for a file of any length.
    p.overCapacity = p.overCapacity || over;
    return p;
}

TEST(HandOffCounts, ConfirmationNeedsTwiceBothCountsLessFourPoints) {
    struct Case {
        const char* eta;
        const char* qsi;
        int points;
        bool over;
        HandOffFault fault;
    };
    // 3 x 3 needs exactly 2(3+3)-4 = 8 points, and 10 x 12 needs 40 in either order; a full file
    // with overCapacity set is rejected even with 396 points; faults in the counts come before the
    // point check.
    const Case cases[] = {
        {"3", "3", 8, false, HandOffFault::None},
        {"3", "3", 7, false, HandOffFault::Incompatible},
        {"3", "3", 9, false, HandOffFault::Incompatible},
        {"10", "12", 40, false, HandOffFault::None},
        {"12", "10", 40, false, HandOffFault::None},
        {"10", "12", 41, false, HandOffFault::Incompatible},
        {"100", "100", 396, false, HandOffFault::None},
        {"100", "100", 396, true, HandOffFault::Incompatible},
        {"2", "3", 6, false, HandOffFault::EtaRange},
        {"", "3", 8, false, HandOffFault::ReadError},
        {"3", "101", 8, false, HandOffFault::QsiRange},
    };
    for (const Case& c : cases) {
        const HandOffPoints p = pointsOf(c.points, c.over);
        EXPECT_EQ(confirmTypedCounts(c.eta, c.qsi, p).fault, c.fault)
            << c.eta << " x " << c.qsi << " with " << c.points << (c.over ? " and more" : "");
    }
}

TEST(HandOffCounts, NoPairOfCountsFitsAnOddNumberOrAFileBeyondTheCapacity) {
    const HandOffPoints odd = pointsOf(41);
    const HandOffPoints beyond = pointsOf(397);
    ASSERT_TRUE(beyond.overCapacity);
    int accepted396 = 0;
    const HandOffPoints full = pointsOf(396);
    // All 98 x 98 pairs: 2(e+q)-4 is always even, so 41 points never fit, and 396 needs e+q = 200,
    // which only 100 x 100 reaches within range.
    for (int e = 3; e <= 100; ++e)
        for (int q = 3; q <= 100; ++q) {
            const std::string et = std::to_string(e), qt = std::to_string(q);
            ASSERT_EQ(confirmTypedCounts(et, qt, odd).fault, HandOffFault::Incompatible);
            ASSERT_EQ(confirmTypedCounts(et, qt, beyond).fault, HandOffFault::Incompatible);
            if (confirmTypedCounts(et, qt, full).fault == HandOffFault::None) ++accepted396;
        }
    EXPECT_EQ(accepted396, 1);  // only 100 x 100
}

TEST(HandOffCounts, EveryFaultHasItsMessageInBothLanguages) {
    struct Case {
        HandOffFault fault;
        const char* portuguese;
        const char* english;
    };
    const Case cases[] = {
        {HandOffFault::ReadError, "Erro lendo um valor. Por favor reinforme!",
         "Error reading a value. Please inform again!"},
        {HandOffFault::EtaRange, "O número inicial de linhas eta não pode ser menor que 3 ou maior que 100!",
         "The initial number of eta lines cannot be smaller than 3 or greater than 100!"},
        {HandOffFault::QsiRange, "O número inicial de linhas qsi não pode ser menor que 3 ou maior que 100!",
         "The initial number of qsi lines cannot be smaller than 3 or greater than 100!"},
        {HandOffFault::Incompatible,
         "Os números informados não são compatíveis com o número de dados digitalizados. Por favor reinforme.",
         "The informed numbers are incompatible with the number of digitized data. Please inform again."},
    };
    // Any language other than 1, 0 included, gives the English text.
    for (const Case& c : cases) {
        EXPECT_EQ(handOffMessage(c.fault, 1), c.portuguese);
        EXPECT_EQ(handOffMessage(c.fault, 2), c.english);
        EXPECT_EQ(handOffMessage(c.fault, 0), c.english);
    }
    EXPECT_EQ(handOffMessage(HandOffFault::None, 1), "");
}

TEST(HandOffCounts, TypedTextsAreShownWithoutOuterBlanks) {
    // Only outer blanks are removed; inner ones are kept.
    EXPECT_EQ(trimBlanks("   12  "), "12");
    EXPECT_EQ(trimBlanks("1 2"), "1 2");
    EXPECT_EQ(trimBlanks(std::string(60, ' ')), "");
    EXPECT_EQ(trimBlanks(""), "");
}

// Builds points directly, without the reader, so values that no generated file contains (1e20,
// 12345678) can be written.
HandOffPoints literalPoints(std::vector<std::pair<float, float>> xy) {
    HandOffPoints p;
    for (auto [x, y] : xy) {
        p.x.push_back(x);
        p.y.push_back(y);
    }
    return p;
}

TEST(ContourFileFromPoints, HeaderThenOnePointPerRecordInFreeFormat) {
    const HandOffPoints p = literalPoints({{1.234f, -56.78f},
                                           {0.0f, 100.0f},
                                           {0.01f, 12345678.0f},
                                           {-0.5f, 9999999.0f},
                                           {3.0f, 1.0e-5f},
                                           {-1.0e20f, 7.5f},
                                           {0.1f, 0.2f},
                                           {2.0f, -3.0f}});
    // Header: both counts in width 12, then the remark. Each point line holds two fields of 15
    // characters. Fixed form with seven significant digits is padded with four blanks at the end,
    // while very small or very large values take E form (0.01 as 0.1000000E-01); 9999999 stays
    // fixed as "9999999.".
    const std::string english =
        "           3           3   <- number of eta lines and number of qsi lines\n"
        "   1.234000      -56.78000    \n"
        "   0.000000       100.0000    \n"
        "  0.1000000E-01  0.1234568E+08\n"
        " -0.5000000       9999999.    \n"
        "   3.000000      0.1000000E-04\n"
        " -0.1000000E+21   7.500000    \n"
        "  0.1000000      0.2000000    \n"
        "   2.000000      -3.000000    \n";
    EXPECT_EQ(contourFileText(3, 3, p, 2), english);
    const std::string portuguese = contourFileText(3, 3, p, 1);
    // Only the header line differs between the languages; the point lines are the same.
    EXPECT_EQ(portuguese.substr(0, portuguese.find('\n') + 1),
              "           3           3   <- número de linhas eta e número de linhas qsi\n");
    EXPECT_EQ(portuguese.substr(portuguese.find('\n')), english.substr(english.find('\n')));
}

// Earlier builds wrote every fixed-form value with its four blanks in front;
// such a file gives the same grid as one written now.
TEST(ContourFileFromPoints, FilesOfEarlierBuildsReadTheSame) {
    const HandOffPoints p = literalPoints({{1.234f, -56.78f}, {0.0f, 100.0f}, {0.01f, 12345678.0f},
                                           {-0.5f, 9999999.0f}, {3.0f, 1.0e-5f}, {-1.0e20f, 7.5f},
                                           {0.1f, 0.2f}, {2.0f, -3.0f}});
    const std::string earlier =
        "           3           3   <- number of eta lines and number of qsi lines\n"
        "       1.234000      -56.78000\n"
        "       0.000000       100.0000\n"
        "  0.1000000E-01  0.1234568E+08\n"
        "     -0.5000000       9999999.\n"
        "       3.000000  0.1000000E-04\n"
        " -0.1000000E+21       7.500000\n"
        "      0.1000000      0.2000000\n"
        "       2.000000      -3.000000\n";
    const std::string now = contourFileText(3, 3, p, 2);
    // The texts differ in where the blanks go, yet the read grids match node by node.
    ASSERT_NE(now, earlier);
    auto before = std::make_unique<GridData>();
    auto after = std::make_unique<GridData>();
    std::istringstream oldIn(earlier), newIn(now);
    ASSERT_EQ(readContourFile(oldIn, *before), DataFileError::None);
    ASSERT_EQ(readContourFile(newIn, *after), DataFileError::None);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(before->x(i, j), after->x(i, j)) << i << "," << j;
            EXPECT_EQ(before->y(i, j), after->y(i, j)) << i << "," << j;
        }
    // 1.234 comes back as the double literal because the file holds the decimal text "1.234000",
    // not the float's binary value.
    EXPECT_EQ(after->x(1, 1), 1.234);
    EXPECT_EQ(after->y(3, 3), -3.0);
}

TEST(ContourFileFromPoints, ReadsBackAsTheBoundaryInContourOrder) {
    for (int language : {1, 2}) {
        const int nEta = 4, nQsi = 5;
        // For 4 x 5 the boundary has 5 + 2*2 + 5 = 14 nodes, which the ASSERT below compares with
        // the point count.
        const HandOffPoints p = pointsOf(contourPointCount(nEta, nQsi));
        std::istringstream in(contourFileText(nEta, nQsi, p, language));
        auto g = std::make_unique<GridData>();
        ASSERT_EQ(readContourFile(in, *g), DataFileError::None);
        EXPECT_EQ(g->nEta, nEta);
        EXPECT_EQ(g->nQsi, nQsi);
        // The k-th point clicked is the k-th boundary node of the contour
        // order, and each value comes back as the number the digitizer wrote.
        std::vector<std::pair<int, int>> order;
        // Contour order: the whole first row, then the first and last node of each inner row in
        // turn, then the whole last row.
        for (int j = 1; j <= nQsi; ++j) order.push_back({1, j});
        for (int i = 2; i < nEta; ++i) {
            order.push_back({i, 1});
            order.push_back({i, nQsi});
        }
        for (int j = 1; j <= nQsi; ++j) order.push_back({nEta, j});
        ASSERT_EQ(int(order.size()), p.count());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const auto [i, j] = order[k];
            // Compared with strtod of the digitizer's text, so the float's seven significant
            // digits in the file must read back to that double.
            EXPECT_EQ(g->x(i, j), std::strtod(xText(int(k) + 1).c_str(), nullptr)) << k;
            EXPECT_EQ(g->y(i, j), std::strtod(yText(int(k) + 1).c_str(), nullptr)) << k;
        }
    }
}

TEST(ContourFileFromPoints, WritesTheFileWhole) {
    testfiles::TempFolder dir;
    const HandOffPoints p = pointsOf(8);
    // 3000 characters is longer than the contour text, so equality below shows the old content was
    // replaced, not partly overwritten.
    std::ofstream(dir / "contour.txt") << std::string(3000, 'x');
    // An empty string means success; a folder that does not exist gives a nonempty message.
    EXPECT_EQ(writeContourFile(dir / "contour.txt", 3, 3, p, 2), "");
    EXPECT_EQ(testfiles::contentOf(dir / "contour.txt"), contourFileText(3, 3, p, 2));
    EXPECT_NE(writeContourFile(dir / "no such folder/contour.txt", 3, 3, p, 2), "");
}

TEST(CountsDialog, TextsOfBothFormsAndLanguages) {
    // false gives the asking form, true the confirming form, and the second argument is the
    // language; only the confirming form has a title.
    const CountsDialogTexts ask = countsDialogTexts(false, 2), confirm = countsDialogTexts(true, 1);
    EXPECT_EQ(ask.caption, "Dimension");
    EXPECT_EQ(ask.title1033, "");
    EXPECT_EQ(ask.group1035, "Digitize grid contour with...");
    EXPECT_EQ(ask.label1034, "Number of horizontal lines (eta):");
    EXPECT_EQ(confirm.caption, "Dimension");
    EXPECT_EQ(confirm.title1033, "     Confirmação de informações");
    EXPECT_EQ(confirm.group1035, "Digitalizar contorno de malha com:");
    EXPECT_EQ(confirm.label1036, "Número de linhas verticais qsi:");
    EXPECT_EQ(confirm.cancel2, "&Cancelar");
    EXPECT_EQ(countsDialogTexts(true, 2).title1033, "    Confirmation of information");
}

}  // namespace
