/*
 * Builds the texts of the four status boxes from the marks' pixels and values, the axis angles and
 * the scale kinds, trimming the padding of fixed-width number formats.
 */
#include "digitizer/digitizing/status_texts.h"

#include "common/numfmt.h"

namespace quelvo {

namespace {

// An empty or all-space string becomes empty: find_last_not_of gives npos and everything is
// erased.
std::string trimRight(std::string s) {
    const auto end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

std::string trimBoth(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : trimRight(s.substr(first));
}

}  // namespace

// The axis marks are labelled by name from kAxisLabels[k - 1]; later marks are numbered from 1, so
// mark kAxisMarks + 1 reads "P1".
std::string pixelBoxText(int k, int x, int y) {
    static const char* const kAxisLabels[] = {"Xmin", "Xmax", "Ymin", "Ymax"};
    const std::string position =
        "  " + trimRight(fmtio::formatI(x, 4)) + "  " + trimRight(fmtio::formatI(y, 4));
    if (k >= kXminMark && k <= kYmaxMark)
        return std::string(kAxisLabels[k - 1]) + " (pix):" + position;
    return "P" + trimRight(fmtio::formatI(k - kAxisMarks, 4)) + " (pix):" + position;
}

std::string valueBoxText(float x, float y) {
    return "(" + trimRight(fmtio::formatE(x, 9, 3)) + " ; " + trimRight(fmtio::formatE(y, 9, 3)) + ")";
}

std::string angleBoxText(const AxisGeometry& g) {
    return "H-X: " + trimBoth(fmtio::formatF(tiltDegrees(g.theta), 5, 1)) + " \u00B0    " +
           "X-Y: " + trimBoth(fmtio::formatF(g.alpha, 4, 0)) + " \u00B0";
}

std::string scaleBoxText(bool xLog, bool yLog) {
    return std::string(xLog ? "X: Log" : "X: Lin") + "        " + (yLog ? "Y: Log" : "Y: Lin");
}

}  // namespace quelvo
