// Pure arithmetic of the grid picture, the view set-up and the welcome
// screen: the picture's title, extents, scales, the mapping of
// grid points to pixels and the check of the Y-scale factor.
#pragma once

#include <string>
#include <vector>

#include "grid/core/grid.h"

namespace tramora {

struct ViewState;

// The picture's title: the data file's name without folder and without an
// extension of three characters ("/data/wing.txt" gives "wing",
// "airfoil.data" stays). Both '/' and '\' separate folders.
std::string titleFromFileName(const std::string& dataFileName);

// Extents of nodes 1..nEta x 1..nQsi in single precision.
void computeExtents(const GridData& grid, ViewState& view);
// Scales from the extents: the larger extent spans 450 pixels and the
// picture keeps its proportions. A zero extent in one direction takes the
// other's scale; a grid that is a single point gets 1 pixel per unit.
void computeScales(ViewState& view);
// The y pixel of the grid's lower-left corner for a drawing surface width.
int plotOriginY(int surfaceWidth);

// Largest distance in pixels from the origin that a grid point is drawn at;
// points further away (or not numbers) are clamped to it.
constexpr long kPixelLimit = 1L << 20;
// R((c - min) * scale), R rounding halves away from zero, the difference
// and product formed in extended precision; clamped to +-kPixelLimit, and
// kPixelLimit for a value that is not a number.
long pixelOffsetExtended(double c, float min, float scale);
// The same offset, formed in double precision where that is certain to
// round to the same pixel, in extended precision where it is not.
long pixelOffset(double c, float min, float scale);
// ox + R((x - min) * scale).
int pixelX(double x, float min, float scale, int origin);
// oy - R((y - min) * scale).
int pixelY(double y, float min, float scale, int origin);

// Where a picture puts grid points: origin, scales and lower-left corner.
struct PixelMapping {
    int ox, oy;
    float sx, sy;
    float xMin, yMin;
    int px(double x) const { return pixelX(x, xMin, sx, ox); }
    int py(double y) const { return pixelY(y, yMin, sy, oy); }
};
// The pixels of nodes 1..nEta x 1..nQsi, each converted once: node (i, j)
// at index (i - 1) * nQsi + j - 1 of xs and ys.
void nodePixels(const GridData& g, int nEta, int nQsi, const PixelMapping& m, std::vector<int>& xs,
                std::vector<int>& ys);

// Checks the text of the Y-scale dialog, read in free format (the first
// value of the text). A number sets `factor`, also when it is out of range
// (an infinity is out of range); an empty text, a text that is no number
// and NaN leave it.
enum class YFactorCheck { Accepted, Unreadable, OutOfRange };
YFactorCheck checkYFactor(const std::string& text, float& factor);

// Geometry of the welcome screen for a drawing surface of W x H pixels.
struct WelcomeGeometry {
    int a, b;           // picture block
    int d;              // panel margin
    int stripe;         // width of a panel stripe
    int titleX, titleY; // title block
};
WelcomeGeometry welcomeGeometry(int width, int height);

}  // namespace tramora
