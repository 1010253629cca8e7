#include "grid/frame/view_math.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "common/numfmt.h"
#include "grid/frame/tramora.h"

namespace tramora {

std::string titleFromFileName(const std::string& dataFileName) {
    const std::string name = trimRight(dataFileName);
    const std::size_t length = name.size();
    if (length == 0)
        return {};
    // 1-based positions as the rule states them: the last separator at
    // position k >= 2, the name ending at L - 4 when character L - 3 is a dot.
    std::size_t k = 0;
    for (std::size_t pos = length; pos >= 2; --pos)
        if (name[pos - 1] == '\\' || name[pos - 1] == '/') {
            k = pos;
            break;
        }
    // A dot inside a folder's name is no extension.
    std::size_t last = length;
    if (length >= 4 && name[length - 4] == '.' && length - 3 > k)
        last = length - 4;
    if (last <= k)
        return {};
    return name.substr(k, last - k);
}

void computeExtents(const GridData& grid, ViewState& view) {
    view.gridXMin = view.gridXMax = float(grid.x(1, 1));
    view.gridYMin = view.gridYMax = float(grid.y(1, 1));
    for (int i = 1; i <= grid.nEta; ++i)
        for (int j = 1; j <= grid.nQsi; ++j) {
            const float x = float(grid.x(i, j));
            const float y = float(grid.y(i, j));
            if (x < view.gridXMin)
                view.gridXMin = x;
            if (x > view.gridXMax)
                view.gridXMax = x;
            if (y < view.gridYMin)
                view.gridYMin = y;
            if (y > view.gridYMax)
                view.gridYMax = y;
        }
}

void computeScales(ViewState& view) {
    const float dx = view.gridXMax - view.gridXMin;
    const float dy = view.gridYMax - view.gridYMin;
    if (dx > 0.0f && dy > 0.0f) {
        view.scaleX = 450.0f / dx;
        view.scaleY = 450.0f / dy;
        if (dx > dy)
            view.scaleY = (dy * view.scaleY) / dx;
        else
            view.scaleX = (dx * view.scaleX) / dy;
        return;
    }
    // A flat grid: the dividing extent is zero. Keep the picture finite.
    const float larger = dx > dy ? dx : dy;
    const float scale = larger > 0.0f && std::isfinite(450.0f / larger) ? 450.0f / larger : 1.0f;
    view.scaleX = view.scaleY = scale;
}

int plotOriginY(int surfaceWidth) { return surfaceWidth == 800 ? 470 : 500; }

long pixelOffsetExtended(double c, float min, float scale) {
    const long double offset =
        (static_cast<long double>(c) - static_cast<long double>(min)) * static_cast<long double>(scale);
    if (std::isnan(offset))
        return kPixelLimit;
    const long double r = std::roundl(offset);
    if (r > kPixelLimit)
        return kPixelLimit;
    if (r < -kPixelLimit)
        return -kPixelLimit;
    return static_cast<long>(r);
}

// In double precision the difference and the product are each rounded once,
// so v below lies within 2^-52 |v| of the exact (c - min) * scale, as does
// the extended-precision value within 2^-63: the two are less than 2^-51 |v|
// apart (the double range suffices: an offset that overflows it is clamped
// either way). Where no half lies that close to v both round to the same
// integer; only values that close to a half take the extended path.
long pixelOffset(double c, float min, float scale) {
    const double v = (c - double(min)) * double(scale);
    const double a = std::fabs(v);
    constexpr double kFar = 2.0 * double(kPixelLimit);  // clamped from here on, infinity included
    if (a >= kFar)
        return v < 0 ? -kPixelLimit : kPixelLimit;
    if (!(a < kFar))  // not a number
        return pixelOffsetExtended(c, min, scale);
    const double whole = std::floor(a);
    const double fraction = a - whole;  // exact: a below 2^22
    if (std::fabs(fraction - 0.5) <= a * 0x1p-50 + 0x1p-1000)
        return pixelOffsetExtended(c, min, scale);
    const long r = long(whole) + (fraction > 0.5 ? 1 : 0);
    return std::min(r, kPixelLimit) * (v < 0 ? -1 : 1);
}

int pixelX(double x, float min, float scale, int origin) { return origin + int(pixelOffset(x, min, scale)); }

int pixelY(double y, float min, float scale, int origin) { return origin - int(pixelOffset(y, min, scale)); }

void nodePixels(const GridData& g, int nEta, int nQsi, const PixelMapping& m, std::vector<int>& xs,
                std::vector<int>& ys) {
    xs.resize(std::size_t(nEta) * std::size_t(nQsi));
    ys.resize(xs.size());
    std::size_t k = 0;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j, ++k) {
            xs[k] = m.px(g.x(i, j));
            ys[k] = m.py(g.y(i, j));
        }
}

YFactorCheck checkYFactor(const std::string& text, float& factor) {
    std::istringstream in(text);
    fmtio::FreeReader reader(in);
    float read = 0.0f;
    if (reader.read(read) != fmtio::ReadStatus::Ok || reader.assigned() != 1 || std::isnan(read))
        return YFactorCheck::Unreadable;
    factor = read;
    if (factor > 2.0f || factor < 0.5f)
        return YFactorCheck::OutOfRange;
    return YFactorCheck::Accepted;
}

WelcomeGeometry welcomeGeometry(int width, int height) {
    WelcomeGeometry g{};
    const bool standard = width == 800;
    g.a = standard ? 140 : (width - 800) / 3 + 140;
    g.b = standard ? 140 : (height - 600) / 3 + 140;
    g.d = standard ? 5 : std::abs(width - 950) / 2 + 5;
    g.stripe = (g.d + 219 + 4) / 8;  // halves up; d + 219 is positive
    g.titleX = (width - 800) / 3 + 230;
    g.titleY = (height - 600) / 3 + 155;
    return g;
}

}  // namespace tramora
