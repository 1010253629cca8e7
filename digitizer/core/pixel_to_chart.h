// Conversion of a mark's window pixel into chart values, from the four axis
// marks and the calibration. Allows for an X axis that is not horizontal on
// the screen, for axes that are not perpendicular, and for base-10
// logarithmic axes.
//
// Every named value is held in single precision: expressions are evaluated in
// double and rounded to float where their value is stored, so results are the
// same on every machine.
#pragma once

#include "digitizer/core/marks.h"

namespace quelvo {

// Stage 1: the axis geometry, from marks 1 to 4.
struct AxisGeometry {
    float theta = 0.0f;  // radians from the screen's horizontal to the X axis, counter-clockwise
    float alpha = 0.0f;  // degrees from the X axis direction to the Y axis direction, 0..180
};

// Stages 1 and 2 together: everything the conversion of one mark needs.
struct ChartConversion {
    AxisGeometry geometry;
    float kx = 0.0f;  // chart units (decades on a log axis) per pixel along X
    float ky = 0.0f;  // chart units (decades on a log axis) per pixel along Y
    Calibration calibration;
    int x1 = 0, y1 = 0;  // the Xmin mark, origin of X
    int x3 = 0, y3 = 0;  // the Ymin mark, origin of Y
    double cosTheta = 1.0, sinTheta = 0.0;
    double tanShear = 0.0;  // tand(alpha - 90)
    double cosShear = 1.0;  // cosd(alpha - 90)
};

struct ChartValue {
    float x = 0.0f;
    float y = 0.0f;
};

// Oblique coordinates of a mark relative to an origin mark, in pixels: u
// along the X axis direction, v along the Y axis direction.
struct ObliqueCoordinates {
    float u = 0.0f;
    float v = 0.0f;
};

// Stage 1. Needs marks 1 to 4.
AxisGeometry axisGeometry(const MarkTable& marks);

// Stages 1 and 2. Needs marks 1 to 4 in pixel order and a calibration that
// obeys its rules; nothing is checked, so bad input gives infinities or NaNs.
ChartConversion prepareConversion(const MarkTable& marks, const Calibration& calibration);

ObliqueCoordinates obliqueCoordinates(const ChartConversion& conversion, int originX,
                                      int originY, int x, int y);

// Stage 3: the chart values of the pixel (x, y).
ChartValue PIXEL_TO_CHART(const ChartConversion& conversion, int x, int y);

// All three stages for mark k (k >= 5), stored in its POINT_X and POINT_Y.
void PIXEL_TO_CHART(MarkTable& marks, const Calibration& calibration, int k);

// Stages 1 and 2 once, then every data point 5..count.
void convertAllPoints(MarkTable& marks, const Calibration& calibration);

// The tilt as the angle box shows it, in degrees.
float tiltDegrees(float theta);

}  // namespace quelvo
