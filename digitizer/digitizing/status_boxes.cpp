/*
 * Draws and clears the four status boxes, the mark dots, the work area's frame lines and the mark
 * highlight, and repaints the chart. Each box is a fixed BoxPlace whose x values are offset by the
 * settings' originX. Drawing a box fills its inside with the box colour, outlines it in black and
 * writes the text; clearing paints the whole outline rectangle in the band or face colour. Every
 * drawing routine holds the surface (s.hold()) while it draws, and the scale box routines also set
 * scaleBoxShown to 1 or 0.
 */
#include "digitizer/digitizing/status_boxes.h"

#include "digitizer/core/status_texts.h"
#include "digitizer/frame/toolbar.h"

namespace quelvo {

namespace {

// textX is relative to ORIGIN_X like the outline, while textY is an absolute window row.
struct BoxPlace {
    int left, top, right, bottom;  // the outline, relative to ORIGIN_X
    int textX, textY;
    bool inBand;                   // cleared with BAND_COLOR, else the face colour
};

// The pixel and scale boxes form the lower row (top 32, on the band), the value and angle boxes
// the upper row (top 5, on the face colour); each is 20 pixels high, e.g. the pixel box spans y 32
// to 52.
constexpr BoxPlace kPixelBox{2, 32, 155, 52, 10, 36, true};
constexpr BoxPlace kValueBox{2, 5, 155, 25, 10, 8, false};
constexpr BoxPlace kAngleBox{595, 5, 751, 25, 610, 8, false};
constexpr BoxPlace kScaleBox{595, 32, 751, 52, kScaleTextX, 35, true};

// textX overrides b.textX so that the scale box can be drawn at kProjectScaleTextX; the fill stays
// one pixel inside the outline drawn after it.
void drawBox(Quelvo& q, const BoxPlace& b, int textX, const std::string& text) {
    auto& s = q.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    const int ox = q.settings.originX;
    s.setColorRgb(kBoxColor);
    s.rectangle(true, ox + b.left + 1, b.top + 1, ox + b.right - 1, b.bottom - 1);
    s.setColorRgb(0x000000);
    s.rectangle(false, ox + b.left, b.top, ox + b.right, b.bottom);
    s.moveTo(ox + textX, b.textY);
    s.outText(text);
}

void drawBox(Quelvo& q, const BoxPlace& b, const std::string& text) { drawBox(q, b, b.textX, text); }

// The rectangle covers the outline's own pixels too, so no border is left behind.
void clearBox(Quelvo& q, const BoxPlace& b) {
    auto& s = q.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    const int ox = q.settings.originX;
    s.setColorRgb(b.inBand ? q.toolbar.bandColor : kFaceColor);
    s.rectangle(true, ox + b.left, b.top, ox + b.right, b.bottom);
}

// A filled figure reaching one pixel around mark k's pixel; erasing paints the same figure in the
// work area's colour over whatever chart pixels lay under it.
void dot(Quelvo& q, int k, plat::Rgb color) {
    auto& s = q.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    const auto& m = q.digitizing.marks;
    s.setColorRgb(color);
    s.ellipse(true, m.x[k] - 1, m.y[k] - 1, m.x[k] + 1, m.y[k] + 1);
}

// Marks run from 1 to count, so a count of 0 draws nothing.
void drawAllDots(Quelvo& q) {
    for (int k = 1; k <= q.digitizing.marks.count; ++k)
        drawMarkDot(q, k);
}

}  // namespace

void drawPixelBox(Quelvo& q, int k) {
    const auto& m = q.digitizing.marks;
    drawBox(q, kPixelBox, pixelBoxText(k, m.x[k], m.y[k]));
}

void drawValueBox(Quelvo& q, int k) {
    const auto& m = q.digitizing.marks;
    drawBox(q, kValueBox, valueBoxText(m.pointX[k], m.pointY[k]));
}

void drawAngleBox(Quelvo& q, const AxisGeometry& geometry) { drawBox(q, kAngleBox, angleBoxText(geometry)); }

void drawScaleBox(Quelvo& q, int textX) {
    const auto& c = q.digitizing.calibration;
    drawBox(q, kScaleBox, textX, scaleBoxText(c.xLog, c.yLog));
    q.digitizing.scaleBoxShown = 1;
}

void clearPixelBox(Quelvo& q) { clearBox(q, kPixelBox); }
void clearValueBox(Quelvo& q) { clearBox(q, kValueBox); }
void clearAngleBox(Quelvo& q) { clearBox(q, kAngleBox); }

void clearScaleBox(Quelvo& q) {
    clearBox(q, kScaleBox);
    q.digitizing.scaleBoxShown = 0;
}

void drawMarkDot(Quelvo& q, int k) { dot(q, k, q.settings.markColor); }
void eraseMarkDot(Quelvo& q, int k) { dot(q, k, kWorkAreaColor); }

// The right and bottom lines lie one pixel outside kProjectRight and kProjectBottom, at x 1180 and
// y 890; the top line is at y 65.
void drawFrameLines(Quelvo& q) {
    auto& s = q.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    s.setColorRgb(0x000000);
    s.moveTo(1180, 65);
    s.lineTo(1180, 890);
    s.moveTo(0, 890);
    s.lineTo(1180, 890);
    s.moveTo(0, 65);
    s.lineTo(1180, 65);
}

// Each test asks whether the 10-pixel figure may reach a line, e.g. x = 1170 passes x > 1168
// because 1170 + 10 = 1180, the right line's column.
void repairFrameLines(Quelvo& q, int x, int y) {
    auto& s = q.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    s.setColorRgb(0x000000);
    if (x > 1168) {
        s.moveTo(1180, 65);
        s.lineTo(1180, 890);
    }
    if (y > 868) {
        s.moveTo(0, 890);
        s.lineTo(1180, 890);
    }
    if (y < 79) {
        s.moveTo(0, 65);
        s.lineTo(1180, 65);
    }
}

void drawMarkHighlight(Quelvo& q, int x, int y, bool erase) {
    auto& s = q.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    s.setColorRgb(erase ? kWorkAreaColor : 0xFF00FF);
    s.ellipse(false, x - 10, y - 10, x + 10, y + 10);
    s.moveTo(x - 10, y);
    s.lineTo(x + 10, y);
    s.moveTo(x, y - 10);
    s.lineTo(x, y + 10);
    repairFrameLines(q, x, y);
}

void drawChartPlain(Quelvo& q) {
    q.p.surface().loadBitmap(q.digitizing.bitmapFile, kChartX, kChartY);
}

// With dots false the chart and frame come back bare, for callers that then draw the dots
// themselves, as Undo does.
void REDRAW_CHART(Quelvo& q, bool dots) {
    LOAD_BMP(q, q.digitizing.bitmapFile, kChartX, kChartY);
    drawFrameLines(q);
    if (dots)
        drawAllDots(q);
}

void redrawChartPlain(Quelvo& q) {
    drawChartPlain(q);
    drawFrameLines(q);
    drawAllDots(q);
}

}  // namespace quelvo
