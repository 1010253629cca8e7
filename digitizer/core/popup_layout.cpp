#include "digitizer/core/popup_layout.h"

namespace quelvo {

int popupWidthFor(int widestText) {
    const int needed = 10 + widestText + 4;
    return needed > kPopupWidth ? needed : kPopupWidth;
}

PopupCorner popupCorner(int x, int y, int width) {
    return {x + width < 1170 ? x : x - width, y < 760 ? y : y - kPopupHeight, width};
}

int popupRowAt(PopupCorner corner, int x, int y) {
    if (x < corner.left || x > corner.left + corner.width)
        return 0;
    const int dy = y - corner.top;
    if (dy < 0 || dy > kPopupHeight)
        return 0;
    if (dy <= 20)
        return 1;
    return (dy - 1) / 20 + 1;
}

}  // namespace quelvo
