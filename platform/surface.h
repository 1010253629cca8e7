// The drawing surface: an RGB image that both threads draw on under one lock,
// with the current colour, position, font and a 256-entry palette. A drawing
// sequence (a picture, a status box, a legend) holds the surface from its
// first call to its last, so that no colour, position or font of the other
// thread slips into it.
//
// Drawing rules (pixel-exact):
//  - no antialiasing;
//  - lineTo draws both end points and moves the current position to the end;
//  - rectangles and ellipses take an inclusive bounding box: (x1,y1)-(x2,y2)
//    covers x2-x1+1 by y2-y1+1 pixels, outline or filled;
//  - text starts with the upper-left corner of its cell at the current
//    position, in the current colour, on a transparent background, and moves
//    the position to the end of the text.
#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/types.h"

namespace plat {

class Surface {
    // Recursive, so that a thread holding a sequence makes its own calls;
    // counts the threads that wait for it.
    class SequenceMutex {
    public:
        void lock() {
            if (m_.try_lock())
                return;
            waiting_.fetch_add(1);
            m_.lock();
            waiting_.fetch_sub(1);
        }
        bool try_lock() { return m_.try_lock(); }
        void unlock() { m_.unlock(); }
        int waiting() const { return waiting_.load(); }

    private:
        std::recursive_mutex m_;
        std::atomic<int> waiting_{0};
    };

public:
    Surface(int width, int height);

    // Holds the surface for a drawing sequence until it is destroyed: the
    // other thread's calls wait meanwhile. Only surface calls belong inside
    // a sequence: a platform service waits for the GUI thread, which waits
    // for the surface to paint the window.
    using Hold = std::unique_lock<SequenceMutex>;
    [[nodiscard]] Hold hold() const { return Hold(mutex_); }
    // How many threads wait for the surface now (for tests).
    int waitingThreads() const { return mutex_.waiting(); }

    // Limits of the surface: a side of at most kMaxSide pixels and at most
    // kMaxPixels pixels in all (256 MB of picture).
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;
    // The largest picture loadBitmap draws: 2^28 pixels, room for a page of
    // A2 scanned at 600 dpi (140 million pixels).
    static constexpr std::int64_t kMaxBitmapPixels = std::int64_t(1) << 28;

    // Size. A resize keeps the overlapping part of the picture; new pixels take
    // the background colour. A size past the limits, below 0, or one whose
    // picture cannot be allocated is refused: the surface stays as it was and
    // the answer is false.
    int width() const;
    int height() const;
    bool resize(int width, int height);

    // Colours.
    void setColorRgb(Rgb c);
    void setColorIndex(int index);  // palette entry 0..255
    Rgb color() const;
    void setBackgroundRgb(Rgb c);
    Rgb background() const;
    void clear();  // whole surface to the background colour

    void setPaletteEntry(int index, Rgb c);
    void setStandardPalette();  // entries 0..15 to kStandardColors
    Rgb paletteEntry(int index) const;

    // Lines and shapes.
    void moveTo(int x, int y);
    int currentX() const;
    int currentY() const;
    void lineTo(int x, int y);
    // Lines through `count` points in turn, the points (xs[k * stride],
    // ys[k * stride]): the pixels of moveTo to the first point and lineTo to
    // each next one, drawn under one lock; the current position ends at the
    // last point.
    void polyline(const int* xs, const int* ys, int count, std::ptrdiff_t stride = 1);
    void rectangle(bool filled, int x1, int y1, int x2, int y2);
    void ellipse(bool filled, int x1, int y1, int x2, int y2);
    void setPixel(int x, int y);
    Rgb pixel(int x, int y) const;  // 0 outside the surface

    // Fonts. initFonts() always succeeds; selectFont takes an option string
    // such as "t'Arial'h30w20i" (t face, h height, w width, e bold, i italic,
    // u underline) and answers 0 when the face is installed (or has an
    // installed metric match), -1 when it is refused; a refused font leaves
    // the current one selected. The height is the character cell's, ascent
    // plus descent; the width the average character width.
    int initFonts();
    int selectFont(const std::string& options);
    QFont font() const;
    void outText(const std::string& utf8);
    int textWidth(const std::string& utf8) const;

    // Bitmaps. loadBitmap draws a BMP file with its upper-left corner at
    // (x, y): 0 when drawn, -1 when the file cannot be read, is not a plain
    // file (a pipe, a device or a folder is refused without waiting on it),
    // has more than kMaxBitmapPixels pixels or ends before its pixel data
    // does. Pixels a run-length picture skips take its colour table's first
    // entry. An image of 256 colours or fewer replaces the palette entries
    // its colour table covers, in the file's order.
    int loadBitmap(const std::string& path, int x, int y);
    // Saves the inclusive rectangle (x1,y1)-(x2,y2) as a 24-bit BMP file:
    // 0 on success, -1 on failure.
    int saveBitmap(const std::string& path, int x1, int y1, int x2, int y2) const;
    // The bytes of that BMP file, for a caller that writes the file itself;
    // empty when the rectangle lies outside the surface.
    std::string bitmapFileBytes(int x1, int y1, int x2, int y2) const;

    // A copy of the whole picture (for printing and saving).
    QImage snapshot() const;

    // Brings `shown`, a copy of the picture kept by a viewer, up to date:
    // copies only the pixels that differ from it and answers the region
    // they lie in (for each band of kChangeBand rows, the columns from the
    // first to the last changed pixel), so that a picture redrawn whole
    // after a clear() repaints only what moved. A `shown` of another size
    // becomes a copy of the whole picture, and the region is all of it.
    static constexpr int kChangeBand = 16;
    QRegion updateCopy(QImage& shown) const;

    // Counts changes, so a viewer can tell whether it must repaint.
    unsigned long generation() const;

private:
    void fillRectLocked(int x1, int y1, int x2, int y2, Rgb c);
    void setStandardPaletteLocked();

    mutable SequenceMutex mutex_;
    QImage image_;
    Rgb color_ = 0xFFFFFF;
    Rgb background_ = 0x000000;
    std::array<Rgb, 256> palette_{};
    int curX_ = 0;
    int curY_ = 0;
    QFont font_;
    unsigned long generation_ = 0;
};

// Resolves a font option string to a QFont. Returns false when the face is
// not installed and has no installed metric match.
bool resolveFontOptions(const std::string& options, QFont& out);

// The pixel size at which `font` (its family and style) has the character
// cell (ascent plus descent) nearest to `cellHeight` pixels; of two equally
// near, the smaller.
int pixelSizeForCell(const QFont& font, int cellHeight);

}  // namespace plat
