// The capture of marks inside the mouse callback: the four axis marks with
// their value dialogs and checks, then up to 1500 data points converted as
// they are clicked.
#include <cmath>
#include <cstdlib>

#include "digitizer/core/axis_checks.h"
#include "digitizer/digitizing/status_boxes.h"
#include "digitizer/digitizing/steps.h"
#include "digitizer/resources/dialog_texts.h"
#include "digitizer/resources/dialogs.h"
#include "platform/runtime.h"
#include "digitizer/frame/dispatcher.h"

namespace quelvo {

namespace {

// A held button adds at most one mark per dead time.
constexpr float kDeadTime = 0.25f;
// Two marks this close in both directions may be a bounce of the mouse.
constexpr int kClosePixels = 3;
constexpr int kTypedWidth = static_cast<int>(kCaptureFieldWidth);


bool inWorkArea(int x, int y) { return x <= 1179 && y >= 67 && y <= 889; }

void warnAxis(Quelvo& q, AxisMessage message) {
    showWarning(q, axisMessageText(message, 1), axisMessageText(message, 2));
}

void hint(Quelvo& q, Msg where) {
    SOM(" ");
    showTwoLines(q, Msg::ClickOkAdjust, where);
}

// The single-value dialog of the Xmin or Ymin mark; false on Cancel.
bool askSingleValue(Quelvo& q, int dialogId, float& target) {
    for (;;) {
        plat::Dialog dlg(dialogTemplate(dialogId));
        setFixedTexts(dlg, dialogId, q.settings.uiLanguage);
        dlg.setText(ctl::axis::kMin, "");
        if (q.p.runDialog(dlg) != 1)
            return false;
        if (const auto value = readAxisValue(dlg.text(ctl::axis::kMin, kTypedWidth))) {
            target = *value;
            return true;
        }
        warnAxis(q, AxisMessage::WrongInformation);
    }
}

// Cancel in an axis dialog drops both marks of that axis.
void dropAxis(Quelvo& q, Axis axis) {
    auto& m = q.digitizing.marks;
    if (axis == Axis::X) {
        m.count = 0;
        eraseMarkDot(q, kXminMark);
        eraseMarkDot(q, kXmaxMark);
        drawChartPlain(q);
        clearPixelBox(q);
        SOM(" ");
        showWarning(q, Msg::XMarksErased);
    } else {
        m.count = 2;
        eraseMarkDot(q, kYminMark);
        eraseMarkDot(q, kYmaxMark);
        drawChartPlain(q);
        drawMarkDot(q, kXminMark);
        drawMarkDot(q, kXmaxMark);
        drawPixelBox(q, kXmaxMark);
        SOM(" ");
        showWarning(q, Msg::YMarksErased);
    }
    drawFrameLines(q);
}

// Both limits and the scale of one axis; false on Cancel. A value that
// cannot be read or fails a check reopens the dialog with every value that
// was read.
bool askAxisLimits(Quelvo& q, Axis axis) {
    auto& c = q.digitizing.calibration;
    const bool x = axis == Axis::X;
    float& minimum = x ? c.xMin : c.yMin;
    float& maximum = x ? c.xMax : c.yMax;
    bool& logarithmic = x ? c.xLog : c.yLog;
    logarithmic = false;
    bool minimumRead = true;
    bool maximumRead = false;
    for (;;) {
        const int dialogId = x ? kDialogXAxis : kDialogYAxis;
        plat::Dialog dlg(dialogTemplate(dialogId));
        setFixedTexts(dlg, dialogId, q.settings.uiLanguage);
        dlg.setChecked(ctl::axis::kLog, logarithmic);
        if (minimumRead)
            dlg.setText(ctl::axis::kMin, axisValueText(minimum));
        if (maximumRead)
            dlg.setText(ctl::axis::kMax, axisValueText(maximum));
        if (q.p.runDialog(dlg) != 1) {
            dropAxis(q, axis);
            return false;
        }
        const auto typedMin = readAxisValue(dlg.text(ctl::axis::kMin, kTypedWidth));
        const auto typedMax = readAxisValue(dlg.text(ctl::axis::kMax, kTypedWidth));
        minimumRead = typedMin.has_value();
        maximumRead = typedMax.has_value();
        if (typedMin)
            minimum = *typedMin;
        if (typedMax)
            maximum = *typedMax;
        logarithmic = dlg.checked(ctl::axis::kLog);
        const auto refusal = checkAxisLimits(axis, typedMin, typedMax, logarithmic);
        if (!refusal)
            return true;
        warnAxis(q, *refusal);
    }
}

// Redraws the chart with the axis marks 1..keep and the pixel box of the last.
void backToAxisMarks(Quelvo& q, int keep) {
    auto& m = q.digitizing.marks;
    m.count = keep;
    drawChartPlain(q);
    for (int k = 1; k <= keep; ++k)
        drawMarkDot(q, k);
    drawPixelBox(q, keep);
    drawFrameLines(q);
}

// Each returns true when the event goes on to the scale-box step.
bool xminMark(Quelvo& q) {
    auto& m = q.digitizing.marks;
    if (askSingleValue(q, kDialogXmin, q.digitizing.calibration.xMin)) {
        hint(q, Msg::PutOnXmax);
        return true;
    }
    clearPixelBox(q);
    eraseMarkDot(q, kXminMark);
    m.count = 0;
    REDRAW_CHART(q);
    return false;
}

bool xmaxMark(Quelvo& q) {
    auto& m = q.digitizing.marks;
    if (m.x[kXminMark] >= m.x[kXmaxMark]) {
        showWarning(q, Msg::ClickXminFirst);
        m.count = 0;
        eraseMarkDot(q, kXminMark);
        eraseMarkDot(q, kXmaxMark);
        drawChartPlain(q);
        clearPixelBox(q);
        drawFrameLines(q);
        return true;
    }
    if (askAxisLimits(q, Axis::X))
        hint(q, Msg::PutOnYmin);
    return true;
}

bool yminMark(Quelvo& q) {
    auto& m = q.digitizing.marks;
    if (askSingleValue(q, kDialogYmin, q.digitizing.calibration.yMin)) {
        hint(q, Msg::PutOnYmax);
        return true;
    }
    drawPixelBox(q, kXmaxMark);
    eraseMarkDot(q, kYminMark);
    m.count = 2;
    REDRAW_CHART(q);
    return false;
}

bool ymaxMark(Quelvo& q) {
    auto& m = q.digitizing.marks;
    if (m.y[kYmaxMark] >= m.y[kYminMark]) {
        showWarning(q, Msg::ClickYminFirst);
        eraseMarkDot(q, kYminMark);
        eraseMarkDot(q, kYmaxMark);
        backToAxisMarks(q, 2);
        return true;
    }
    // Axes that the conversion cannot use: only the Ymax mark is dropped, so
    // the Ymin mark and its value stay and the next click is Ymax again.
    if (const auto refusal = checkAxesShape(m)) {
        warnAxis(q, *refusal);
        eraseMarkDot(q, kYmaxMark);
        backToAxisMarks(q, 3);
        return true;
    }
    if (askAxisLimits(q, Axis::Y))
        hint(q, Msg::PutOnPoints);
    if (m.count == kAxisMarks)
        drawAngleBox(q, axisGeometry(m));
    return true;
}

bool dataPoint(Quelvo& q, int n) {
    PIXEL_TO_CHART(q.digitizing.marks, q.digitizing.calibration, n);
    drawValueBox(q, n);
    return true;
}

// The circle and the question when mark n falls on the one before it; true
// when the user undid both marks.
bool undoClosePoints(Quelvo& q, int n) {
    auto& m = q.digitizing.marks;
    auto& s = q.p.surface();
    const int x = m.x[n];
    const int y = m.y[n];
    s.setColorRgb(0xFF00FF);
    s.ellipse(false, x - 10, y - 10, x + 10, y + 10);
    const bool undo = askYesNo(q, Msg::CloseTwoPoints);
    s.setColorRgb(kWorkAreaColor);
    s.ellipse(false, x - 10, y - 10, x + 10, y + 10);
    drawFrameLines(q);
    if (undo) {
        eraseMarkDot(q, n - 1);
        eraseMarkDot(q, n);
        drawFrameLines(q);
        m.count = n - 2;
        if (m.count > 0)
            drawPixelBox(q, m.count);
        else
            clearPixelBox(q);
    }
    redrawChartPlain(q);
    return undo;
}

// A left click: places the next mark. True when the event goes on to the
// scale-box step.
bool placeMark(Quelvo& q, int x, int y) {
    auto& d = q.digitizing;
    auto& m = d.marks;
    const float now = clickClock(d);
    if (m.count > 0 && now - d.lastClickTime < kDeadTime)
        return false;
    d.lastClickTime = now;

    if (!inWorkArea(x, y)) {
        showWarning(q, Msg::OutOfWorkArea);
        return false;
    }
    if (m.count >= kMarkCapacity) {
        showWarning(q, Msg::MaximumPoints);
        return false;
    }
    const int n = ++m.count;
    m.x[n] = x;
    m.y[n] = y;
    drawMarkDot(q, n);
    drawPixelBox(q, n);

    if (n == kXminMark)
        return xminMark(q);
    if (std::abs(m.x[n] - m.x[n - 1]) <= kClosePixels && std::abs(m.y[n] - m.y[n - 1]) <= kClosePixels &&
        undoClosePoints(q, n))
        return false;
    switch (n) {
    case kXmaxMark: return xmaxMark(q);
    case kYminMark: return yminMark(q);
    case kYmaxMark: return ymaxMark(q);
    default: return dataPoint(q, n);
    }
}

}  // namespace

float clickClock(DigitizingState& d) {
    const double now = d.clock ? d.clock() : plat::clockSeconds();
    if (!d.clockStart)
        d.clockStart = now;
    return static_cast<float>(now - *d.clockStart);
}

// The scale box stands while the axes are complete and no point exists yet
// (loading a project or the last step drew it for more marks).
void scaleBoxStep(Quelvo& q) {
    auto& d = q.digitizing;
    if (d.marks.count == kAxisMarks && d.scaleBoxShown == 0)
        drawScaleBox(q);
    else if (d.marks.count < kAxisMarks)
        clearScaleBox(q);
}

void captureEvent(Quelvo& q, int keys, int x, int y) {
    if (q.flags.bitmapLoaded <= 0 || y < 55)
        return;
    if (keys == plat::KeyLeft && !placeMark(q, x, y))
        return;
    scaleBoxStep(q);
}

}  // namespace quelvo
