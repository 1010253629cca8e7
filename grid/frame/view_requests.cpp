// What changes the picture without touching the grid: the print, legend and
// zoom commands on the window thread, and their requests on the program
// thread (print the enlarged picture, redraw the legend strip, enlarge or
// restore the view).
#include <algorithm>

#include "grid/frame/view_requests.h"
#include "grid/frame/desenha.h"
#include "grid/resources/dialogs.h"

namespace tramora {

namespace {

constexpr int kZoomMenu = 5;
constexpr int kEnlargedWidth = 2401;
constexpr int kEnlargedHeight = 1801;
constexpr float kEnlargement = 2.5f;

// A window configuration of the given surface size, the platform choosing
// the text and colour fields; applied and read back into WINDOW_CONFIG.
void applySurfaceSize(Tramora& t, int width, int height) {
    plat::WindowConfig cfg = t.window.config;
    cfg.width = width;
    cfg.height = height;
    cfg.textCols = cfg.textRows = cfg.colors = cfg.fontSize = -1;
    cfg.title = "Tramora";
    t.p.setWindowConfig(cfg);
    t.window.config = cfg;
}

void applyEnlarged(Tramora& t) { applySurfaceSize(t, kEnlargedWidth, kEnlargedHeight); }
void applyRestoring(Tramora& t) {
    applySurfaceSize(t, t.window.atStart.width, t.window.atStart.height);
}

void drawNormal(Tramora& t) {
    const ViewState& v = t.view;
    DESENHA(t, v.plotOriginX, v.plotOriginY, v.scaleX, v.scaleY, v.showAxes, v.gridXMin, v.gridYMin,
            v.pictureTitle);
}

// The enlarged layout: the origin moved by (400, 1000), 2.5 times the scales.
void drawEnlarged(Tramora& t, bool forPrint = false) {
    const ViewState& v = t.view;
    DESENHA(t, v.plotOriginX + 400, v.plotOriginY + 1000, kEnlargement * v.scaleX, kEnlargement * v.scaleY,
            v.showAxes, v.gridXMin, v.gridYMin, v.pictureTitle, forPrint);
}

void clearWhite(Tramora& t) {
    auto& s = t.p.surface();
    s.setBackgroundRgb(0xFFFFFF);
    s.clear();
}

}  // namespace

void SHOW_VIEW(Tramora& t) {
    const bool enlarged = t.enlarged.shown;
    const int width = enlarged ? kEnlargedWidth : t.window.atStart.width;
    const int height = enlarged ? kEnlargedHeight : t.window.atStart.height;
    if (t.window.config.width != width || t.window.config.height != height)
        applySurfaceSize(t, width, height);
    clearWhite(t);
    if (enlarged)
        drawEnlarged(t);
    else
        drawNormal(t);
}

void IMPRIMA(Tramora& t) { t.post(kPrint); }

// The legend is the program thread's: the dialog that shows and changes it
// runs there, then the legend request.
void LEGENDA(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    t.post(kLegend, [](Tramora& t) {
        plat::Dialog dlg(dialogTemplate(kDialogLegend));
        dlg.setCaption("Legend");
        dlg.setText(ctl::legend::kText, trimRight(t.view.legendText));
        dlg.setText(ctl::legend::kGroup, t.text(Msg::LegendTitle));
        dlg.setText(ctl::legend::kLabel, t.text(Msg::LegendText));
        dlg.setText(ctl::kCancel, t.text(Msg::Cancel));
        dlg.setText(ctl::kOk, "&OK");
        const int answer = t.p.runDialog(dlg);
        if (answer == ctl::kOk)
            t.view.legendText = dlg.text(ctl::legend::kText, kLegendLength);
        setMenusEnabled(t, kFileMenu, kInformationMenu, true);
        return answer == ctl::kOk ? kLegend : kNoRequest;
    });
}

// ZOOM_ON belongs to the program thread: two picks before the poll toggle
// it twice, in order.
void ZOOM(Tramora& t) {
    t.post(kZoom, [](Tramora& t) {
        if (t.enlarged.zoomOn == 0) {
            t.enlarged.zoomOn = 1;
            if (t.p.menuCount() < kZoomMenu) {
                t.p.insertMenu(kZoomMenu, "&zoom");
                t.p.appendMenuItem(kZoomMenu, "&zoom (-)", [&t](bool) { ZOOM_MENOS(t); });
            }
        } else {
            t.enlarged.zoomOn = 0;
        }
        return kZoom;
    });
}

void ZOOM_MENOS(Tramora& t) {
    t.post(kZoom, [](Tramora& t) {
        t.enlarged.zoomOn = 0;
        return kZoom;
    });
}

RequestEnd PRINT_REQUEST(Tramora& t) {
    setMenusEnabled(t, kFileMenu, kInformationMenu, false);
    t.pause(100);
    applyEnlarged(t);
    clearWhite(t);
    // Printed circles have radius 2.
    drawEnlarged(t, true);
    t.pause(100);
    // The platform prints the picture as it stands now, whatever is drawn
    // afterwards, so the window may be restored at once.
    t.p.print();
    t.pause(100);
    applyRestoring(t);
    t.pause(100);
    clearWhite(t);
    drawNormal(t);
    setMenusEnabled(t, kFileMenu, kInformationMenu, true);
    return RequestEnd::BackToPoll;
}

RequestEnd LEGEND_REQUEST(Tramora& t) {
    auto& s = t.p.surface();
    const plat::Surface::Hold sequence = s.hold();
    const int ox = t.view.plotOriginX, oy = t.view.plotOriginY;
    // The strip, and to the right of it what a longer legend drew beyond it:
    // only the new legend is left in the band.
    s.setColorRgb(0xFFFFFF);
    s.rectangle(true, ox - 10, oy + 20, std::max(ox + 850, s.width() - 1), oy + 55);
    s.setColorRgb(0x000000);
    s.moveTo(ox, oy + 30);
    s.outText(t.view.legendText);
    return RequestEnd::BackToPoll;
}

RequestEnd ZOOM_REQUEST(Tramora& t) {
    auto& p = t.p;
    setMenusEnabled(t, kActionsMenu, kPreferencesMenu, false);
    t.pause(100);
    if (t.enlarged.zoomOn == 1) {
        // Zoom (-) gives the normal view back as it was, scrolled alike.
        if (!t.enlarged.shown)
            p.scrollPosition(t.enlarged.normalScrollX, t.enlarged.normalScrollY);
        t.enlarged.shown = true;
        applyEnlarged(t);
        p.surface().setBackgroundRgb(0xFFFFFF);
        t.pause(100);
        p.surface().clear();
        t.pause(50);
        drawEnlarged(t);
        // Actions and Preferences stay grey while the zoom is on.
        return RequestEnd::BackToPoll;
    }
    applyRestoring(t);
    if (t.enlarged.shown)
        p.setScrollPosition(t.enlarged.normalScrollX, t.enlarged.normalScrollY);
    t.enlarged.shown = false;
    t.pause(100);
    clearWhite(t);
    drawNormal(t);
    if (p.menuCount() >= kZoomMenu)
        p.deleteMenu(kZoomMenu);
    setMenusEnabled(t, kActionsMenu, kPreferencesMenu, true);
    return RequestEnd::BackToPoll;
}

}  // namespace tramora
