// The grid picture (DESENHA) in its normal and enlarged layouts, the redraw
// request, and the view set-up with the Initial Grid and Y-scale dialogs.
#include <algorithm>
#include <vector>

#include "common/numfmt.h"
#include "common/text.h"

#include "grid/frame/desenha.h"
#include "grid/frame/gera.h"
#include "grid/frame/open_flow.h"
#include "grid/frame/view_math.h"
#include "grid/resources/dialogs.h"

namespace tramora {

namespace {

void filledCircle(plat::Surface& s, int x, int y, int r) { s.ellipse(true, x - r, y - r, x + r, y + r); }

// Positions of the texts and axes of one layout, relative to the origin.
struct LayoutPlaces {
    int stripTop, stripRight, stripBottom;
    int legendY;
    int axisLength;
    int xMinDx, xMinDy;
    int yMinDx, yMinDy;
    int titleDx;
};
constexpr LayoutPlaces kNormal{20, 850, 55, 30, 465, -30, 5, -80, -10, 80};
constexpr LayoutPlaces kEnlarged{50, 1800, 120, 60, 1162, -90, 15, -215, -20, 90};

void drawTexts(Tramora& t, const LayoutPlaces& at, int ox, int oy, bool showAxes, float xMin, float yMin,
               const std::string& title, int titleY) {
    auto& s = t.p.surface();
    s.setColorRgb(0xFFFFFF);
    s.rectangle(true, ox - 10, oy + at.stripTop, ox + at.stripRight, oy + at.stripBottom);
    s.setColorRgb(0x000000);
    s.moveTo(ox, oy + at.legendY);
    s.outText(padded(t.view.legendText, kLegendLength));
    if (showAxes) {
        filledCircle(s, ox, oy, 2);
        s.moveTo(ox, oy - at.axisLength);
        s.lineTo(ox, oy);
        s.lineTo(ox + at.axisLength, oy);
        s.moveTo(ox + at.xMinDx, oy + at.xMinDy);
        s.outText(trimRight(fmtio::formatE(xMin, 10, 4)));
        s.moveTo(ox + at.yMinDx, oy + at.yMinDy);
        s.outText(trimRight(fmtio::formatE(yMin, 10, 4)));
    }
    s.moveTo(ox + at.titleDx, titleY);
    s.outText(trimRight(title));
}

}  // namespace

void DESENHA(Tramora& t, int originX, int originY, float scaleX, float scaleY, bool showAxes, float xMin,
             float yMin, const std::string& title, bool forPrint) {
    auto& s = t.p.surface();
    // The whole picture is one sequence: its colours and fonts are its own.
    const plat::Surface::Hold sequence = s.hold();
    const GridData& g = t.grid();
    const PixelMapping m{originX, originY, scaleX, scaleY, xMin, yMin};
    const int r = (t.enlarged.zoomOn != 0 || forPrint) ? 2 : 1;
    const bool atIntersections = t.prefs.circlesAtIntersections != 0;
    const bool atNodes = t.prefs.circlesAtNodes != 0;
    const int nEta = std::min(g.nEta, kMaxLines);
    const int nQsi = std::min(g.nQsi, kMaxLines);

    // Every line is drawn in the one grid colour, so the order in which the
    // segments and circles are drawn does not change the picture: each eta
    // line and each qsi line goes as one polyline through its nodes' pixels.
    // Kept from picture to picture: the progress pictures come in quick
    // succession, and fresh pages would be cleared by the system each time.
    thread_local std::vector<int> xs, ys;
    nodePixels(g, nEta, nQsi, m, xs, ys);
    auto node = [&](int i, int j) { return std::size_t(i - 1) * std::size_t(nQsi) + std::size_t(j - 1); };
    s.setColorIndex(gridColorFromFile(t.prefs.gridColor.load()));
    if (nQsi >= 2)
        for (int i = 1; i <= nEta; ++i) {
            if (atIntersections)
                for (int j = 1; j <= nQsi; ++j)
                    filledCircle(s, xs[node(i, j)], ys[node(i, j)], r);
            s.polyline(&xs[node(i, 1)], &ys[node(i, 1)], nQsi);
        }
    if (nEta >= 2)
        for (int j = 1; j <= nQsi; ++j)
            s.polyline(&xs[node(1, j)], &ys[node(1, j)], nEta, nQsi);
    if (atNodes)
        for (int i = 1; i <= nEta - 1; ++i)
            for (int j = 1; j <= nQsi - 1; ++j) {
                const float xc = float((g.x(i, j) + g.x(i, j + 1) + g.x(i + 1, j) + g.x(i + 1, j + 1)) / 4.0);
                const float yc = float((g.y(i, j) + g.y(i, j + 1) + g.y(i + 1, j) + g.y(i + 1, j + 1)) / 4.0);
                filledCircle(s, m.px(xc), m.py(yc), r);
            }

    if (originX < 400) {
        drawTexts(t, kNormal, originX, originY, showAxes, xMin, yMin, title,
                  originY == 470 ? originY - 470 : originY - 480);
        return;
    }
    selectFontChain(s, "h40");
    drawTexts(t, kEnlarged, originX, originY, showAxes, xMin, yMin, title, originY - 1250);
    selectFontChain(s, "h16e");
}

RequestEnd REDRAW_REQUEST(Tramora& t) {
    const ViewState& v = t.view;
    const plat::Surface::Hold sequence = t.p.surface().hold();
    t.p.surface().clear();
    DESENHA(t, v.plotOriginX, v.plotOriginY, v.scaleX, v.scaleY, v.showAxes, v.gridXMin, v.gridYMin,
            v.pictureTitle);
    return RequestEnd::BackToPoll;
}

namespace {

// The Initial Grid dialog: its answer is Calculate, Modify the Y scale, or
// anything else for cancel.
int initialGridDialog(Tramora& t) {
    plat::Dialog dlg(dialogTemplate(kDialogInitialGrid));
    dlg.setCaption("Initial Grid");
    dlg.setText(ctl::initial_grid::kGroup, t.text(Msg::GridOnScreen));
    dlg.setText(ctl::initial_grid::kCalculate, t.text(Msg::CalculateCoordinates));
    dlg.setText(ctl::initial_grid::kModifyYScale, t.text(Msg::ModifyYScale));
    dlg.setText(ctl::kCancel, t.text(Msg::Cancel));
    const int answer = t.p.runDialog(dlg);
    focusFrame(t);
    return answer;
}

// Asks for the Y factor until one in 0.5..2.0 has been read.
void yScaleDialog(Tramora& t) {
    ViewState& v = t.view;
    for (;;) {
        plat::Dialog dlg(dialogTemplate(kDialogYScale));
        dlg.setCaption("Attention");
        dlg.setText(ctl::y_scale::kFactor, fmtio::trimBlanks(fmtio::freeReal(v.yScaleFactor)));
        dlg.setText(ctl::y_scale::kGroup, t.text(Msg::YScaleTitle));
        dlg.setText(ctl::y_scale::kLabel, t.text(Msg::YScaleLabel));
        dlg.setText(ctl::y_scale::kUnit, t.text(Msg::YScaleUnit));
        dlg.setText(ctl::y_scale::kRange, t.text(Msg::YScaleRange));
        dlg.setText(ctl::y_scale::kOk, "&OK");
        t.p.runDialog(dlg);
        const std::string text = dlg.text(ctl::y_scale::kFactor);
        focusFrame(t);
        switch (checkYFactor(text, v.yScaleFactor)) {
        case YFactorCheck::Accepted:
            return;
        case YFactorCheck::Unreadable:
            // The Portuguese box has no icon, the English one is a warning.
            t.p.messageBox(t.text(Msg::YScaleUnreadable), t.attention(),
                           t.portuguese() ? plat::MsgType::Ok : plat::MsgType::Warning);
            break;
        case YFactorCheck::OutOfRange:
            t.p.messageBox(t.text(Msg::YScaleOutOfRange), t.attention(), plat::MsgType::Ok);
            break;
        }
        focusFrame(t);
    }
}

}  // namespace

bool VIEW_SETUP(Tramora& t) {
    ViewState& v = t.view;
    v.pictureTitle = padded(titleFromFileName(t.open.dataFileName), kTitleLength);
    v.plotOriginX = 200;
    v.plotOriginY = plotOriginY(t.window.config.width);
    computeExtents(t.grid(), v);
    computeScales(v);
    v.scaleY0 = v.scaleY;
    v.yScaleFactor = 1.0f;

    for (;;) {
        t.p.surface().clear();
        DESENHA(t, v.plotOriginX, v.plotOriginY, v.scaleX, v.scaleY, v.showAxes, v.gridXMin, v.gridYMin,
                v.pictureTitle);
        const int answer = initialGridDialog(t);
        if (answer == ctl::initial_grid::kCalculate)
            return true;
        if (answer != ctl::initial_grid::kModifyYScale) {
            showWelcomeAgain(t);
            return false;
        }
        yScaleDialog(t);
        v.scaleY = v.yScaleFactor * v.scaleY0;
    }
}

}  // namespace tramora
