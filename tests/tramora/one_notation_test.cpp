// Numbers read the same wherever the programs show or store them: the
// corner values of the grid picture, the digitizer's value box and its data
// file, and the Y-scale dialog, exact decimal ties included.
#include <gtest/gtest.h>

#include <QImage>
#include <limits>
#include <string>

#include "common/text.h"
#include "digitizer/core/data_export.h"
#include "digitizer/core/status_texts.h"
#include "tests/tramora/fixture.h"

namespace {

using tramora_test::TramoraFixture;

struct Shown {
    float value;
    const char* dataField;  // E10.4, as the data file and the picture's corners write it
    const char* valueBox;   // E9.3, the digitizer's value box
};

// Exact ties in the kept digits go away from zero; zero has no sign.
const Shown kShown[] = {
    {1.0625f, "0.1063E+01", "0.106E+01"},
    {-1.0625f, "-.1063E+01", "-.106E+01"},
    {1.3125f, "0.1313E+01", "0.131E+01"},
    {1.125f, "0.1125E+01", "0.113E+01"},
    {-1.125f, "-.1125E+01", "-.113E+01"},
    {-0.0f, "0.0000E+00", "0.000E+00"},
};

class OneNotation : public TramoraFixture {
protected:
    // The picture of a grid whose nodes all lie far outside the window, so
    // only the strip, the axes, the corner values and the title show.
    QImage cornerPicture(float xMin, float yMin, bool axes) {
        auto& t = make();
        auto& s = platform().surface();
        s.setBackgroundRgb(0xFFFFFF);
        s.clear();
        s.initFonts();
        tramora::selectFontChain(s, "h16e");
        rectangularGrid(t, 3, 3, 1.0, 1.0);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                t.grid().x(i, j) = 1e30;
                t.grid().y(i, j) = -1e30;
            }
        tramora::DESENHA(t, 200, 470, 225.0f, 225.0f, axes, xMin, yMin, tramora::padded("far", 255));
        return snapshot();
    }
    // The same picture without axes, with the axes and the two texts drawn
    // here: the dot at the origin, the two axis lines, x from (170, 475) and
    // y from (120, 460).
    QImage expectedPicture(float value, const std::string& xText, const std::string& yText) {
        cornerPicture(value, value, false);
        auto& s = platform().surface();
        s.setColorRgb(0x000000);
        s.ellipse(true, 198, 468, 202, 472);
        s.moveTo(200, 470 - 465);
        s.lineTo(200, 470);
        s.lineTo(200 + 465, 470);
        s.moveTo(170, 475);
        s.outText(xText);
        s.moveTo(120, 460);
        s.outText(yText);
        return snapshot();
    }
};

TEST_F(OneNotation, PictureCornersValueBoxAndDataFileAgree) {
    for (const Shown& c : kShown) {
        const std::string line = quelvo::exportFirstLine(c.value, -c.value);
        ASSERT_EQ(line.size(), 22u);
        const std::string x = fmtio::trimBlanks(line.substr(1, 10));
        const std::string y = fmtio::trimBlanks(line.substr(12, 10));
        EXPECT_EQ(x, c.dataField) << c.value;

        EXPECT_EQ(quelvo::valueBoxText(c.value, c.value),
                  std::string("(") + c.valueBox + " ; " + c.valueBox + ")")
            << c.value;

        // The picture's corners write x and y as the data file does.
        const QImage shown = cornerPicture(c.value, -c.value, true);
        const QImage expected = expectedPicture(c.value, x, y);
        EXPECT_TRUE(shown == expected) << c.value << ": the corners do not read " << x << " and " << y;
    }
}

// The picture tells the two texts apart: a corner value one unit of the
// last digit away does not give the same picture.
TEST_F(OneNotation, PictureComparisonSeesTheLastDigit) {
    EXPECT_FALSE(cornerPicture(1.0625f, 1.0f, true) == expectedPicture(1.0625f, "0.1062E+01", "0.1000E+01"));
    EXPECT_TRUE(cornerPicture(1.0625f, 1.0f, true) == expectedPicture(1.0625f, "0.1063E+01", "0.1000E+01"));
}

}  // namespace
