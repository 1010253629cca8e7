// Draws the pictures the programs show: the toolbar icons (normal and
// highlighted), the splash logo, the sample-points picture and the grid
// generator's two welcome pictures, the arrows of the adjustment dialog, and
// creates the programs' default folders.
//
//   mkpictures <program folder>
//
// The icons are pixel art: each is a 22 x 20 character map and two palettes,
// so the normal and the highlighted icon are the same drawing in different
// colours. The larger pictures are drawn with QPainter. Words are drawn in
// strokes, never with a font, so the output does not depend on the fonts
// installed.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include "zav_pictures.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr int kIconWidth = 22;
constexpr int kIconHeight = 20;
constexpr QRgb kToolbarFace = 0xC0C0C0;
constexpr QRgb kSplashBackground = 0x909090;

using Palette = std::initializer_list<std::pair<char, QRgb>>;

struct IconArt {
    int number;  // Fig<number>.bmp
    const char* rows[kIconHeight];
    Palette normal;
    Palette highlighted;
};

// '.' is the toolbar face; every other character is looked up in the palette.
// clang-format off
const IconArt kIcons[] = {
    {1,  // a picture of a chart: a sheet with a turned corner and a curve
     {"......................",
      "...kkkkkkkkkkkk.......",
      "...kwwwwwwwwwwkk......",
      "...kwawwwwwwwwkfk.....",
      "...kwawwwwwwwwkffk....",
      "...kwawwwwwwwwkkkkk...",
      "...kwawwwwwwwwwwwwks..",
      "...kwawwwwwwwwwccwks..",
      "...kaawwwwwwwccwwwks..",
      "...kwawwwwwccwwwwwks..",
      "...kwawwwwcwwwwwwwks..",
      "...kaawwwcwwwwwwwwks..",
      "...kwawwcwwwwwwwwwks..",
      "...kwawcwwwwwwwwwwks..",
      "...kaawcwwwwwwwwwwks..",
      "...kwacwwwwwwwwwwwks..",
      "...kwaaaaaaaaaaaawks..",
      "...kwwwwawwawwawwwks..",
      "...kkkkkkkkkkkkkkkks..",
      "....ssssssssssssssss.."},
     {{'k', 0x000000}, {'w', 0xFFFFFF}, {'f', 0xA0A0A0}, {'s', 0x808080},
      {'a', 0x404040}, {'c', 0x000000}},
     {{'k', 0x000080}, {'w', 0xFFFFFF}, {'f', 0x9FC8FF}, {'s', 0x808080},
      {'a', 0x0000FF}, {'c', 0xFF0000}}},

    {2,  // a pair of axes with arrow heads and ticks
     {"......................",
      "....hh................",
      "...hhhh...............",
      "..hhhhhh..............",
      "....aa................",
      "....aa................",
      "..ttaa................",
      "....aa................",
      "....aa................",
      "....aa................",
      "..ttaa................",
      "....aa................",
      "....aa................",
      "....aa............h...",
      "....aa............hh..",
      "....aaaaaaaaaaaaaahhh.",
      "....aaaaaaaaaaaaaahhh.",
      "........tt...tt...hh..",
      "........tt...tt...h...",
      "......................"},
     {{'a', 0x000000}, {'h', 0x000000}, {'t', 0x505050}},
     {{'a', 0x0000FF}, {'h', 0x0000FF}, {'t', 0xFF0000}}},

    {3,  // scattered points over a faint pair of axes
     {"......................",
      "..g...................",
      "..g...................",
      "..g...................",
      "..g...........ppp.....",
      "..g...........ppp.....",
      "..g...........ppp.....",
      "..g...................",
      "..g.....ppp......ppp..",
      "..g.....ppp......ppp..",
      "..g.....ppp......ppp..",
      "..g........ppp........",
      "..g........ppp........",
      "..g..ppp...ppp........",
      "..g..ppp..............",
      "..g..ppp..............",
      "..g...................",
      "..g...................",
      "..ggggggggggggggggggg.",
      "......................"},
     {{'p', 0x000000}, {'g', 0x808080}},
     {{'p', 0xFF0000}, {'g', 0x0000FF}}},

    {4,  // undo: an arrow turning back to the left
     {"......................",
      "......................",
      "......h...............",
      ".....hh...............",
      "....hhh...............",
      "...hhhhaaaaaaa........",
      "..hhhhhaaaaaaaaa......",
      "...hhhhaaaaaaaaaa.....",
      "....hhh.......aaaa....",
      ".....hh........aaa....",
      "......h.........aaa...",
      "................aaa...",
      "................aaa...",
      "...............aaa....",
      "..............aaaa....",
      ".........aaaaaaaa.....",
      ".........aaaaaaa......",
      ".........aaaaa........",
      "......................",
      "......................"},
     {{'a', 0x202020}, {'h', 0x202020}},
     {{'a', 0x0050F0}, {'h', 0x0050F0}}},

    {5,  // save: a floppy disk with its shutter and label
     {"......................",
      "......................",
      "...kkkkkkkkkkkkkkk....",
      "...kbbbmmmmmmmmbbbk...",
      "...kbbbmmmmddmmbbbk...",
      "...kbbbmmmmddmmbbbk...",
      "...kbbbmmmmddmmbbbk...",
      "...kbbbmmmmmmmmbbbk...",
      "...kbbbbbbbbbbbbbbk...",
      "...kbbbbbbbbbbbbbbk...",
      "...kbwwwwwwwwwwwwbk...",
      "...kbwwwwwwwwwwwwbk...",
      "...kbwllllllllllwbk...",
      "...kbwwwwwwwwwwwwbk...",
      "...kbwllllllllllwbk...",
      "...kbwwwwwwwwwwwwbk...",
      "...kbwwwwwwwwwwwwbk...",
      "...kkkkkkkkkkkkkkkk...",
      "......................",
      "......................"},
     {{'k', 0x000000}, {'b', 0x404040}, {'m', 0xA0A0A0}, {'d', 0x404040},
      {'w', 0xFFFFFF}, {'l', 0x808080}},
     {{'k', 0x000040}, {'b', 0x0000D0}, {'m', 0xE8E8E8}, {'d', 0x0000D0},
      {'w', 0xFFFFFF}, {'l', 0xFF0000}}},

    {6,  // clear: an eraser with wipe streaks
     {"......................",
      ".............k........",
      "............ksk.......",
      "...........ksssk......",
      "..........ksssssk.....",
      ".........ksssssssk....",
      "........ksssssssssk...",
      ".......ksssssssssk....",
      "......krksssssssk.....",
      ".....krrrksssssk......",
      "....krrrrrksssk.......",
      "...krrrrrrrksk........",
      "..krrrrrrrrrk.........",
      "...krrrrrrrk..........",
      "....krrrrrk...........",
      ".....krrrk...dddddd...",
      "......krk.............",
      ".......k..............",
      ".........ddddddddddd..",
      "......................"},
     {{'k', 0x000000}, {'s', 0x606060}, {'r', 0xE0E0E0}, {'d', 0x707070}},
     {{'k', 0x000000}, {'s', 0x0000FF}, {'r', 0xFF9090}, {'d', 0x008080}}},

    {7,  // move one pixel: a crosshair with four small arrows
     {"......................",
      "...........a..........",
      "..........aaa.........",
      ".........aaaaa........",
      "......................",
      "...........c..........",
      "...........c..........",
      "..........ccc.........",
      "...a.....c.c.c.....a..",
      "..aa....c..c..c....aa.",
      ".aaa.cccccc.cccccc.aaa",
      "..aa....c..c..c....aa.",
      "...a.....c.c.c.....a..",
      "..........ccc.........",
      "...........c..........",
      "...........c..........",
      "......................",
      ".........aaaaa........",
      "..........aaa.........",
      "...........a.........."},
     {{'c', 0x000000}, {'a', 0x404040}},
     {{'c', 0xFF0000}, {'a', 0x0000FF}}},
};
// clang-format on

bool fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "mkpictures: %s: %s\n", what, qPrintable(detail));
    return false;
}

bool saveBmp(const QImage& image, const QString& path) {
    // RGB888 makes Qt write a plain 24-bit uncompressed BMP.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        return fail("cannot write", path);
    return true;
}

bool paintIcon(const IconArt& art, const Palette& palette, QImage& image) {
    image = QImage(kIconWidth, kIconHeight, QImage::Format_RGB32);
    image.fill(kToolbarFace);
    for (int y = 0; y < kIconHeight; ++y) {
        const char* row = art.rows[y];
        if (std::strlen(row) != kIconWidth)
            return fail("icon row of the wrong length", QString("Fig%1 row %2").arg(art.number).arg(y));
        for (int x = 0; x < kIconWidth; ++x) {
            if (row[x] == '.') continue;
            bool found = false;
            for (const auto& [key, rgb] : palette) {
                if (key == row[x]) {
                    image.setPixel(x, y, 0xFF000000u | rgb);
                    found = true;
                    break;
                }
            }
            if (!found)
                return fail("icon colour missing from the palette",
                            QString("Fig%1 '%2'").arg(art.number).arg(row[x]));
        }
    }
    return true;
}

bool writeIcons(const QDir& tb) {
    for (const IconArt& art : kIcons) {
        QImage normal, highlighted;
        if (!paintIcon(art, art.normal, normal) || !paintIcon(art, art.highlighted, highlighted))
            return false;
        if (!saveBmp(normal, tb.filePath(QString("Fig%1.bmp").arg(art.number))) ||
            !saveBmp(highlighted, tb.filePath(QString("Fig%1_color.bmp").arg(art.number))))
            return false;
    }
    return true;
}

// The curve both large pictures show: a rise that levels off, with a gentle
// wave on it; t and the result run from 0 to about 1.
double sampleCurve(double t) {
    return 0.08 + 0.78 * (1.0 - std::exp(-3.2 * t)) + 0.06 * std::sin(7.0 * t);
}

// A chart inside `plot` (pixel rectangle, y downwards): background, grid,
// axes with ticks, the curve and square sample points.
struct ChartStyle {
    QColor background, grid, axis, curve, point, pointEdge;
    int gridStep, axisWidth, curveWidth, pointSize, pointCount, tickLength;
};

QPointF curvePoint(const QRectF& plot, double t) {
    return {plot.left() + t * plot.width(), plot.bottom() - sampleCurve(t) * plot.height()};
}

void drawChart(QPainter& p, const QRectF& plot, const ChartStyle& s) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(plot, s.background);

    p.setPen(QPen(s.grid, 1));
    for (double x = plot.left() + s.gridStep; x < plot.right() - 1; x += s.gridStep)
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    for (double y = plot.bottom() - s.gridStep; y > plot.top() + 1; y -= s.gridStep)
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));

    QPen axisPen(s.axis, s.axisWidth, Qt::SolidLine, Qt::SquareCap);
    p.setPen(axisPen);
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setPen(QPen(s.axis, 1));
    for (double x = plot.left() + s.gridStep; x < plot.right() - 1; x += s.gridStep)
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + s.tickLength));
    for (double y = plot.bottom() - s.gridStep; y > plot.top() + 1; y -= s.gridStep)
        p.drawLine(QPointF(plot.left() - s.tickLength, y), QPointF(plot.left(), y));

    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path(curvePoint(plot, 0.0));
    for (int i = 1; i <= 200; ++i) path.lineTo(curvePoint(plot, i / 200.0));
    p.setPen(QPen(s.curve, s.curveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(s.pointEdge, 1));
    p.setBrush(s.point);
    const int half = s.pointSize / 2;
    for (int i = 0; i < s.pointCount; ++i) {
        const QPointF c = curvePoint(plot, (i + 0.5) / s.pointCount);
        const int x = static_cast<int>(std::lround(c.x())), y = static_cast<int>(std::lround(c.y()));
        p.drawRect(x - half, y - half, s.pointSize - 1, s.pointSize - 1);
    }
}

// The splash logo: a framed chart on a sheet with a shadow, and a red
// crosshair marker picking one point of the curve.
QImage drawLogo() {
    QImage image(180, 190, QImage::Format_RGB32);
    image.fill(kSplashBackground);
    QPainter p(&image);

    const QRect sheet(12, 10, 156, 166);
    p.fillRect(sheet.translated(6, 6), QColor(0x5A, 0x5A, 0x5A));
    p.fillRect(sheet, QColor(0xF6, 0xF6, 0xF2));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    p.drawRect(sheet.adjusted(1, 1, -1, -1));

    const QRectF plot(38, 28, 116, 118);
    ChartStyle style{QColor(0xFF, 0xFF, 0xFF), QColor(0xD4, 0xDC, 0xE8), QColor(0x20, 0x20, 0x20),
                     QColor(0x1E, 0x50, 0xB4), QColor(0x20, 0x20, 0x20), QColor(0x20, 0x20, 0x20),
                     20, 2, 3, 5, 7, 5};
    drawChart(p, plot, style);

    // Crosshair on the fifth sample point.
    const QPointF c = curvePoint(plot, 4.5 / 7.0);
    const QPoint m(static_cast<int>(std::lround(c.x())), static_cast<int>(std::lround(c.y())));
    const QColor red(0xD0, 0x10, 0x10);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(red, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(m), 10.0, 10.0);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(red, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(m.x() - 17, m.y(), m.x() - 5, m.y());
    p.drawLine(m.x() + 5, m.y(), m.x() + 17, m.y());
    p.drawLine(m.x(), m.y() - 17, m.x(), m.y() - 5);
    p.drawLine(m.x(), m.y() + 5, m.x(), m.y() + 17);
    return image;
}

// The sample-points picture of the grid generator's start screen.
QImage drawPoints() {
    QImage image(440, 250, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QRectF plot(44, 22, 372, 196);
    ChartStyle style{QColor(0xFF, 0xFF, 0xFF), QColor(0xDD, 0xDD, 0xDD), QColor(0x10, 0x10, 0x10),
                     QColor(0x70, 0x90, 0xC0), QColor(0xD0, 0x20, 0x20), QColor(0x60, 0x00, 0x00),
                     28, 2, 1, 7, 16, 5};
    drawChart(p, plot, style);
    return image;
}

// The grid generator's welcome pictures (330 x 238, the opening of their
// frame): a boundary-fitted grid over an annulus sector with a wavy outer
// edge, and the word for "grid" in the language of the picture, drawn in
// strokes so that it does not depend on the fonts installed.
struct Stroke {
    std::initializer_list<QPointF> points;
};
struct Letter {
    char name;
    std::initializer_list<Stroke> strokes;
};
// Letters in a box 4 wide and 6 high, y downwards.
const Letter kLetters[] = {
    {'M', {{{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}}},
    {'A', {{{{0, 6}, {2, 0}, {4, 6}}}, {{{1, 3.5}, {3, 3.5}}}}},
    {'L', {{{{0, 0}, {0, 6}, {4, 6}}}}},
    {'H', {{{{0, 0}, {0, 6}}}, {{{4, 0}, {4, 6}}}, {{{0, 3}, {4, 3}}}}},
    {'G', {{{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3}, {2, 3}}}}},
    {'R', {{{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}, {{{2, 3}, {4, 6}}}}},
    {'I', {{{{2, 0}, {2, 6}}}, {{{1, 0}, {3, 0}}}, {{{1, 6}, {3, 6}}}}},
    {'D', {{{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {0, 0}}}}},
};

void drawWord(QPainter& p, const char* word, double centreX, double top, double unit) {
    const int count = int(std::strlen(word));
    const double advance = 6 * unit;
    double x = centreX - (count * advance - 2 * unit) / 2;
    for (const char* c = word; *c; ++c, x += advance)
        for (const Letter& letter : kLetters)
            if (letter.name == *c)
                for (const Stroke& stroke : letter.strokes) {
                    QPolygonF line;
                    for (const QPointF& q : stroke.points) line << QPointF(x + q.x() * unit, top + q.y() * unit);
                    p.drawPolyline(line);
                }
}

QImage drawGridPicture(const char* word) {
    QImage image(330, 238, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF7, 0xFB));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    constexpr int kEta = 9, kQsi = 17;
    const QPointF centre(165, 178);
    auto node = [&](int i, int j) {
        const double t = double(j) / (kQsi - 1);           // along the sector
        const double s = double(i) / (kEta - 1);           // from inner to outer edge
        const double angle = M_PI * (0.08 + 0.84 * t);
        const double inner = 42.0;
        const double outer = 150.0 + 9.0 * std::sin(6.0 * M_PI * t);
        const double r = inner + (outer - inner) * (s * (0.55 + 0.45 * s));  // finer near the inner edge
        return QPointF(centre.x() - r * std::cos(angle), centre.y() - 0.92 * r * std::sin(angle));
    };

    p.setPen(QPen(QColor(0x2A, 0x4C, 0x8C), 1));
    for (int i = 0; i < kEta; ++i) {
        QPolygonF line;
        for (int j = 0; j < kQsi; ++j) line << node(i, j);
        p.drawPolyline(line);
    }
    for (int j = 0; j < kQsi; ++j) {
        QPolygonF line;
        for (int i = 0; i < kEta; ++i) line << node(i, j);
        p.drawPolyline(line);
    }
    // The boundary the grid was fitted to.
    p.setPen(QPen(QColor(0xB0, 0x18, 0x18), 2.5));
    QPolygonF boundary;
    for (int j = 0; j < kQsi; ++j) boundary << node(0, j);
    for (int i = 1; i < kEta; ++i) boundary << node(i, kQsi - 1);
    for (int j = kQsi - 2; j >= 0; --j) boundary << node(kEta - 1, j);
    for (int i = kEta - 2; i > 0; --i) boundary << node(i, 0);
    p.drawPolygon(boundary);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB0, 0x18, 0x18));
    for (const QPointF& q : boundary) p.drawEllipse(q, 2.2, 2.2);

    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    drawWord(p, word, 165, 196, 5);
    return image;
}

// The arrows of the one-pixel adjustment dialog: purple with a black outline
// on the dialog grey, 19 x 15 pointing right or left, 15 x 19 up or down.
constexpr QRgb kArrowFace = 0x800080;
constexpr QRgb kDialogGrey = 0xC0C0C0;

// The right-pointing arrow on its 19 x 15 grid: a shaft and a head whose
// tip is at (17, 7).
bool inRightArrow(int x, int y) {
    if (x < 0 || x > 18 || y < 0 || y > 14) return false;
    if (x >= 2 && x <= 9 && y >= 5 && y <= 9) return true;
    return x >= 9 && x <= 17 && std::abs(y - 7) * 8 <= (17 - x) * 6;
}

enum class Direction { Right, Left, Up, Down };

bool inArrow(Direction d, int x, int y) {
    switch (d) {
    case Direction::Right: return inRightArrow(x, y);
    case Direction::Left: return inRightArrow(18 - x, y);
    case Direction::Up: return inRightArrow(18 - y, x);
    case Direction::Down: return inRightArrow(y, x);
    }
    return false;
}

QImage drawArrow(Direction d) {
    const bool across = d == Direction::Right || d == Direction::Left;
    QImage image(across ? 19 : 15, across ? 15 : 19, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb c = kDialogGrey;
            if (inArrow(d, x, y)) {
                const bool edge = !inArrow(d, x - 1, y) || !inArrow(d, x + 1, y) || !inArrow(d, x, y - 1) ||
                                  !inArrow(d, x, y + 1);
                c = edge ? 0x000000 : kArrowFace;
            }
            image.setPixel(x, y, 0xFF000000u | c);
        }
    return image;
}

bool writeArrows(const QDir& tb) {
    const std::pair<Direction, const char*> arrows[] = {{Direction::Right, "Arrow_right.bmp"},
                                                        {Direction::Left, "Arrow_left.bmp"},
                                                        {Direction::Up, "Arrow_up.bmp"},
                                                        {Direction::Down, "Arrow_down.bmp"}};
    for (const auto& [direction, name] : arrows)
        if (!saveBmp(drawArrow(direction), tb.filePath(QString::fromUtf8(name)))) return false;
    return true;
}

bool makeFolder(const QDir& base, const QString& name) {
    if (!base.mkpath(name)) return fail("cannot create folder", base.filePath(name));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpictures <program folder>\n");
        return 2;
    }
    const QDir program(QString::fromLocal8Bit(argv[1]));
    if (!makeFolder(program, ".") || !makeFolder(program, "TB") ||
        !makeFolder(program, "TB/Projects") || !makeFolder(program, "Results") ||
        !makeFolder(program, "Grid") || !makeFolder(program, "Contour Points"))
        return 1;
    const QDir tb(program.filePath("TB"));
    if (!writeIcons(tb) || !writeArrows(tb)) return 1;
    if (!saveBmp(drawLogo(), tb.filePath("Logo.bmp"))) return 1;
    if (!saveBmp(drawPoints(), program.filePath("Points.bmp"))) return 1;
    if (!saveBmp(drawGridPicture("MALHA"), tb.filePath("Tramora_p.bmp")) ||
        !saveBmp(drawGridPicture("GRID"), tb.filePath("Tramora_e.bmp")))
        return 1;
    if (!writeZavPictures(program)) return 1;
    return 0;
}
