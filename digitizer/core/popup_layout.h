// Where the chart's pop-up menu opens and which of its six rows a click
// falls on. The menu is 90 x 120 pixels, six rows of 20.
#pragma once

namespace quelvo {

constexpr int kPopupWidth = 90;
constexpr int kPopupHeight = 120;
constexpr int kPopupRows = 6;

struct PopupCorner {
    int left, top;
};

// Right of and below the pointer; to the left near the right edge
// (x >= 1080) and upwards near the bottom (y >= 760).
PopupCorner popupCorner(int x, int y);

// The row (1..6) under (x, y) for a menu at `corner`, 0 outside it. Row 1
// spans y 0..20 from the top, row r > 1 spans 20(r-1)+1 .. 20r.
int popupRowAt(PopupCorner corner, int x, int y);

// The action a row starts: row r runs action r + 1.
constexpr int popupRowAction(int row) { return row + 1; }

}  // namespace quelvo
