// The status boxes, the mark dots, the frame lines of the work area and the
// chart repaint, drawn into the drawing window.
#pragma once

#include "digitizer/core/pixel_to_chart.h"
#include "digitizer/frame/quelvo.h"

namespace quelvo {

constexpr plat::Rgb kWorkAreaColor = 0xF5F5F5;
constexpr plat::Rgb kBoxColor = 0xFFFFDD;
// Where the chart bitmap's upper-left corner goes.
constexpr int kChartX = 2;
constexpr int kChartY = 67;
// The work area's lower-right pixel inside the frame lines: a project image
// keeps (kChartX, kChartY)-(kProjectRight, kProjectBottom).
constexpr int kProjectRight = 1179;
constexpr int kProjectBottom = 889;
// The scale box's text starts here (relative to ORIGIN_X); loading a
// project draws it two pixels further left.
constexpr int kScaleTextX = 625;
constexpr int kProjectScaleTextX = 623;

void drawPixelBox(Quelvo& q, int k);
// From POINT_X(k) and POINT_Y(k) as they stand.
void drawValueBox(Quelvo& q, int k);
void drawAngleBox(Quelvo& q, const AxisGeometry& geometry);
void drawScaleBox(Quelvo& q, int textX = kScaleTextX);
void clearPixelBox(Quelvo& q);
void clearValueBox(Quelvo& q);
void clearAngleBox(Quelvo& q);
void clearScaleBox(Quelvo& q);

void drawMarkDot(Quelvo& q, int k);
void eraseMarkDot(Quelvo& q, int k);
void drawFrameLines(Quelvo& q);
// The frame lines that a figure around (x, y) reaching 10 pixels out may
// have touched, drawn again.
void repairFrameLines(Quelvo& q, int x, int y);
// The mark highlight: a circle and a cross reaching 10 pixels around (x, y),
// in #FF00FF, or erased in the work area's colour; the frame lines repaired.
void drawMarkHighlight(Quelvo& q, int x, int y, bool erase = false);

// The chart bitmap at (2, 67) without putting the standard colours back,
// then the program folder made current again.
void drawChartPlain(Quelvo& q);
// The chart bitmap (standard colours restored), the program folder made
// current, the frame lines and, with `dots`, every mark dot.
void REDRAW_CHART(Quelvo& q, bool dots = true);
// As REDRAW_CHART with every dot, the bitmap drawn without the colour restore.
void redrawChartPlain(Quelvo& q);

}  // namespace quelvo
