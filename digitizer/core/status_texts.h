// The texts of the four status boxes: where the last mark lies, the chart
// values of the last point, the axes' tilt and angle, and their scales.
#pragma once

#include <string>

#include "digitizer/core/marks.h"
#include "digitizer/core/pixel_to_chart.h"

namespace quelvo {

// "Xmin (pix):  " ... for marks 1 to 4, "P" n " (pix):" for data point n;
// the pixel position in I4 after it.
std::string pixelBoxText(int k, int x, int y);
// "(" x " ; " y ")" in E9.3.
std::string valueBoxText(float x, float y);
// "H-X: " tilt in F5.1 " °    X-Y: " axis angle in F4.0 " °".
std::string angleBoxText(const AxisGeometry& geometry);
// "X: Lin        Y: Log" and the like.
std::string scaleBoxText(bool xLog, bool yLog);

}  // namespace quelvo
