// The grid picture as the program drew it before each node was converted
// once per picture, kept for the whole-program benchmark: every segment end
// converted anew in extended precision, and every segment drawn through its
// own locked line call, whose raster divides in 128 bits at every pixel.
// Normal layout only (the progress pictures and the window's picture).
#pragma once

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

#include "grid/frame/gera.h"
#include "grid/frame/view_math.h"

namespace reference {

using i64 = std::int64_t;
using i128 = __int128;

inline long clampedOffset(double coordinate, float min, float scale) {
    const long double offset =
        (static_cast<long double>(coordinate) - static_cast<long double>(min)) * static_cast<long double>(scale);
    if (std::isnan(offset)) return tramora::kPixelLimit;
    const long double r = std::roundl(offset);
    if (r > tramora::kPixelLimit) return tramora::kPixelLimit;
    if (r < -tramora::kPixelLimit) return -tramora::kPixelLimit;
    return static_cast<long>(r);
}

// The line raster: the pixel nearest the ideal line on every step of the
// major axis.
class Canvas {
public:
    Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) { clear(); }

    void clear() {
        std::lock_guard lock(mutex_);
        image_.fill(0xFFFFFFFFu);
        ++generation_;
    }
    void setColor(unsigned rgb) {
        std::lock_guard lock(mutex_);
        color_ = 0xFF000000u | rgb;
    }
    void moveTo(int x, int y) {
        std::lock_guard lock(mutex_);
        curX_ = x;
        curY_ = y;
    }
    void lineTo(int x, int y) {
        std::lock_guard lock(mutex_);
        drawLine(curX_, curY_, x, y);
        curX_ = x;
        curY_ = y;
        ++generation_;
    }
    const QImage& image() const { return image_; }

private:
    void plot(i64 x, i64 y) {
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
        reinterpret_cast<QRgb*>(image_.scanLine(int(y)))[x] = color_;
    }
    static i64 roundedFraction(i64 t, i64 num, i64 den) {
        return i64((i128(2) * t * num + den) / (i128(2) * den));
    }
    void drawLine(i64 x0, i64 y0, i64 x1, i64 y1) {
        const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
        if (!xMajor) {
            std::swap(x0, y0);
            std::swap(x1, y1);
        }
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const i64 major = x1 - x0;
        const i64 minor = std::abs(y1 - y0);
        const i64 step = y1 >= y0 ? 1 : -1;
        const i64 limit = (xMajor ? image_.width() : image_.height()) - 1;
        const i64 tFirst = std::max<i64>(0, -x0);
        const i64 tLast = std::min<i64>(major, limit - x0);
        for (i64 t = tFirst; t <= tLast; ++t) {
            const i64 a = x0 + t;
            const i64 b = y0 + step * (major == 0 ? 0 : roundedFraction(t, minor, major));
            if (xMajor)
                plot(a, b);
            else
                plot(b, a);
        }
    }

    std::mutex mutex_;
    QImage image_;
    QRgb color_ = 0xFF000000u;
    int curX_ = 0, curY_ = 0;
    unsigned long generation_ = 0;
};

// The eta and qsi lines of the grid (no circles), each segment's ends
// converted as it is drawn.
inline void drawGridLines(const tramora::GridData& g, Canvas& c, int ox, int oy, float sx, float sy, float xMin,
                          float yMin) {
    auto px = [&](double x) { return ox + int(clampedOffset(x, xMin, sx)); };
    auto py = [&](double y) { return oy - int(clampedOffset(y, yMin, sy)); };
    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi - 1; ++j) {
            const int x1 = px(g.x(i, j)), y1 = py(g.y(i, j));
            const int x2 = px(g.x(i, j + 1)), y2 = py(g.y(i, j + 1));
            c.moveTo(x1, y1);
            c.lineTo(x2, y2);
        }
    for (int j = 1; j <= g.nQsi; ++j)
        for (int i = 1; i <= g.nEta - 1; ++i) {
            c.moveTo(px(g.x(i, j)), py(g.y(i, j)));
            c.lineTo(px(g.x(i + 1, j)), py(g.y(i + 1, j)));
        }
}

// The picture of the window: the grid lines on the canvas, then the legend
// strip, the legend and the title on the program's surface.
inline void picture(tramora::Tramora& t, Canvas& c) {
    const tramora::ViewState& v = t.view;
    auto& s = t.p.surface();
    c.setColor(s.paletteEntry(tramora::gridColorFromFile(t.prefs.gridColor.load())));
    drawGridLines(t.grid(), c, v.plotOriginX, v.plotOriginY, v.scaleX, v.scaleY, v.gridXMin, v.gridYMin);
    const int ox = v.plotOriginX, oy = v.plotOriginY;
    s.setColorRgb(0xFFFFFF);
    s.rectangle(true, ox - 10, oy + 20, ox + 850, oy + 55);
    s.setColorRgb(0x000000);
    s.moveTo(ox, oy + 30);
    s.outText(tramora::padded(t.view.legendText, tramora::kLegendLength));
    s.moveTo(ox + 80, oy == 470 ? oy - 470 : oy - 480);
    s.outText(tramora::trimRight(v.pictureTitle));
}

}  // namespace reference
