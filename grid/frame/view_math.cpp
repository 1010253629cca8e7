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

namespace {

long clampedOffset(double coordinate, float min, float scale) {
    const long double offset =
        (static_cast<long double>(coordinate) - static_cast<long double>(min)) * static_cast<long double>(scale);
    if (std::isnan(offset))
        return kPixelLimit;
    const long double r = std::roundl(offset);
    if (r > kPixelLimit)
        return kPixelLimit;
    if (r < -kPixelLimit)
        return -kPixelLimit;
    return static_cast<long>(r);
}

}  // namespace

int pixelX(double x, float min, float scale, int origin) {
    return origin + int(clampedOffset(x, min, scale));
}

int pixelY(double y, float min, float scale, int origin) {
    return origin - int(clampedOffset(y, min, scale));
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
