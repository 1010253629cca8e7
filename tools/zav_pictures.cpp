// Pictures of the Zavrex-mode start screen. Sizes follow the places the
// screen leaves for them: the central panel's opening (491 x 306 on the wide
// layout, 419 x 264 on the 640 layout), the side column right of the bands
// (100 x 370) and the strip of sample plots (170 x 150 each). No fonts: the
// logo's letters are strokes, so the output does not depend on what is
// installed.
#include "zav_pictures.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace {

constexpr QRgb kColumnGrey = 0xA0A0A0;

bool save(const QImage& image, const QDir& dir, const char* name) {
    const QString path = dir.filePath(name);
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "mkpictures: cannot write: %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A 2-D plot: frame, grid, axes, then whatever `content` draws in plot
// coordinates mapped by `map` (x and y in 0..1, y upwards).
using Map = std::function<QPointF(double, double)>;

void plotFrame(QPainter& p, const QRectF& plot, QColor background) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(plot, background);
    p.setPen(QPen(QColor(0xD8, 0xD8, 0xD8), 1));
    for (int i = 1; i < 5; ++i) {
        const double x = plot.left() + i * plot.width() / 5;
        const double y = plot.top() + i * plot.height() / 5;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.drawRect(plot);
}

Map mapInto(const QRectF& plot) {
    return [plot](double x, double y) {
        return QPointF(plot.left() + x * plot.width(), plot.bottom() - y * plot.height());
    };
}

void curve(QPainter& p, const Map& map, const std::function<double(double)>& f, QColor c, double width) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path(map(0, f(0)));
    for (int i = 1; i <= 160; ++i)
        path.lineTo(map(i / 160.0, f(i / 160.0)));
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setRenderHint(QPainter::Antialiasing, false);
}

// Scattered measurements around f: a fixed, repeatable jitter.
void points(QPainter& p, const Map& map, const std::function<double(double)>& f, int count, QColor c) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(c);
    for (int i = 0; i < count; ++i) {
        const double x = (i + 0.5) / count;
        const double jitter = 0.05 * std::sin(12.9898 * (i + 1)) * std::cos(4.1414 * (i + 3));
        const QPointF q = map(x, f(x) + jitter);
        p.drawRect(QRectF(std::round(q.x()) - 2, std::round(q.y()) - 2, 4, 4));
    }
}

// A surface z(u, v) over the unit square, drawn as a wireframe in an oblique
// view inside `box`, with a light shading of its facets.
void surface3d(QPainter& p, const QRectF& box, const std::function<double(double, double)>& z, QColor low,
               QColor high, QColor wire) {
    constexpr int n = 14;
    auto project = [&](double u, double v, double h) {
        const double x = box.left() + box.width() * (0.08 + 0.62 * u + 0.30 * v);
        const double y = box.bottom() - box.height() * (0.10 + 0.30 * v + 0.55 * h) + box.height() * 0.0;
        return QPointF(x, y);
    };
    p.setRenderHint(QPainter::Antialiasing, true);
    // Back to front: rows of larger v first.
    for (int j = n - 1; j >= 0; --j)
        for (int i = 0; i < n; ++i) {
            const double u0 = double(i) / n, u1 = double(i + 1) / n;
            const double v0 = double(j) / n, v1 = double(j + 1) / n;
            const double h = (z(u0, v0) + z(u1, v0) + z(u0, v1) + z(u1, v1)) / 4;
            const double t = std::clamp(h, 0.0, 1.0);
            QColor c = QColor::fromRgbF(float(low.redF() + t * (high.redF() - low.redF())),
                                        float(low.greenF() + t * (high.greenF() - low.greenF())),
                                        float(low.blueF() + t * (high.blueF() - low.blueF())));
            QPolygonF facet;
            facet << project(u0, v0, z(u0, v0)) << project(u1, v0, z(u1, v0)) << project(u1, v1, z(u1, v1))
                  << project(u0, v1, z(u0, v1));
            p.setBrush(c);
            p.setPen(QPen(wire, 0.8));
            p.drawPolygon(facet);
        }
    p.setRenderHint(QPainter::Antialiasing, false);
    // The three axes from the near corner.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    const QPointF o = project(0, 0, 0);
    p.drawLine(o, project(1, 0, 0));
    p.drawLine(o, project(0, 1, 0));
    p.drawLine(o, project(0, 0, 1));
}

QImage samplePicture(int kind) {
    QImage image(170, 150, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF2, 0xEE));
    QPainter p(&image);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, 169, 149);
    const QRectF plot(22, 12, 136, 118);
    const QColor blue(0x1E, 0x50, 0xB4), red(0xC0, 0x20, 0x20), green(0x20, 0x80, 0x40);
    auto logistic = [](double x) { return 0.1 + 0.8 / (1 + std::exp(-10 * (x - 0.5))); };
    auto damped = [](double x) { return 0.5 + 0.4 * std::exp(-3 * x) * std::cos(18 * x); };
    auto peaks = [](double x) {
        return 0.08 + 0.8 * std::exp(-std::pow((x - 0.3) / 0.08, 2)) + 0.5 * std::exp(-std::pow((x - 0.7) / 0.1, 2));
    };
    auto power = [](double x) { return 0.05 + 0.85 * std::pow(x, 1.8); };
    switch (kind) {
    case 0:  // F2D: a function
        plotFrame(p, plot, Qt::white);
        curve(p, mapInto(plot), damped, blue, 2);
        break;
    case 1:  // G2D: measurements and the fitted curve
        plotFrame(p, plot, Qt::white);
        curve(p, mapInto(plot), logistic, red, 1.5);
        points(p, mapInto(plot), logistic, 14, QColor(0xFF, 0xE0, 0x40));
        break;
    case 2:  // F3D: a surface
        surface3d(p, QRectF(4, 4, 162, 142), [](double u, double v) {
            return 0.35 + 0.3 * std::sin(6 * u) * std::cos(5 * v); }, QColor(0x20, 0x40, 0xA0),
                  QColor(0xF0, 0xE0, 0x60), QColor(0x10, 0x10, 0x30));
        break;
    case 3:  // G3D: a fitted peak
        surface3d(p, QRectF(4, 4, 162, 142), [](double u, double v) {
            return 0.05 + 0.8 * std::exp(-(std::pow(u - 0.5, 2) + std::pow(v - 0.5, 2)) / 0.06); },
                  QColor(0x30, 0x80, 0x40), QColor(0xF0, 0x60, 0x30), QColor(0x10, 0x30, 0x10));
        break;
    case 4:  // F2DD: two functions
        plotFrame(p, plot, QColor(0xFF, 0xFF, 0xF4));
        curve(p, mapInto(plot), peaks, green, 2);
        curve(p, mapInto(plot), power, blue, 1);
        break;
    case 5:  // G2DD: measurements of a power law
        plotFrame(p, plot, QColor(0xFF, 0xFF, 0xF4));
        curve(p, mapInto(plot), power, blue, 1.5);
        points(p, mapInto(plot), power, 12, QColor(0x60, 0xC0, 0xFF));
        break;
    case 6:  // F3DD: a saddle
        surface3d(p, QRectF(4, 4, 162, 142), [](double u, double v) {
            return 0.45 + 0.8 * ((u - 0.5) * (u - 0.5) - (v - 0.5) * (v - 0.5)); }, QColor(0x50, 0x20, 0x80),
                  QColor(0x60, 0xE0, 0xE0), QColor(0x20, 0x10, 0x30));
        break;
    default:  // G3DD: a ripple
        surface3d(p, QRectF(4, 4, 162, 142), [](double u, double v) {
            const double r = std::hypot(u - 0.5, v - 0.5);
            return 0.4 + 0.35 * std::cos(18 * r) * std::exp(-3 * r); }, QColor(0x80, 0x10, 0x10),
                  QColor(0xFF, 0xF0, 0xA0), QColor(0x30, 0x10, 0x10));
        break;
    }
    return image;
}

// The central panel: a light-blue desk with a fitted chart on the left and a
// surface on the right, as the fitting program's main view shows them.
QImage panelPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0xD6, 0xE6, 0xF7));
    sky.setColorAt(1, QColor(0xA9, 0xCB, 0xED));
    p.fillRect(image.rect(), sky);

    const double s = width / 491.0;
    const QRectF chart(18 * s, 18 * s, 270 * s, height - 40 * s);
    p.fillRect(chart.translated(5 * s, 5 * s), QColor(0x70, 0x88, 0xA8));
    plotFrame(p, chart, Qt::white);
    const QRectF inner = chart.adjusted(10 * s, 10 * s, -10 * s, -10 * s);
    auto fit = [](double x) { return 0.06 + 0.86 * (1 - std::exp(-3.5 * x)); };
    curve(p, mapInto(inner), fit, QColor(0xC0, 0x20, 0x20), 2);
    points(p, mapInto(inner), fit, 18, QColor(0x1E, 0x50, 0xB4));

    const QRectF box(300 * s, 30 * s, 180 * s, height - 70 * s);
    p.fillRect(box.translated(5 * s, 5 * s), QColor(0x70, 0x88, 0xA8));
    p.fillRect(box, QColor(0xF8, 0xF8, 0xF4));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    surface3d(p, box.adjusted(4, 4, -4, -4), [](double u, double v) {
        return 0.1 + 0.7 * std::exp(-(std::pow(u - 0.4, 2) + std::pow(v - 0.6, 2)) / 0.08); },
              QColor(0x20, 0x50, 0xB0), QColor(0xF0, 0xD0, 0x40), QColor(0x10, 0x20, 0x40));
    return image;
}

// Letters in a box 4 wide and 6 high, y downwards, as polylines.
struct Letter {
    char name;
    std::initializer_list<std::initializer_list<QPointF>> strokes;
};
const Letter kLogoLetters[] = {
    {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
    {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{1, 3.6}, {3, 3.6}}}},
    {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
    {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
    {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
    {'X', {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
};

void drawLetter(QPainter& p, const Letter& l, QPointF at, double unit, double slant) {
    for (const auto& stroke : l.strokes) {
        QPolygonF line;
        for (const QPointF& q : stroke)
            line << QPointF(at.x() + (q.x() + slant * (6 - q.y())) * unit, at.y() + q.y() * unit);
        p.drawPolyline(line);
    }
}

// The side logo: the program's name in six stacked, shadowed capitals on the
// grey of the column it stands in.
QImage logoPicture() {
    QImage image(100, 370, QImage::Format_RGB32);
    image.fill(kColumnGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double unit = 8.5;
    const QColor layers[3] = {QColor(0x70, 0x70, 0x70), QColor(0x50, 0x50, 0x50), QColor(0x00, 0x00, 0x80)};
    for (int i = 0; i < 6; ++i) {
        const QPointF at(22, 8 + i * 60);
        for (int layer = 0; layer < 3; ++layer) {
            p.setPen(QPen(layers[layer], 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            drawLetter(p, kLogoLetters[i], at + QPointF(3 * layer, 3 * layer), unit, 0.25);
        }
    }
    return image;
}

}  // namespace

bool writeZavPictures(const QDir& program) {
    if (!save(panelPicture(491, 306), program, "ctt.bmp") || !save(panelPicture(419, 264), program, "ctt1.bmp") ||
        !save(logoPicture(), program, "Zavrex.bmp"))
        return false;
    static const char* const kNames[8] = {"F2D.bmp", "G2D.bmp", "F3D.bmp", "G3D.bmp",
                                          "F2DD.bmp", "G2DD.bmp", "F3DD.bmp", "G3DD.bmp"};
    for (int k = 0; k < 8; ++k)
        if (!save(samplePicture(k), program, kNames[k]))
            return false;
    return true;
}
