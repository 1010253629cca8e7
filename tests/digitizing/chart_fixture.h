// Charts for the conversion tests, built from an axis geometry, and the
// chart values of a pixel computed independently of the program's stages:
// the intersection of the lines through the point parallel to each axis.
#pragma once

#include <cmath>

#include "digitizer/core/marks.h"

namespace testchart {

constexpr double kPi = 3.14159265358979323846;

struct Geometry {
    double originX, originY;  // where the axes meet, window pixels
    double tiltDegrees;       // X axis from the horizontal, counter-clockwise
    double axisAngleDegrees;  // Y axis from the X axis, counter-clockwise
    double xStart, xLength;   // Xmin and Xmax marks, pixels along the X axis
    double yStart, yLength;   // Ymin and Ymax marks, pixels along the Y axis
};

inline void place(quelvo::MarkTable& m, int k, double x, double y) {
    m.x[k] = static_cast<int>(std::lround(x));
    m.y[k] = static_cast<int>(std::lround(y));
}

// Marks 1 to 4 of a chart with the given geometry (window y grows downwards).
inline quelvo::MarkTable axisMarks(const Geometry& g) {
    const double t = g.tiltDegrees * kPi / 180.0;
    const double a = (g.tiltDegrees + g.axisAngleDegrees) * kPi / 180.0;
    quelvo::MarkTable m;
    place(m, 1, g.originX + g.xStart * std::cos(t), g.originY - g.xStart * std::sin(t));
    place(m, 2, g.originX + (g.xStart + g.xLength) * std::cos(t),
          g.originY - (g.xStart + g.xLength) * std::sin(t));
    place(m, 3, g.originX + g.yStart * std::cos(a), g.originY - g.yStart * std::sin(a));
    place(m, 4, g.originX + (g.yStart + g.yLength) * std::cos(a),
          g.originY - (g.yStart + g.yLength) * std::sin(a));
    m.count = 4;
    return m;
}

struct Value {
    double x, y;
};

inline double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The X value is read where the line through the point parallel to the Y
// axis meets the X axis, the Y value where the line parallel to the X axis
// meets the Y axis; each axis is scaled by its own two marks.
inline Value reference(const quelvo::MarkTable& m, const quelvo::Calibration& c, int px, int py) {
    const double ax = m.x[2] - m.x[1], ay = m.y[1] - m.y[2];
    const double bx = m.x[4] - m.x[3], by = m.y[3] - m.y[4];
    const double d1x = px - m.x[1], d1y = m.y[1] - py;
    const double d3x = px - m.x[3], d3y = m.y[3] - py;
    const double ab = cross(ax, ay, bx, by);
    const double s = cross(d1x, d1y, bx, by) / ab;  // along X, 0 at Xmin, 1 at Xmax
    const double r = cross(ax, ay, d3x, d3y) / ab;  // along Y, 0 at Ymin, 1 at Ymax
    Value v;
    v.x = c.xLog ? c.xMin * std::pow(static_cast<double>(c.xMax) / c.xMin, s)
                 : c.xMin + s * (static_cast<double>(c.xMax) - c.xMin);
    v.y = c.yLog ? c.yMin * std::pow(static_cast<double>(c.yMax) / c.yMin, r)
                 : c.yMin + r * (static_cast<double>(c.yMax) - c.yMin);
    return v;
}

// Relative closeness; on a linear axis relative to the larger of the value
// and the axis span, so that values near zero are judged fairly.
inline double relativeError(double got, double expected, double span) {
    const double scale = std::fmax(std::fabs(expected), std::fabs(span));
    return std::fabs(got - expected) / scale;
}

}  // namespace testchart
