/*
 * Places the pop-up menu beside the pointer, flipping it left or up near the edges, and maps a
 * click to one of its rows.
 */
#include "digitizer/core/popup_layout.h"

namespace quelvo {

PopupCorner popupCorner(int x, int y) {
    return {x < 1080 ? x : x - kPopupWidth, y < 760 ? y : y - kPopupHeight};
}

int popupRowAt(PopupCorner corner, int x, int y) {
    if (x < corner.left || x > corner.left + kPopupWidth)
        return 0;
    const int dy = y - corner.top;
    if (dy < 0 || dy > kPopupHeight)
        return 0;
    if (dy <= 20)
        return 1;
    return (dy - 1) / 20 + 1;
}

}  // namespace quelvo
