/*
 * Turns window pixels into chart values in three stages. axisGeometry finds the X axis tilt from
 * marks 1 and 2 and the angle between the axes from marks 1 to 4. prepareConversion keeps the sine
 * and cosine of that tilt and the shear alpha - 90, then sets the scales kx and ky so that mark 2
 * maps to X_MAX and mark 4 to Y_MAX. PIXEL_TO_CHART splits a pixel into oblique u and v, measured
 * from mark 1 and mark 3, and maps them linearly or as powers of ten. convertAllPoints prepares
 * once for every data point, while the single-mark overload prepares again on each call.
 */
#include "digitizer/core/pixel_to_chart.h"

#include <cmath>

namespace quelvo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / kPi;

// The angle box's own value of pi, one unit in the last place above the
// nearest single-precision value.
constexpr float kBoxPi = 3.1415930f;

// Degree forms of the trigonometric functions; the argument is turned into radians in double
// before the library call.
double tand(float degrees) { return std::tan(degrees * kRadiansPerDegree); }
double cosd(float degrees) { return std::cos(degrees * kRadiansPerDegree); }
double atand(double t) { return std::atan(t) * kDegreesPerRadian; }

}  // namespace

// theta comes from marks 1 and 2 alone; atan of the slope keeps it between -90 and +90 degrees.
AxisGeometry axisGeometry(const MarkTable& m) {
    AxisGeometry g;
    // The quotient is taken as reals: an integer quotient would flatten
    // every slant below 45 degrees.
    g.theta = static_cast<float>(
        std::atan(static_cast<double>(m.y[1] - m.y[2]) / static_cast<double>(m.x[2] - m.x[1])));

    // a runs from mark 1 to mark 2 (the X axis) and b from mark 3 to mark 4 (the Y axis), both
    // with the screen y flipped so that up is positive.
    const float ax = static_cast<float>(m.x[2] - m.x[1]);
    const float ay = static_cast<float>(m.y[1] - m.y[2]);
    const float bx = static_cast<float>(m.x[4] - m.x[3]);
    const float by = static_cast<float>(m.y[3] - m.y[4]);

    // c is the cosine of the angle between a and b: their dot product over the product of their
    // lengths.
    const float d = static_cast<float>(static_cast<double>(ax) * bx + static_cast<double>(ay) * by);
    const float lengthB = static_cast<float>(
        std::sqrt(static_cast<double>(bx) * bx + static_cast<double>(by) * by));
    const float n = static_cast<float>(
        std::sqrt(static_cast<double>(ax) * ax + static_cast<double>(ay) * ay) * lengthB);
    const float c = static_cast<float>(static_cast<double>(d) / n);
    // Perpendicular axes give c = 0, t = +infinity and alpha = 90 exactly.
    const float t = static_cast<float>(std::sqrt(1.0 - static_cast<double>(c) * c) /
                                       std::fabs(static_cast<double>(c)));
    // atan of the tangent gives only 0..90; a negative cosine folds it into 90..180. Example: a =
    // (400, 0), b = (-300, 300) gives d = -120000, n ≈ 169706, c ≈ -0.707, t = 1, atand = 45 and
    // so alpha = 135.
    g.alpha = static_cast<float>(atand(t));
    if (c < 0.0f)
        g.alpha = static_cast<float>(180.0 - g.alpha);
    return g;
}

// (dx, dy) is first turned by -theta into r1 along the X axis and r2 across it. The point is then
// written as u along X plus v along the Y direction: v = r2 / sin(alpha), which is r2 / cosShear,
// and u = r1 - r2 cot(alpha), which is r1 + tanShear * r2. With perpendicular axes the shear is 0,
// so u = r1 and v = r2.
ObliqueCoordinates obliqueCoordinates(const ChartConversion& cv, int originX, int originY, int x,
                                      int y) {
    // dy is taken origin minus pixel because window y grows downwards.
    const float dx = static_cast<float>(x - originX);
    const float dy = static_cast<float>(originY - y);
    // Each first product is rounded to single precision before the second
    // is added.
    const float r1First = static_cast<float>(cv.cosTheta * dx);
    const float r1 = static_cast<float>(r1First + cv.sinTheta * dy);
    const float r2First = static_cast<float>(cv.cosTheta * dy);
    const float r2 = static_cast<float>(r2First - cv.sinTheta * dx);
    ObliqueCoordinates o;
    o.u = static_cast<float>(cv.tanShear * r2 + r1);
    o.v = static_cast<float>(r2 / cv.cosShear);
    return o;
}

ChartConversion prepareConversion(const MarkTable& m, const Calibration& cal) {
    ChartConversion cv;
    cv.geometry = axisGeometry(m);
    cv.calibration = cal;
    cv.x1 = m.x[1];
    cv.y1 = m.y[1];
    cv.x3 = m.x[3];
    cv.y3 = m.y[3];
    cv.cosTheta = std::cos(static_cast<double>(cv.geometry.theta));
    cv.sinTheta = std::sin(static_cast<double>(cv.geometry.theta));
    // shear is 0 for perpendicular axes, negative when the Y axis leans towards the X axis and
    // positive when it leans away.
    const float shear = static_cast<float>(cv.geometry.alpha - 90.0);
    cv.tanShear = tand(shear);
    cv.cosShear = cosd(shear);

    // kx is the calibrated X span over the u distance from mark 1 to mark 2. Example: xMin 0, xMax
    // 10 and marks 400 px apart on a level axis give kx = 0.025; a log axis from 1 to 1000 gives 3
    // decades / 400 = 0.0075.
    const float uX = obliqueCoordinates(cv, m.x[1], m.y[1], m.x[2], m.y[2]).u;
    const double xSpan = cal.xLog ? std::log10(static_cast<double>(cal.xMax) / cal.xMin)
                                  : static_cast<double>(cal.xMax) - cal.xMin;
    cv.kx = static_cast<float>(xSpan / uX);

    // ky is taken in the same way from v of mark 4 measured from mark 3.
    const float vY = obliqueCoordinates(cv, m.x[3], m.y[3], m.x[4], m.y[4]).v;
    const double ySpan = cal.yLog ? std::log10(static_cast<double>(cal.yMax) / cal.yMin)
                                  : static_cast<double>(cal.yMax) - cal.yMin;
    cv.ky = static_cast<float>(ySpan / vY);
    return cv;
}

// u is measured from the Xmin mark and v from the Ymin mark, so each axis has its own origin.
// Example: kx = 0.025 and a pixel 200 px along X from mark 1 give x = xMin + 5; on the log axis
// above, 1 * 10^(0.0075 * 200) ≈ 31.6.
ChartValue PIXEL_TO_CHART(const ChartConversion& cv, int x, int y) {
    const Calibration& cal = cv.calibration;
    ChartValue value;
    const float u = obliqueCoordinates(cv, cv.x1, cv.y1, x, y).u;
    value.x = cal.xLog ? static_cast<float>(cal.xMin * std::pow(10.0, static_cast<double>(cv.kx) * u))
                       : static_cast<float>(cal.xMin + static_cast<double>(cv.kx) * u);
    const float v = obliqueCoordinates(cv, cv.x3, cv.y3, x, y).v;
    value.y = cal.yLog ? static_cast<float>(cal.yMin * std::pow(10.0, static_cast<double>(cv.ky) * v))
                       : static_cast<float>(cal.yMin + static_cast<double>(cv.ky) * v);
    return value;
}

// Runs stages 1 and 2 again on every call; convertAllPoints does the preparation once for a whole
// table.
void PIXEL_TO_CHART(MarkTable& marks, const Calibration& calibration, int k) {
    const ChartConversion cv = prepareConversion(marks, calibration);
    const ChartValue value = PIXEL_TO_CHART(cv, marks.x[k], marks.y[k]);
    marks.pointX[k] = value.x;
    marks.pointY[k] = value.y;
}

void convertAllPoints(MarkTable& marks, const Calibration& calibration) {
    // With fewer than five marks there are no data points, and the table is left untouched.
    if (marks.count < kFirstPointMark)
        return;
    const ChartConversion cv = prepareConversion(marks, calibration);
    for (int k = kFirstPointMark; k <= marks.count; ++k) {
        const ChartValue value = PIXEL_TO_CHART(cv, marks.x[k], marks.y[k]);
        marks.pointX[k] = value.x;
        marks.pointY[k] = value.y;
    }
}

// Divides by kBoxPi instead of using kDegreesPerRadian, so the degrees shown can differ from kPi's
// in the last float places.
float tiltDegrees(float theta) {
    return static_cast<float>(static_cast<double>(theta) * 180.0 / static_cast<double>(kBoxPi));
}

}  // namespace quelvo
