// The look-alike toolbar of the Zavrex start screen: 28 buttons in five
// framed groups, two columns. Only a picture; none of its buttons reacts.
#include "digitizer/frame/dispatcher.h"
#include "digitizer/frame/toolbar.h"
#include "digitizer/frame/zav3.h"

namespace quelvo {

namespace {

// One button as the table gives it: its group, its column, and how far its row lies below the
// column's first row. zavButtons turns these into surface positions.
struct ButtonRow {
    int group;
    bool right;
    int rowOffset;
    const char* caption;
    int captionOffset;
};

// Each group must stay one unbroken run, in drawing order, because ZAV_BUTTONS frames every run of
// equal group numbers as one box. Rows step by 18, and the larger steps between groups leave room
// for the frames.
const ButtonRow kRows[kZavButtonCount] = {
    {1, false, 0, "New", 3},    {1, false, 18, "Open", 2},  {1, false, 36, "Imp", 6},
    {1, false, 54, "Edit", 5},  {1, false, 72, "Appl", 5},  {1, false, 90, "Expl", 5},
    {1, false, 108, "Exit", 5}, {2, false, 152, "Find", 4}, {2, false, 170, "Libr", 6},
    {2, false, 188, "User", 4}, {2, false, 206, "R Fin", 2}, {2, false, 224, "R Fit", 3},
    {2, false, 242, "R Gr", 4}, {2, false, 260, "Files", 3}, {3, true, 0, "Treat", 3},
    {3, true, 18, "Non", 5},    {3, true, 36, "Prop", 4},   {4, true, 67, "S Eq", 4},
    {4, true, 85, "I D", 9},    {4, true, 103, "Root", 5},  {4, true, 121, "G 2D", 4},
    {4, true, 139, "G 3D", 4},  {4, true, 157, "Note", 4},  {4, true, 175, "Calc", 4},
    {5, true, 206, "About", 2}, {5, true, 224, "Help", 4},  {5, true, 242, "Tip", 8},
    {5, true, 260, "Home", 2},
};

constexpr plat::Rgb kPlate = 0xB0B0B0;
constexpr plat::Rgb kGreyInk = 0x808080;

// Only a width of exactly 640 gives the narrow layout; every other width gets the wide one.
bool narrowSurface(int width) { return width == 640; }

}  // namespace

// Example: on a wide surface the left column's x is 13 + 5 = 18, the right column's is 18 + 573 =
// 591, and Open's row y is 53 + 65 + 18 = 136. On a 640 surface the same three values are 5, 482
// and 83.
void zavButtons(int surfaceWidth, ZavButton out[kZavButtonCount]) {
    const bool narrow = narrowSurface(surfaceWidth);
    const int x1 = narrow ? 0 : 13;
    const int y1 = narrow ? 0 : 53;
    const int columnDistance = narrow ? 477 : 573;
    const int left = x1 + 5;
    for (int i = 0; i < kZavButtonCount; ++i) {
        const ButtonRow& r = kRows[i];
        out[i] = {r.caption, r.captionOffset, r.right ? left + columnDistance : left, y1 + 65 + r.rowOffset,
                  r.right, r.group};
    }
}

bool ZAV_BUTTONS(plat::Surface& s) {
    const bool narrow = narrowSurface(s.width());
    ZavButton buttons[kZavButtonCount];
    zavButtons(s.width(), buttons);
    const bool font = selectFirstFont(s, fontChain("h12e"));

    // Each pass takes one run of buttons of the same group, first to last inclusive, draws it, and
    // then moves on to the next run.
    int first = 0;
    while (first < kZavButtonCount) {
        int last = first;
        while (last + 1 < kZavButtonCount && buttons[last + 1].group == buttons[first].group)
            ++last;
        const int x = buttons[first].x;
        // In the wide layout only, a black and a white outline two pixels apart frame the group.
        // Example: group 1 at x = 18, with rows from y 118 to 226, gets black from 11,116 to
        // 59,250 and white from 9,114 to 57,248.
        if (!narrow) {
            const int yf = buttons[first].y;
            const int yl = buttons[last].y;
            s.setColorRgb(0x000000);
            s.rectangle(false, x - 7, yf - 2, x + 41, yl + 24);
            s.setColorRgb(0xFFFFFF);
            s.rectangle(false, x - 9, yf - 4, x + 39, yl + 22);
        }
        for (int i = first; i <= last; ++i) {
            const ZavButton& b = buttons[i];
            s.setColorRgb(kPlate);
            s.rectangle(true, b.x + 2, b.y + 5, b.x + 28, b.y + 15);
            // Without a caption font the plates and marks are still drawn, only blank.
            if (font) {
                s.setColorRgb(kGreyInk);
                s.moveTo(b.x + b.captionOffset, b.y + 4);
                s.outText(b.caption);
            }
            s.setColorRgb(kGreyInk);
            // The mark beside the box is a small square in the right column and a thin bar as tall
            // as the box in the left column.
            if (b.rightColumn)
                s.rectangle(true, b.x + 33, b.y + 9, b.x + 36, b.y + 12);
            else
                s.rectangle(true, b.x + 33, b.y + 3, b.x + 34, b.y + 16);
        }
        first = last + 1;
    }
    return font;
}

// Draws each button's bevel over the rows of its box, y + 3 to y + 17. It takes the layout again
// from the surface's width.
void ZAV_BUTTONUP(plat::Surface& s) {
    ZavButton buttons[kZavButtonCount];
    zavButtons(s.width(), buttons);
    for (const ZavButton& b : buttons)
        BUTTON_BEVEL(s, b.x, 0, b.y + 3, b.y + 17, true);
}

}  // namespace quelvo
