// Where the chart's pop-up menu opens and which of its six rows a click
// falls on. The menu is 90 x 120 pixels, six rows of 20.
#pragma once

namespace quelvo {

constexpr int kPopupWidth = 90;
constexpr int kPopupHeight = 120;
constexpr int kPopupRows = 6;

// The menu's upper-left corner and its width: 90, or wider when a row's
// text would reach past that (the Portuguese hosted "Salva para Tramora").
struct PopupCorner {
    int left, top;
    int width = kPopupWidth;
};

// The width that holds texts of `widestText` pixels drawn 10 pixels in from
// the left edge, with a margin of 4 on the right; at least 90.
int popupWidthFor(int widestText);

// Right of and below the pointer; to the left when the menu would reach the
// frame line's neighbourhood (x + width >= 1170: x >= 1080 for the 90-pixel
// menu) and upwards near the bottom (y >= 760).
PopupCorner popupCorner(int x, int y, int width = kPopupWidth);

// The row (1..6) under (x, y) for a menu at `corner`, 0 outside it. Row 1
// spans y 0..20 from the top, row r > 1 spans 20(r-1)+1 .. 20r; the rows
// span the menu's width.
int popupRowAt(PopupCorner corner, int x, int y);

// The action a row starts: row r runs action r + 1.
constexpr int popupRowAction(int row) { return row + 1; }

}  // namespace quelvo
