// Font selection by option string and text drawing on the surface.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <climits>
#include <string>
#include <set>
#include <thread>

#include "platform/surface.h"

namespace {

using plat::Rgb;
using plat::Surface;

struct FontCase {
    const char* options;
    const char* family;  // nullptr: refused
    int height = 0;      // the character cell asked for
    bool bold = false, italic = false, underline = false;
};

// Ascent plus descent of `f` at a pixel size.
int cellAt(QFont f, int pixelSize) {
    f.setPixelSize(pixelSize);
    const QFontMetrics m(f);
    return m.ascent() + m.descent();
}

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.options; }

class FontOptions : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontOptions, ResolveOrRefuse) {
    const FontCase c = GetParam();
    Surface s(50, 50);
    ASSERT_EQ(s.selectFont("t'Liberation Serif'h11"), 0);
    const QFont before = s.font();

    const int answer = s.selectFont(c.options);
    if (!c.family) {
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(s.font(), before) << "a refused font leaves the current one";
        QFont untouched = before;
        EXPECT_FALSE(plat::resolveFontOptions(c.options, untouched));
        return;
    }
    ASSERT_EQ(answer, 0);
    const QFont f = s.font();
    EXPECT_EQ(f.family(), c.family);
    EXPECT_EQ(QFontInfo(f).family(), c.family) << "the face is really installed";
    // The pixel size whose cell is nearest to the height: neither neighbour
    // comes nearer.
    const int size = f.pixelSize();
    const int miss = std::abs(cellAt(f, size) - c.height);
    EXPECT_LE(miss, 1) << "cell " << cellAt(f, size);
    EXPECT_LE(miss, std::abs(cellAt(f, size + 1) - c.height));
    if (size > 1) {
        EXPECT_LE(miss, std::abs(cellAt(f, size - 1) - c.height));
    }
    EXPECT_EQ(f.bold(), c.bold);
    EXPECT_EQ(f.italic(), c.italic);
    EXPECT_EQ(f.underline(), c.underline);
    EXPECT_EQ(f.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, FontOptions,
    ::testing::Values(
        FontCase{"t'Arial'h14", "Liberation Sans", 14, false, false, false},
        FontCase{"t'times new roman'h14", "Liberation Serif", 14, false, false, false},
        FontCase{"t'courier new'h30", "Liberation Mono", 30, false, false, false},
        FontCase{"t'Arial'h30w20i", "Liberation Sans", 30, false, true, false},
        FontCase{"t'ARIAL'h55i", "Liberation Sans", 55, false, true, false},
        FontCase{"t'dejavu sans'ueh12", "DejaVu Sans", 12, true, false, true},
        FontCase{"t'Liberation Mono'ih9e", "Liberation Mono", 9, true, true, false},
        FontCase{"t'tahoma'h14", nullptr},
        FontCase{"t'tahoma'h30", nullptr},
        FontCase{"t'cac futura casual'h14", nullptr},
        FontCase{"t''h14", nullptr},
        FontCase{"h14i", nullptr}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.options))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name + "_" + std::to_string(info.index);
    });

// The height option is the character cell as the drawn text shows it. Text
// starts with the cell's top at the current position, so a probe whose ink
// reaches the face's full descent ends on the cell's last row: "|" in the
// sans face and "g" in the serif face go down exactly as far as the descent,
// and the box-drawing bar of the monospaced face fills the whole cell.
struct CellCase {
    const char* face;
    const char* probe;
    bool fillsCell;  // the probe's ink also starts on the cell's first row
};

TEST(SurfaceFont, HeightIsTheCellOfTheDrawnText) {
    const CellCase faces[] = {
        {"t'Arial'", "|", false},
        {"t'times new roman'", "g|", false},
        {"t'courier new'", "\u2502", true},
    };
    for (const CellCase& face : faces) {
        for (int h : {12, 14, 16, 20, 30, 55}) {
            for (const char* style : {"", "e", "i"}) {
                const std::string options = face.face + ("h" + std::to_string(h)) + style;
                SCOPED_TRACE(options);
                Surface s(200, 150);
                ASSERT_EQ(s.selectFont(options), 0);
                s.setColorRgb(0xFFFFFF);
                const int top = 40;
                s.moveTo(20, top);
                s.outText(face.probe);
                int first = INT_MAX, last = INT_MIN;
                for (int y = 0; y < s.height(); ++y)
                    for (int x = 0; x < s.width(); ++x)
                        if (s.pixel(x, y) != 0) {
                            first = std::min(first, y);
                            last = std::max(last, y);
                        }
                ASSERT_NE(last, INT_MIN) << "the probe drew nothing";
                // Whole pixels: the nearest cell may miss h by one.
                EXPECT_NEAR(last, top + h - 1, 1) << "the cell's last row";
                if (face.fillsCell) {
                    EXPECT_EQ(first, top) << "the cell's first row";
                }
                EXPECT_GE(first, top);
            }
        }
    }
}

TEST(SurfaceFont, WidthOptionSetsTheAverageCharacterWidth) {
    Surface s(10, 10);
    ASSERT_EQ(s.selectFont("t'Arial'h30"), 0);
    const QFont unstretched = s.font();
    const int natural = QFontMetrics(s.font()).averageCharWidth();
    for (int width : {8, 20, 40}) {
        for (const char* style : {"", "i", "e"}) {
            const std::string options = "t'Arial'h30w" + std::to_string(width) + style;
            ASSERT_EQ(s.selectFont(options), 0);
            EXPECT_NEAR(QFontMetrics(s.font()).averageCharWidth(), width, 1) << options;
            EXPECT_EQ(s.font().pixelSize(), unstretched.pixelSize()) << "the height stays: " << options;
        }
    }
    ASSERT_EQ(s.selectFont("t'Arial'h30"), 0);
    EXPECT_EQ(QFontMetrics(s.font()).averageCharWidth(), natural) << "no w: natural width";
}

// In the monospaced face every character is as wide as the average: drawn
// text moves the position on by w a character.
TEST(SurfaceFont, MonospacedTextAdvancesByTheWidthOption) {
    for (int width : {7, 9, 12, 20}) {
        for (int height : {14, 30}) {
            const std::string options = "t'courier new'h" + std::to_string(height) + "w" + std::to_string(width);
            SCOPED_TRACE(options);
            Surface s(400, 60);
            ASSERT_EQ(s.selectFont(options), 0);
            s.moveTo(3, 5);
            s.outText("0123456789");
            EXPECT_EQ(s.currentX(), 3 + 10 * width);
        }
    }
}

// Text is drawn in the current colour only (no antialiasing), inside the
// text cell whose upper-left corner is the current position, and the
// position moves on by the text's width.
TEST(SurfaceText, DrawsInTheCellInTheCurrentColourAndAdvances) {
    for (const char* options : {"t'Arial'h14", "t'Arial'h30w20i", "t'courier new'h30e", "t'times new roman'h55i"}) {
        SCOPED_TRACE(options);
        Surface s(1000, 120);
        s.setBackgroundRgb(0x909090);
        s.clear();
        ASSERT_EQ(s.selectFont(options), 0);
        s.setColorRgb(0x505050);
        const std::string text = "Quelvo Graph Digitizer";
        const int width = s.textWidth(text);
        EXPECT_GT(width, 0);
        s.moveTo(20, 30);
        s.outText(text);
        EXPECT_EQ(s.currentX(), 20 + width);
        EXPECT_EQ(s.currentY(), 30);

        const QFontMetrics m(s.font());
        std::set<Rgb> colours;
        int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const Rgb p = s.pixel(x, y);
                colours.insert(p);
                if (p != 0x909090) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        EXPECT_EQ(colours, (std::set<Rgb>{0x909090, 0x505050}));
        EXPECT_GE(top, 30);
        EXPECT_LT(bottom, 30 + m.ascent() + m.descent());
        EXPECT_LE(top, 30 + m.ascent() / 2) << "capitals reach up near the cell's top";
        EXPECT_GE(left, 20 - 2);
        EXPECT_LE(right, 20 + width + m.maxWidth() / 2);
        EXPECT_GE(right, 20 + width - m.averageCharWidth()) << "glyphs span the advance width";
    }
}

TEST(SurfaceText, TextAtTheEdgesIsClippedAndFarPositionsAreSafe) {
    Surface s(60, 40);
    ASSERT_EQ(s.selectFont("t'Arial'h20"), 0);
    s.setColorRgb(0xFFFFFF);
    s.moveTo(-5, -8);
    s.outText("WWWWWWWW");
    EXPECT_EQ(s.pixel(0, 0) | s.pixel(1, 1) | s.pixel(2, 2) | s.pixel(3, 3), 0xFFFFFFu)
        << "the visible part of the text is drawn";

    const unsigned long g = s.generation();
    s.moveTo(INT_MAX - 10, INT_MIN);
    s.outText("far away");
    EXPECT_EQ(s.currentX(), INT_MAX);
    s.moveTo(-2000000000, 10);
    s.outText("far away");
    EXPECT_EQ(s.generation(), g) << "text off the surface changes nothing";
}

TEST(SurfaceText, RefusedFontLeavesTextInTheCurrentFont) {
    Surface s(10, 10);
    ASSERT_EQ(s.selectFont("t'courier new'h20"), 0);
    const int before = s.textWidth("abc");
    EXPECT_EQ(s.selectFont("t'tahoma'h55"), -1);
    EXPECT_EQ(s.textWidth("abc"), before);
    EXPECT_EQ(s.textWidth("abcdef"), 2 * before) << "a monospaced face";
    EXPECT_GT(s.initFonts(), 0);
    EXPECT_EQ(s.textWidth("abc"), before) << "initialising keeps the current font";
}

// The program thread draws text while the GUI thread paints snapshots: text
// drawn on another thread comes out as on the main one.
TEST(SurfaceText, OtherThreadsDrawTheSamePixels) {
    auto draw = [](Surface& s) {
        ASSERT_EQ(s.selectFont("t'Arial'h30w20i"), 0);
        s.setColorIndex(12);
        for (int row = 0; row < 4; ++row) {
            s.moveTo(5, 5 + row * 35);
            s.outText("Quelvo 123");
            s.ellipse(true, 250, row * 35, 270, row * 35 + 20);
        }
    };
    Surface here(300, 150), there(300, 150);
    draw(here);
    std::atomic<bool> done{false};
    std::thread painter([&] {
        while (!done)
            (void)there.snapshot();
    });
    std::thread program([&] { draw(there); });
    program.join();
    done = true;
    painter.join();
    EXPECT_EQ(there.snapshot(), here.snapshot());
    EXPECT_EQ(there.currentX(), here.currentX());
}

}  // namespace
