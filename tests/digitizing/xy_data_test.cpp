/*
 * Checks the texts of the xy Data dialog: which page of 250 points a page number selects, the line
 * that counts the points, and the values written as one record. Mark indices count the four axis
 * marks first, so point n lives at index n + 4, and every call here takes indices, not point
 * numbers.
 */
#include "digitizer/core/xy_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PageCase {
    int points, page;
    int dialogTemplate, firstPoint, lastPoint;
    bool previous, next;
};

TEST(XyData, PagesOf250Points) {
    const PageCase cases[] = {
        {1, 1, 105, 1, 1, false, false},
        {250, 1, 105, 1, 250, false, false},
        {251, 1, 111, 1, 250, false, true},
        {251, 2, 111, 251, 251, true, false},
        {300, 2, 111, 251, 300, true, false},
        {1500, 1, 111, 1, 250, false, true},
        {1500, 5, 111, 1001, 1250, true, true},
        {1500, 6, 111, 1251, 1500, true, false},
    };
    for (const auto& c : cases) {
        // A count of 1500 points becomes 1504; page 5 then spans indices 1005 to 1254, points 1001
        // to 1250, with both buttons on because pages 4 and 6 exist. Up to 250 points the template
        // is 105 and neither button is enabled.
        const auto p = quelvo::xyDataPage(c.points + 4, c.page);
        EXPECT_EQ(p.dialogTemplate, c.dialogTemplate) << c.points << " page " << c.page;
        EXPECT_EQ(p.first - 4, c.firstPoint) << c.points << " page " << c.page;
        EXPECT_EQ(p.last - 4, c.lastPoint) << c.points << " page " << c.page;
        EXPECT_EQ(p.previousEnabled, c.previous) << c.points << " page " << c.page;
        EXPECT_EQ(p.nextEnabled, c.next) << c.points << " page " << c.page;
    }
}

TEST(XyData, CountLineInBothLanguages) {
    EXPECT_EQ(quelvo::xyDataCountLine(304, 255, 304, 2), "300 points. (Showing: 251 up to 300)");
    EXPECT_EQ(quelvo::xyDataCountLine(304, 255, 304, 1), "300 pontos. (Mostrando: 251 a 300)");
    EXPECT_EQ(quelvo::xyDataCountLine(254, 5, 254, 2), "250 points. (Showing: 1 up to 250)");
}

TEST(XyData, ValuesAreOneFreeFormatRecord) {
    quelvo::MarkTable m;
    m.count = 7;
    m.pointX[5] = 1.0f, m.pointY[5] = 0.5f;
    m.pointX[6] = -2.25f, m.pointY[6] = 0.01f;
    m.pointX[7] = 1234567.0f, m.pointY[7] = 0.0f;
    // X then Y for each index from 5 through 7, fifteen columns each, on one line: 0.01 turns to E
    // notation while 1234567 stays fixed with a trailing point.
    EXPECT_EQ(quelvo::xyDataValues(m, 5, 7),
              "       1.000000      0.5000000      -2.250000  0.1000000E-01       1234567.       0.000000");
    EXPECT_EQ(quelvo::xyDataValues(m, 6, 6), "      -2.250000  0.1000000E-01");
}

}  // namespace
