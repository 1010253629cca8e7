/*
 * Builds the status box strings: numbers are formatted at fixed widths (I4, E9.3, F5.1, F4.0) and
 * then stripped of their padding blanks.
 */
#include "digitizer/core/status_texts.h"

#include "common/numfmt.h"
#include "common/text.h"

namespace quelvo {

std::string pixelBoxText(int k, int x, int y) {
    static const char* const kAxisLabels[] = {"Xmin", "Xmax", "Ymin", "Ymax"};
    // Example: x = 12, y = 345 gives "  12  345".
    const std::string position =
        "  " + fmtio::trimRight(fmtio::formatI(x, 4)) + "  " + fmtio::trimRight(fmtio::formatI(y, 4));
    if (k >= kXminMark && k <= kYmaxMark)
        return std::string(kAxisLabels[k - 1]) + " (pix):" + position;
    // Data points are numbered from the first point mark, so mark 7 shows as "P3 (pix):".
    return "P" + fmtio::trimRight(fmtio::formatI(k - kAxisMarks, 4)) + " (pix):" + position;
}

std::string valueBoxText(float x, float y) {
    return "(" + fmtio::trimRight(fmtio::formatE(x, 9, 3)) + " ; " + fmtio::trimRight(fmtio::formatE(y, 9, 3)) + ")";
}

std::string angleBoxText(const AxisGeometry& g) {
    // Blanks are trimmed on both sides here, so the tilt and the angle sit right after their
    // labels.
    return "H-X: " + fmtio::trimBlanks(fmtio::formatF(tiltDegrees(g.theta), 5, 1)) + " \u00B0    " +
           "X-Y: " + fmtio::trimBlanks(fmtio::formatF(g.alpha, 4, 0)) + " \u00B0";
}

std::string scaleBoxText(bool xLog, bool yLog) {
    return std::string(xLog ? "X: Log" : "X: Lin") + "        " + (yLog ? "Y: Log" : "Y: Lin");
}

}  // namespace quelvo
