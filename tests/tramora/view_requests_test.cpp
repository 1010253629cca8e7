// Print, legend and zoom through the menu and the poll: the enlarged
// picture printed to a PDF file (read back with pdftoppm), the window
// restored, the legend strip, and the zoomed view with its own menu.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <string>

#include "grid/frame/view_math.h"
#include "platform/runtime.h"
#include "tests/tramora/scripted.h"
#include "grid/frame/desenha.h"
#include "grid/frame/gera.h"

namespace {

namespace fs = std::filesystem;
using tramora_test::ScriptedFixture;

constexpr int kEta = 5, kQsi = 6;
constexpr plat::Rgb kRed = 0xFF0000;  // palette colour 12

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool empty() const { return x1 < 0; }
};

bool reddish(QRgb c) { return qRed(c) > 160 && qGreen(c) < 140 && qBlue(c) < 140; }

Box redBox(const QImage& img) {
    Box b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (reddish(img.pixel(x, y))) b.add(x, y);
    return b;
}

// Two pictures equal outside a rectangle (inclusive).
bool sameOutside(const QImage& a, const QImage& b, int x0, int y0, int x1, int y1) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((x < x0 || x > x1 || y < y0 || y > y1) && a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

bool sameInside(const QImage& a, const QImage& b, int x0, int y0, int x1, int y1) {
    if (a.size() != b.size()) return false;
    for (int y = std::max(y0, 0); y <= std::min(y1, a.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, a.width() - 1); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

class ViewRequests : public ScriptedFixture {
protected:
    tramora::Tramora& begin() {
        script();
        auto& t = start();
        t.prefs.gridColor = 12;
        t.prefs.circlesAtIntersections = 1;
        shownGrid(t, kEta, kQsi);
        return t;
    }
    void menu(int item) {
        ASSERT_TRUE(enabled(tramora::kActionsMenu, item)) << item;
        pick(tramora::kActionsMenu, item);
    }
    // Where node (i, j) lies in the enlarged layout.
    static QPoint enlargedNode(const tramora::Tramora& t, int i, int j) {
        const tramora::ViewState& v = t.view;
        return {tramora::pixelX(t.grid().x(i, j), v.gridXMin, 2.5f * v.scaleX, v.plotOriginX + 400),
                tramora::pixelY(t.grid().y(i, j), v.gridYMin, 2.5f * v.scaleY, v.plotOriginY + 1000)};
    }
    static QPoint normalNode(const tramora::Tramora& t, int i, int j) {
        const tramora::ViewState& v = t.view;
        return {tramora::pixelX(t.grid().x(i, j), v.gridXMin, v.scaleX, v.plotOriginX),
                tramora::pixelY(t.grid().y(i, j), v.gridYMin, v.scaleY, v.plotOriginY)};
    }
    // Circles of radius 2 reach two pixels below a node, beside the line
    // through it; circles of radius 1 do not.
    static bool bigCircle(const QImage& img, QPoint n) { return tramora_test::rgbOf(img, n.x() + 1, n.y() + 2) == kRed; }
};

TEST_F(ViewRequests, PrintSendsTheEnlargedPictureToThePdfAndRestoresTheWindow) {
    auto& t = begin();
    const QImage normal = snapshot();
    const int startWidth = normal.width(), startHeight = normal.height();
    const fs::path pdf = dir() / "printed.pdf";
    platform().printToFile = pdf.string();

    menu(tramora::kPrintItem);
    ASSERT_EQ(posted(), std::vector<int>{tramora::kPrint});
    tramora::POLL_PASS(t);

    // The picture printed: 2401 x 1801, the grid enlarged, circles of radius 2.
    ASSERT_EQ(platform().printed.size(), 1u);
    const QImage printed = platform().printed[0];
    ASSERT_EQ(printed.size(), QSize(2401, 1801));
    for (int i = 1; i <= kEta; ++i)
        for (int j = 1; j <= kQsi; ++j) {
            const QPoint n = enlargedNode(t, i, j);
            EXPECT_EQ(tramora_test::rgbOf(printed, n.x(), n.y()), kRed) << i << "," << j;
            EXPECT_TRUE(bigCircle(printed, n)) << i << "," << j;
        }

    // The window afterwards: its start size, the normal picture, radius 1.
    EXPECT_TRUE(posted().empty());
    const QImage after = snapshot();
    EXPECT_EQ(after.size(), QSize(startWidth, startHeight));
    EXPECT_EQ(after, normal);
    EXPECT_FALSE(bigCircle(after, normalNode(t, 2, 2)));
    for (int m = 1; m <= 4; ++m) EXPECT_TRUE(enabled(m, 0)) << m;

    // The PDF, rendered: the red grid where the printed picture, fitted to
    // the page, puts it.
    for (int k = 0; k < 50 && !fs::exists(pdf); ++k) QCoreApplication::processEvents();
    ASSERT_TRUE(fs::exists(pdf));
    const fs::path page = dir() / "page";
    ASSERT_EQ(plat::runProgramAndWait("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf.string(), page.string()}),
              0);
    const QImage rendered(QString::fromStdString(page.string() + ".png"));
    ASSERT_FALSE(rendered.isNull());
    const Box inPrinted = redBox(printed), onPage = redBox(rendered);
    ASSERT_FALSE(onPage.empty());
    const double kx = double(onPage.x1 - onPage.x0) / (inPrinted.x1 - inPrinted.x0);
    const double ky = double(onPage.y1 - onPage.y0) / (inPrinted.y1 - inPrinted.y0);
    EXPECT_NEAR(kx, ky, 0.02 * kx);
    // The whole 2401-pixel picture fills most of the page's width.
    EXPECT_GT(kx * 2401, 0.8 * rendered.width());
    EXPECT_LE(kx * 2401, 1.0 * rendered.width());
    for (int i = 1; i <= kEta; ++i)
        for (int j = 1; j <= kQsi; ++j) {
            const QPoint n = enlargedNode(t, i, j);
            const int px = onPage.x0 + int((n.x() - inPrinted.x0) * kx + 0.5);
            const int py = onPage.y0 + int((n.y() - inPrinted.y0) * kx + 0.5);
            bool ink = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) ink = ink || reddish(rendered.pixel(px + dx, py + dy));
            EXPECT_TRUE(ink) << "node " << i << "," << j << " at " << px << "," << py;
        }
}

TEST_F(ViewRequests, LegendRedrawsOnlyItsStripAndCancelKeepsIt) {
    auto& t = begin();
    const QImage before = snapshot();
    const int ox = t.view.plotOriginX, oy = t.view.plotOriginY;

    press(110, 1, [](plat::Dialog& d) { d.setText(1004, "Channel, 5 x 6 lines"); });
    menu(tramora::kLegendItem);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Legend");
    EXPECT_EQ(shown[0].text.at(1033), "Legend for the grid");
    EXPECT_EQ(shown[0].text.at(1004), "");
    EXPECT_EQ(posted(), std::vector<int>{tramora::kLegend});
    EXPECT_EQ(t.view.legendText, tramora::padded("Channel, 5 x 6 lines", 500));
    for (int m = 1; m <= 4; ++m) EXPECT_TRUE(enabled(m, 0)) << m;
    tramora::POLL_PASS(t);
    EXPECT_TRUE(posted().empty());
    const QImage withLegend = snapshot();

    // Only the strip changed, and it now shows what a full drawing with
    // this legend shows there.
    EXPECT_NE(withLegend, before);
    EXPECT_TRUE(sameOutside(withLegend, before, ox - 10, oy + 20, ox + 850, oy + 55));
    tramora::REDRAW_REQUEST(t);
    EXPECT_TRUE(sameInside(withLegend, snapshot(), ox - 10, oy + 20, ox + 850, oy + 55));

    // Cancel: the legend, the picture and the request stay.
    press(110, 2, [](plat::Dialog& d) { d.setText(1004, "something else"); });
    menu(tramora::kLegendItem);
    EXPECT_EQ(shown.back().text.at(1004), "Channel, 5 x 6 lines");
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(t.view.legendText, tramora::padded("Channel, 5 x 6 lines", 500));
    EXPECT_EQ(snapshot(), withLegend);
}

TEST_F(ViewRequests, ZoomInAndOutReturnsTheSamePictureAndMenus) {
    auto& t = begin();
    t.view.legendText = tramora::padded("zoomed legend", 500);
    tramora::REDRAW_REQUEST(t);
    const QImage before = snapshot();
    auto& p = platform();
    ASSERT_EQ(p.menuCount(), 4);

    menu(tramora::kZoomItem);
    EXPECT_EQ(posted(), std::vector<int>{tramora::kZoom});
    ASSERT_EQ(p.menuCount(), 5);
    EXPECT_EQ(p.menuItemText(5, 0), "&zoom");
    EXPECT_EQ(p.menuItemText(5, 1), "&zoom (-)");
    tramora::POLL_PASS(t);
    const QImage zoomed = snapshot();
    ASSERT_EQ(zoomed.size(), QSize(2401, 1801));
    for (int i = 1; i <= kEta; ++i)
        for (int j = 1; j <= kQsi; ++j) EXPECT_TRUE(bigCircle(zoomed, enlargedNode(t, i, j))) << i << "," << j;
    // The legend in the enlarged layout's strip: ink below the grid.
    const QPoint origin = enlargedNode(t, 1, 1);
    bool legendInk = false;
    for (int y = t.view.plotOriginY + 1000 + 60; y < t.view.plotOriginY + 1000 + 110; ++y)
        for (int x = t.view.plotOriginX + 400; x < t.view.plotOriginX + 700; ++x)
            legendInk = legendInk || tramora_test::rgbOf(zoomed, x, y) == 0x000000;
    EXPECT_TRUE(legendInk) << origin.x();
    EXPECT_FALSE(enabled(tramora::kActionsMenu, 0));
    EXPECT_FALSE(enabled(tramora::kPreferencesMenu, 0));
    EXPECT_TRUE(enabled(tramora::kFileMenu, 0));
    EXPECT_TRUE(posted().empty());

    pick(5, 1);
    EXPECT_EQ(t.enlarged.zoomOn, 0);
    EXPECT_EQ(posted(), std::vector<int>{tramora::kZoom});
    tramora::POLL_PASS(t);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(p.menuCount(), 4);
    EXPECT_TRUE(enabled(tramora::kActionsMenu, 0));
    EXPECT_TRUE(enabled(tramora::kPreferencesMenu, 0));
}

TEST_F(ViewRequests, TwoZoomPicksBeforeThePollLeaveTheNormalView) {
    auto& t = begin();
    const QImage before = snapshot();
    menu(tramora::kZoomItem);
    menu(tramora::kZoomItem);
    EXPECT_EQ(t.enlarged.zoomOn, 0);
    tramora::POLL_PASS(t);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(platform().menuCount(), 4);
    EXPECT_TRUE(enabled(tramora::kActionsMenu, 0));
}

// A third pick before the poll turns the zoom on again: one "zoom" menu,
// and after "zoom (-)" none is left behind.
TEST_F(ViewRequests, ThreeZoomPicksBeforeThePollGiveOneZoomMenu) {
    auto& t = begin();
    auto& p = platform();
    const QImage before = snapshot();
    for (int pick = 0; pick < 3; ++pick)
        menu(tramora::kZoomItem);
    EXPECT_EQ(t.enlarged.zoomOn, 1);
    EXPECT_EQ(p.menuCount(), 5);
    tramora::POLL_PASS(t);
    EXPECT_EQ(snapshot().size(), QSize(2401, 1801));
    pick(5, 1);
    tramora::POLL_PASS(t);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(p.menuCount(), 4);
}

// A legend wider than its strip drew beyond it; a shorter one after it
// leaves only itself in the band, as a whole drawing with it would.
TEST_F(ViewRequests, ShorterLegendLeavesNoTailOfTheLongerOne) {
    auto& t = begin();
    // A surface wide enough to show what a long legend draws beyond its strip.
    plat::WindowConfig wide = t.window.config;
    wide.width = 1600;
    wide.height = 1200;
    ASSERT_TRUE(platform().setWindowConfig(wide));
    tramora::REDRAW_REQUEST(t);
    const int ox = t.view.plotOriginX, oy = t.view.plotOriginY;
    const std::string longLegend(120, 'W');
    ASSERT_GT(platform().surface().textWidth(longLegend), 900);
    ASSERT_LT(ox + 870, snapshot().width());

    press(110, 1, [&](plat::Dialog& d) { d.setText(1004, longLegend); });
    menu(tramora::kLegendItem);
    tramora::POLL_PASS(t);
    const QImage withLong = snapshot();
    bool inkBeyond = false;
    for (int y = oy + 20; y <= oy + 55; ++y)
        for (int x = ox + 851; x < withLong.width(); ++x)
            inkBeyond = inkBeyond || tramora_test::rgbOf(withLong, x, y) == 0x000000;
    ASSERT_TRUE(inkBeyond);

    press(110, 1, [](plat::Dialog& d) { d.setText(1004, "short"); });
    menu(tramora::kLegendItem);
    tramora::POLL_PASS(t);
    const QImage withShort = snapshot();
    tramora::REDRAW_REQUEST(t);
    EXPECT_EQ(withShort, snapshot());
}

// Zoom (-) gives back the normal view scrolled as it was before zoom (+),
// whatever the zoomed view was scrolled to.
TEST_F(ViewRequests, ZoomOutRestoresTheScrollPositionOfTheNormalView) {
    auto& t = begin();
    auto& p = platform();
    p.frame()->resize(600, 420);
    p.frame()->show();
    auto* scroll = qobject_cast<QScrollArea*>(p.frame()->centralWidget());
    ASSERT_NE(scroll, nullptr);
    QScrollBar* h = scroll->horizontalScrollBar();
    QScrollBar* v = scroll->verticalScrollBar();
    // The normal view itself scrolls, past the place set below.
    ASSERT_GT(h->maximum(), 40);
    ASSERT_GT(v->maximum(), 40);
    h->setValue(25);
    v->setValue(35);

    menu(tramora::kZoomItem);
    tramora::POLL_PASS(t);
    ASSERT_EQ(snapshot().size(), QSize(2401, 1801));
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    ASSERT_GT(v->value(), 1000);

    pick(5, 1);
    tramora::POLL_PASS(t);
    EXPECT_NE(snapshot().size(), QSize(2401, 1801));
    EXPECT_EQ(h->value(), 25);
    EXPECT_EQ(v->value(), 35);

    // Zoomed again from there, and back: the same place once more.
    h->setValue(5);
    v->setValue(12);
    menu(tramora::kZoomItem);
    tramora::POLL_PASS(t);
    v->setValue(900);
    pick(5, 1);
    tramora::POLL_PASS(t);
    EXPECT_EQ(h->value(), 5);
    EXPECT_EQ(v->value(), 12);
}

}  // namespace
