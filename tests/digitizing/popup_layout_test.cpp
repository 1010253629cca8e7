/*
 * popupCorner places a popup near a click inside a 1180 by 890 work area, moving it away from the
 * right and bottom edges, and popupRowAt tells which of its six rows a point falls on.
 */
#include "digitizer/core/popup_layout.h"

#include <gtest/gtest.h>

namespace {

// (1079, 759) keeps its corner, while (1080, 760) moves 90 left and 120 up, to (990, 640).
TEST(PopupLayout, CornerFlipsNearTheRightAndBottomEdges) {
    const struct {
        int x, y, left, top;
    } cases[] = {
        {500, 300, 500, 300}, {1100, 800, 1010, 680}, {1079, 759, 1079, 759}, {1080, 760, 990, 640},
        {1179, 889, 1089, 769}, {0, 67, 0, 67},
    };
    for (const auto& c : cases) {
        const quelvo::PopupCorner corner = quelvo::popupCorner(c.x, c.y);
        EXPECT_EQ(corner.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(corner.top, c.top) << c.x << "," << c.y;
        // It stays inside the work area's frame, its own frame included.
        EXPECT_LE(corner.left + 91, 1180);
        EXPECT_LE(corner.top + 121, 890);
    }
}

// Row 1 covers offsets 0 to 20 down and each further row the next 20; offsets outside 0 to 90
// across or 0 to 120 down give 0.
TEST(PopupLayout, RowsAndTheirActions) {
    const quelvo::PopupCorner c{200, 300};
    const struct {
        int dx, dy, row;
    } cases[] = {
        {0, 0, 1},    {90, 20, 1},  {45, 21, 2},  {45, 40, 2},  {45, 41, 3},  {45, 60, 3},
        {45, 61, 4},  {45, 80, 4},  {45, 81, 5},  {45, 100, 5}, {45, 101, 6}, {45, 120, 6},
        {-1, 10, 0},  {91, 10, 0},  {45, -1, 0},  {45, 121, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(quelvo::popupRowAt(c, c.left + k.dx, c.top + k.dy), k.row) << k.dx << "," << k.dy;
    EXPECT_EQ(quelvo::popupRowAction(1), 2);
    EXPECT_EQ(quelvo::popupRowAction(6), 7);
}

}  // namespace
