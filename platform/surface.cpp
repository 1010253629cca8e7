#include "platform/surface.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/bitmap_file.h"
#include "platform/runtime.h"

namespace plat {

namespace {

using i64 = std::int64_t;
using i128 = __int128;  // products of two 64-bit extents in the shape rasterisers

QRgb toQRgb(Rgb c) { return 0xFF000000u | (c & 0xFFFFFFu); }

int clampToInt(i64 v) {
    return int(std::clamp<i64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Raster primitives on an RGB32 image. They clip against the image, take
// 64-bit coordinates so that far-away shapes cannot overflow, and write pixels
// directly: no antialiasing, no pen-width rules.
void plot(QImage& img, i64 x, i64 y, Rgb c) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    reinterpret_cast<QRgb*>(img.scanLine(int(y)))[x] = toQRgb(c);
}

void hline(QImage& img, i64 x1, i64 x2, i64 y, Rgb c) {
    if (y < 0 || y >= img.height())
        return;
    x1 = std::max<i64>(x1, 0);
    x2 = std::min<i64>(x2, img.width() - 1);
    if (x1 > x2)
        return;
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(int(y)));
    std::fill(row + x1, row + x2 + 1, toQRgb(c));
}

void fillBox(QImage& img, i64 x1, i64 y1, i64 x2, i64 y2, Rgb c) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const i64 top = std::max<i64>(y1, 0);
    const i64 bottom = std::min<i64>(y2, img.height() - 1);
    for (i64 y = top; y <= bottom; ++y)
        hline(img, x1, x2, y, c);
}

// A line with both end points, the pixel nearest the ideal line on every step
// of the major axis: at step t the minor axis has moved t*minor/major,
// rounded with halves up. The pixel set does not depend on the direction the
// line is drawn in, so drawing it back in the background colour erases it.
// Only the steps that fall inside the image are visited.
void drawLine(QImage& img, i64 x0, i64 y0, i64 x1, i64 y1, Rgb c) {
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
    const i64 limit = (xMajor ? img.width() : img.height()) - 1;
    const i64 tFirst = std::max<i64>(0, -x0);
    const i64 tLast = std::min<i64>(major, limit - x0);
    if (tFirst > tLast)
        return;
    // The minor offset at step t is (2*t*minor + major) / (2*major): its
    // quotient and remainder at the first step, then one addition a step
    // (2*minor <= 2*major, so the quotient grows by one at most).
    const i64 den = 2 * std::max<i64>(major, 1);
    i64 moved = 0, remainder = major;  // at step 0
    if (tFirst > 0) {
        const i128 first = i128(2) * tFirst * minor + major;
        moved = i64(first / den);
        remainder = i64(first % den);
    }
    const i64 add = 2 * minor;
    QRgb* const bits = reinterpret_cast<QRgb*>(img.bits());
    const i64 perRow = img.bytesPerLine() / i64(sizeof(QRgb));
    const i64 width = img.width(), height = img.height();
    const QRgb pixel = toQRgb(c);
    for (i64 t = tFirst; t <= tLast; ++t) {
        const i64 a = x0 + t;
        const i64 b = y0 + step * moved;
        const i64 x = xMajor ? a : b, y = xMajor ? b : a;
        if (x >= 0 && y >= 0 && x < width && y < height)
            bits[y * perRow + x] = pixel;
        remainder += add;
        if (remainder >= den) {
            remainder -= den;
            ++moved;
        }
    }
}

i64 isqrt(i128 n) {
    i64 r = i64(std::sqrt(static_cast<long double>(n)));
    while (i128(r) * r > n)
        --r;
    while (i128(r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// Ellipse inscribed in a box of w by h pixels. Row r covers the columns
// [left, right] (box coordinates) whose pixel centres lie inside the ellipse
// through the box's edges:
//     (u/w)^2 + (v/h)^2 <= 1,  u = 2i + 1 - w,  v = 2r + 1 - h.
// Two adjustments keep small and thin ellipses touching all four sides of
// their box: the middle row (two rows when h is even) spans the full width,
// and every row covers at least the middle column (two columns when w is
// even). So a 1- or 2-pixel wide or high box gives a bar, a 3x3 box the full
// square, a 4x4 box a square without its corners and a 5x5 box a disc with
// 3-pixel top and bottom rows. The rule is symmetric left/right, up/down and
// under swapping w and h.
struct EllipseRows {
    i64 w, h;

    bool span(i64 r, i64& left, i64& right) const {
        if (r < 0 || r >= h)
            return false;
        const i64 v = 2 * r + 1 - h;
        i64 u;
        if (std::abs(v) <= 1) {
            u = w - 1;
        } else {
            const i128 n = i128(w) * w * (i128(h) * h - i128(v) * v) / (i128(h) * h);
            u = isqrt(n);
            if ((u - (w - 1)) % 2 != 0)
                --u;
            u = std::max(u, (w - 1) % 2);
        }
        left = (w - 1 - u) / 2;
        right = (w - 1 + u) / 2;
        return true;
    }
};

// Boxes larger than this are not drawn: the products of the rasteriser would
// overflow, and no caller draws shapes a billion pixels across.
constexpr i64 kMaxShapeExtent = i64(1) << 30;

void drawEllipse(QImage& img, bool filled, i64 x1, i64 y1, i64 x2, i64 y2, Rgb c) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const EllipseRows rows{x2 - x1 + 1, y2 - y1 + 1};
    if (rows.w > kMaxShapeExtent || rows.h > kMaxShapeExtent)
        return;
    const i64 first = std::max<i64>(0, -y1);
    const i64 last = std::min<i64>(rows.h - 1, img.height() - 1 - y1);
    for (i64 r = first; r <= last; ++r) {
        i64 left = 0, right = -1;
        rows.span(r, left, right);
        const i64 y = y1 + r;
        if (filled) {
            hline(img, x1 + left, x1 + right, y, c);
            continue;
        }
        // The outline is the filled shape's border: its pixels with a
        // 4-neighbour outside the shape.
        i64 upL = 0, upR = -1, downL = 0, downR = -1;
        const bool inner = rows.span(r - 1, upL, upR) && rows.span(r + 1, downL, downR);
        const i64 innerL = inner ? std::max({left + 1, upL, downL}) : 1;
        const i64 innerR = inner ? std::min({right - 1, upR, downR}) : 0;
        if (innerL > innerR) {
            hline(img, x1 + left, x1 + right, y, c);
        } else {
            hline(img, x1 + left, x1 + innerL - 1, y, c);
            hline(img, x1 + innerR + 1, x1 + right, y, c);
        }
    }
}

// Metric-compatible replacements for faces the programs ask for by name.
struct FontAlias {
    const char* face;
    const char* target;
};
constexpr FontAlias kFontAliases[] = {
    {"arial", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
};

// The installed family matching `face` case-insensitively, or its metric
// match; empty when neither is installed.
QString installedFamily(const QString& face) {
    const QStringList families = QFontDatabase::families();
    auto find = [&](const QString& name) -> QString {
        for (const QString& f : families)
            if (f.compare(name, Qt::CaseInsensitive) == 0)
                return f;
        return {};
    };
    if (QString f = find(face); !f.isEmpty())
        return f;
    for (const FontAlias& a : kFontAliases)
        if (face.compare(QLatin1String(a.face), Qt::CaseInsensitive) == 0)
            return find(QLatin1String(a.target));
    return {};
}

// Reads the digits after an option letter; -1 when there are none.
int readNumber(const std::string& s, std::size_t& pos) {
    if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos])))
        return -1;
    long long n = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        n = std::min<long long>(n * 10 + (s[pos] - '0'), 100000);
        ++pos;
    }
    return int(n);
}

constexpr int kDefaultPixelSize = 16;
constexpr int kDefaultCellHeight = 16;

int cellAt(QFont f, int pixelSize) {
    f.setPixelSize(pixelSize);
    const QFontMetrics m(f);
    return m.ascent() + m.descent();
}

QFont baseFont() {
    QFont f;
    f.setPixelSize(kDefaultPixelSize);
    f.setStyleStrategy(QFont::NoAntialias);
    // Whole-pixel advances: every character of a monospaced face is equally
    // wide, as the width option asks.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

}  // namespace

// The cell grows with the pixel size, so the first size whose cell reaches
// the height is found by bisection, then weighed against the size below it.
// Answers are kept: the programs select the same few fonts again and again.
int pixelSizeForCell(const QFont& font, int cellHeight) {
    cellHeight = std::max(cellHeight, 1);
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(font.family())
                            .arg(int(font.weight()))
                            .arg(int(font.style()))
                            .arg(cellHeight);
    static std::mutex cacheMutex;
    static std::map<QString, int> cache;
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
    }
    int low = 1;
    int high = 4 * cellHeight + 4;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (cellAt(font, mid) >= cellHeight)
            high = mid;
        else
            low = mid + 1;
    }
    int size = low;
    if (size > 1 && cellHeight - cellAt(font, size - 1) <= cellAt(font, size) - cellHeight)
        size -= 1;
    std::lock_guard lock(cacheMutex);
    cache[key] = size;
    return size;
}

// The stretch (in percent) that gives `font` an average character width of
// `width` pixels. Widths are whole pixels after hinting, so the estimate from
// the natural width is tried against its neighbours.
int stretchForWidth(const QFont& font, int width) {
    const qreal natural = QFontMetricsF(font).averageCharWidth();
    if (natural <= 0)
        return 100;
    const int estimate = std::clamp(int(std::lround(100.0 * width / natural)), 1, 4000);
    auto widthAt = [&](int stretch) {
        QFont f = font;
        f.setStretch(stretch);
        return QFontMetrics(f).averageCharWidth();
    };
    int best = estimate;
    int bestMiss = std::abs(widthAt(estimate) - width);
    for (int step = 1; step <= 8 && bestMiss > 0; ++step) {
        for (int stretch : {estimate - step, estimate + step}) {
            if (stretch < 1 || stretch > 4000)
                continue;
            const int miss = std::abs(widthAt(stretch) - width);
            if (miss < bestMiss) {
                best = stretch;
                bestMiss = miss;
            }
        }
    }
    return best;
}

// Options: t'face' (the face, required), hN cell height in pixels, wN average
// character width, e bold, i italic, u underline; letters after the face in
// any order, case-insensitive, anything else ignored. Absent options take
// the defaults: 16 pixels high, natural width, regular.
bool resolveFontOptions(const std::string& options, QFont& out) {
    std::string face;
    bool haveFace = false;
    int height = -1;
    int width = -1;
    bool bold = false, italic = false, underline = false;
    std::size_t pos = 0;
    while (pos < options.size()) {
        const char letter = char(std::tolower(static_cast<unsigned char>(options[pos++])));
        switch (letter) {
        case 't':
            if (pos < options.size() && options[pos] == '\'') {
                const std::size_t close = options.find('\'', pos + 1);
                const std::size_t end = close == std::string::npos ? options.size() : close;
                face = options.substr(pos + 1, end - pos - 1);
                haveFace = true;
                pos = close == std::string::npos ? options.size() : close + 1;
            }
            break;
        case 'h': height = readNumber(options, pos); break;
        case 'w': width = readNumber(options, pos); break;
        case 'e': bold = true; break;
        case 'i': italic = true; break;
        case 'u': underline = true; break;
        default: break;
        }
    }
    if (!haveFace)
        return false;
    const QString family = installedFamily(QString::fromStdString(face).trimmed());
    if (family.isEmpty())
        return false;

    QFont f = baseFont();
    f.setFamily(family);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setPixelSize(pixelSizeForCell(f, height > 0 ? height : kDefaultCellHeight));
    if (width > 0)
        f.setStretch(stretchForWidth(f, width));
    out = f;
    return true;
}

Surface::Surface(int width, int height)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32), font_(baseFont()) {
    image_.fill(toQRgb(background_));
    setStandardPaletteLocked();
}

int Surface::width() const {
    std::lock_guard lock(mutex_);
    return image_.width();
}

int Surface::height() const {
    std::lock_guard lock(mutex_);
    return image_.height();
}

bool Surface::resize(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
        i64(width) * height > kMaxPixels)
        return false;
    QImage next(width, height, QImage::Format_RGB32);
    if (next.isNull() && width > 0 && height > 0)
        return false;  // out of memory
    std::lock_guard lock(mutex_);
    next.fill(toQRgb(background_));
    const int w = std::min(next.width(), image_.width());
    const int h = std::min(next.height(), image_.height());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), w,
                    reinterpret_cast<QRgb*>(next.scanLine(y)));
    image_ = std::move(next);
    ++generation_;
    return true;
}

void Surface::setColorRgb(Rgb c) {
    std::lock_guard lock(mutex_);
    color_ = c & 0xFFFFFF;
}

void Surface::setColorIndex(int index) {
    std::lock_guard lock(mutex_);
    if (index >= 0 && index < int(palette_.size()))
        color_ = palette_[index];
}

Rgb Surface::color() const {
    std::lock_guard lock(mutex_);
    return color_;
}

void Surface::setBackgroundRgb(Rgb c) {
    std::lock_guard lock(mutex_);
    background_ = c & 0xFFFFFF;
}

Rgb Surface::background() const {
    std::lock_guard lock(mutex_);
    return background_;
}

void Surface::clear() {
    std::lock_guard lock(mutex_);
    image_.fill(toQRgb(background_));
    ++generation_;
}

void Surface::setPaletteEntry(int index, Rgb c) {
    std::lock_guard lock(mutex_);
    if (index >= 0 && index < int(palette_.size()))
        palette_[index] = c & 0xFFFFFF;
}

void Surface::setStandardPalette() {
    std::lock_guard lock(mutex_);
    setStandardPaletteLocked();
}

void Surface::setStandardPaletteLocked() {
    std::copy(std::begin(kStandardColors), std::end(kStandardColors), palette_.begin());
}

Rgb Surface::paletteEntry(int index) const {
    std::lock_guard lock(mutex_);
    return index >= 0 && index < int(palette_.size()) ? palette_[index] : 0;
}

void Surface::moveTo(int x, int y) {
    std::lock_guard lock(mutex_);
    curX_ = x;
    curY_ = y;
}

int Surface::currentX() const {
    std::lock_guard lock(mutex_);
    return curX_;
}

int Surface::currentY() const {
    std::lock_guard lock(mutex_);
    return curY_;
}

void Surface::lineTo(int x, int y) {
    std::lock_guard lock(mutex_);
    drawLine(image_, curX_, curY_, x, y, color_);
    curX_ = x;
    curY_ = y;
    ++generation_;
}

void Surface::polyline(const int* xs, const int* ys, int count, std::ptrdiff_t stride) {
    if (count <= 0)
        return;
    std::lock_guard lock(mutex_);
    curX_ = xs[0];
    curY_ = ys[0];
    // A segment between neighbouring pixels (the lines of a fine grid are
    // mostly such steps) is its two end points, which drawLine would give:
    // plotted straight into the picture.
    QRgb* const bits = reinterpret_cast<QRgb*>(image_.bits());
    const i64 perRow = image_.bytesPerLine() / i64(sizeof(QRgb));
    const int width = image_.width(), height = image_.height();
    const QRgb pixel = toQRgb(color_);
    auto plotInside = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            bits[i64(y) * perRow + x] = pixel;
    };
    for (int k = 1; k < count; ++k) {
        const int x = xs[k * stride], y = ys[k * stride];
        if (std::abs(i64(x) - curX_) <= 1 && std::abs(i64(y) - curY_) <= 1) {
            plotInside(curX_, curY_);
            plotInside(x, y);
        } else {
            drawLine(image_, curX_, curY_, x, y, color_);
        }
        curX_ = x;
        curY_ = y;
    }
    ++generation_;
}

void Surface::rectangle(bool filled, int x1, int y1, int x2, int y2) {
    std::lock_guard lock(mutex_);
    if (filled) {
        fillRectLocked(x1, y1, x2, y2, color_);
    } else {
        const int left = std::min(x1, x2), right = std::max(x1, x2);
        const int top = std::min(y1, y2), bottom = std::max(y1, y2);
        fillRectLocked(left, top, right, top, color_);
        fillRectLocked(left, bottom, right, bottom, color_);
        fillRectLocked(left, top, left, bottom, color_);
        fillRectLocked(right, top, right, bottom, color_);
    }
    ++generation_;
}

void Surface::fillRectLocked(int x1, int y1, int x2, int y2, Rgb c) {
    fillBox(image_, x1, y1, x2, y2, c);
}

void Surface::ellipse(bool filled, int x1, int y1, int x2, int y2) {
    std::lock_guard lock(mutex_);
    drawEllipse(image_, filled, x1, y1, x2, y2, color_);
    ++generation_;
}

void Surface::setPixel(int x, int y) {
    std::lock_guard lock(mutex_);
    plot(image_, x, y, color_);
    ++generation_;
}

Rgb Surface::pixel(int x, int y) const {
    std::lock_guard lock(mutex_);
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return 0;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x] & 0xFFFFFFu;
}

// Loads the font database; the current font stays. Answers the number of
// installed families.
int Surface::initFonts() {
    const int families = int(QFontDatabase::families().size());
    return std::max(families, 1);
}

int Surface::selectFont(const std::string& options) {
    QFont f;
    if (!resolveFontOptions(options, f))
        return -1;
    std::lock_guard lock(mutex_);
    font_ = f;
    return 0;
}

QFont Surface::font() const {
    std::lock_guard lock(mutex_);
    return font_;
}

void Surface::outText(const std::string& utf8) {
    std::lock_guard lock(mutex_);
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const QFontMetrics metrics(font_, &image_);
    const int advance = metrics.horizontalAdvance(text);
    // Skip the painter for text wholly off the surface: it also keeps
    // far-away coordinates out of the raster engine's fixed-point range.
    const i64 slack = metrics.maxWidth() + metrics.height();
    const bool visible = i64(curX_) < image_.width() + slack && i64(curY_) < image_.height() &&
                         i64(curX_) + advance + slack > 0 && i64(curY_) + metrics.height() > 0;
    if (visible && !text.isEmpty()) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font_);
        painter.setPen(QColor::fromRgb(toQRgb(color_)));
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(curX_, curY_ + metrics.ascent(), text);
        ++generation_;
    }
    curX_ = clampToInt(i64(curX_) + advance);
}

int Surface::textWidth(const std::string& utf8) const {
    std::lock_guard lock(mutex_);
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return QFontMetrics(font_, &image_).horizontalAdvance(text);
}

namespace {

// Qt's image reader refuses pictures whose decoded size passes its allocation
// limit, 128 MB by default: less than a page scanned at 600 dpi. The limit is
// raised to what the largest accepted picture needs at 4 bytes a pixel, so
// that the pixel count below is the only cap.
void raiseReaderLimit() {
    static std::once_flag once;
    std::call_once(once, [] {
        const i64 megabytes = Surface::kMaxBitmapPixels * 4 / (1 << 20) + 1;
        QImageReader::setAllocationLimit(int(megabytes));
    });
}

}  // namespace

int Surface::loadBitmap(const std::string& path, int x, int y) {
    // Looked at before anything opens it: Qt's reader would wait on a pipe
    // for a writer.
    if (!fileExists(path))
        return -1;
    raiseReaderLimit();
    const QString file = QString::fromStdString(path);
    const std::optional<BitmapHeader> header = readBitmapHeader(path);
    QImageReader reader(file);
    const QSize size = reader.size();
    const i64 pixels = header ? header->width * header->height : i64(size.width()) * size.height();
    if (pixels > kMaxBitmapPixels) {
        qWarning("%s: %lld pixels, more than the %lld a picture may have", qPrintable(file),
                 static_cast<long long>(pixels), static_cast<long long>(kMaxBitmapPixels));
        return -1;
    }
    // A file whose pixel data ends early would leave rows of the picture
    // unset: refused.
    if (header && !readPixelDataComplete(path, *header))
        return -1;
    QImage picture;
    if (header && hasColorMasks(*header)) {
        // Qt's reader widens a 5-bit channel by a shift, so that white comes
        // out #F8F8F8: pixels packed by masks are decoded here over the
        // whole range, and damaged masks refused (readMaskedPixels checks
        // them).
        picture = QImage(int(header->width), int(header->height), QImage::Format_RGB32);
        if (picture.isNull() ||
            !readMaskedPixels(path, *header, reinterpret_cast<std::uint32_t*>(picture.bits()),
                              std::size_t(picture.bytesPerLine()) / 4))
            return -1;
    } else if (header && (header->compression == 1 || header->compression == 2)) {
        // A run-length stream may skip pixels (the moves and early line ends),
        // and Qt's reader leaves those as the image it is handed holds them:
        // hand it one of the same size and form cleared to entry 0, and refuse
        // the picture if the reader made one of its own.
        picture = QImage(int(header->width), int(header->height), QImage::Format_Indexed8);
        if (picture.isNull())
            return -1;
        picture.fill(0);
        const uchar* cleared = picture.constBits();
        if (!reader.read(&picture) || picture.constBits() != cleared)
            return -1;
    } else {
        picture = reader.read();
    }
    if (picture.isNull())
        return -1;
    // The palette comes from the file's own colour table: Qt reorders the two
    // entries of a 1-bit picture.
    QList<QRgb> table;
    if (header) {
        for (Rgb c : header->colorTable)
            table.push_back(c);
    } else if (picture.format() != QImage::Format_Mono && picture.format() != QImage::Format_MonoLSB) {
        table = picture.colorTable();
    }

    std::lock_guard lock(mutex_);
    for (int i = 0; i < int(table.size()) && i < int(palette_.size()); ++i)
        palette_[i] = table[i] & 0xFFFFFFu;
    // Only the part that falls on the surface is converted.
    const i64 top = std::max<i64>(0, -i64(y));
    const i64 bottom = std::min<i64>(picture.height(), i64(image_.height()) - y);
    const i64 left = std::max<i64>(0, -i64(x));
    const i64 right = std::min<i64>(picture.width(), i64(image_.width()) - x);
    if (top < bottom && left < right) {
        const QImage part = picture.copy(int(left), int(top), int(right - left), int(bottom - top))
                                .convertToFormat(QImage::Format_RGB32);
        for (int row = 0; row < part.height(); ++row) {
            const QRgb* src = reinterpret_cast<const QRgb*>(part.constScanLine(row));
            QRgb* dst = reinterpret_cast<QRgb*>(image_.scanLine(int(y + top + row))) + (x + left);
            for (int col = 0; col < part.width(); ++col)
                dst[col] = 0xFF000000u | src[col];
        }
    }
    ++generation_;
    return 0;
}

namespace {

// The inclusive rectangle of `image` clipped to it, as the 24-bit picture a
// BMP file holds; a null image when nothing of it lies on the surface.
QImage bitmapPart(const QImage& image, int x1, int y1, int x2, int y2) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), image.width() - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), image.height() - 1);
    if (left > right || top > bottom)
        return {};
    return image.copy(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace

int Surface::saveBitmap(const std::string& path, int x1, int y1, int x2, int y2) const {
    QImage part;
    {
        std::lock_guard lock(mutex_);
        part = bitmapPart(image_, x1, y1, x2, y2);
    }
    if (part.isNull())
        return -1;
    // Qt writes a 24-bit uncompressed BMP for an RGB888 image.
    return part.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "BMP")
               ? 0
               : -1;
}

std::string Surface::bitmapFileBytes(int x1, int y1, int x2, int y2) const {
    QImage part;
    {
        std::lock_guard lock(mutex_);
        part = bitmapPart(image_, x1, y1, x2, y2);
    }
    if (part.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!part.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return {};
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QImage Surface::snapshot() const {
    std::lock_guard lock(mutex_);
    return image_.copy();
}

QRegion Surface::updateCopy(QImage& shown) const {
    std::lock_guard lock(mutex_);
    if (shown.size() != image_.size() || shown.format() != image_.format()) {
        shown = image_.copy();
        return QRegion(image_.rect());
    }
    const int w = image_.width(), h = image_.height();
    const std::size_t rowBytes = std::size_t(w) * sizeof(QRgb);
    QRegion changed;
    for (int top = 0; top < h; top += kChangeBand) {
        const int bottom = std::min(h, top + kChangeBand);
        int left = w, right = -1;
        for (int y = top; y < bottom; ++y) {
            const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            const auto* before = reinterpret_cast<const QRgb*>(std::as_const(shown).constScanLine(y));
            if (std::memcmp(now, before, rowBytes) == 0)
                continue;
            int l = 0;
            while (now[l] == before[l])
                ++l;
            int r = w - 1;
            while (now[r] == before[r])
                --r;
            left = std::min(left, l);
            right = std::max(right, r);
        }
        if (right < 0)
            continue;
        for (int y = top; y < bottom; ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)) + left, right - left + 1,
                        reinterpret_cast<QRgb*>(shown.scanLine(y)) + left);
        changed += QRect(left, top, right - left + 1, bottom - top);
    }
    return changed;
}

unsigned long Surface::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

}  // namespace plat
