// The texts of the status boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "digitizer/core/status_texts.h"

namespace {

using quelvo::AxisGeometry;

// Index k counts the four axis marks first, so k = 1 to 4 give Xmin to Ymax and k = 5 on gives
// point k − 4: 1004 is P1000. Each coordinate takes four columns after two blanks, so 10000
// overflows and is shown as ****.
TEST(StatusTexts, PixelBox) {
    struct Case {
        int k, x, y;
        const char* text;
    };
    const Case cases[] = {
        {1, 123, 456, "Xmin (pix):   123   456"},
        {2, 15, 880, "Xmax (pix):    15   880"},
        {3, 1179, 67, "Ymin (pix):  1179    67"},
        {4, 0, 5, "Ymax (pix):     0     5"},
        {5, 1024, 87, "P   1 (pix):  1024    87"},
        {1004, 1, 1000, "P1000 (pix):     1  1000"},
        {1504, 10000, -1, "P1500 (pix):  ****    -1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quelvo::pixelBoxText(c.k, c.x, c.y), c.text) << c.k;
}

TEST(StatusTexts, ValueBox) {
    // Three significant digits as 0.ddd with a signed two-digit exponent; a negative value drops
    // the leading zero, so −2.25 reads -.225E+01.
    EXPECT_EQ(quelvo::valueBoxText(1.5f, -2.25f), "(0.150E+01 ; -.225E+01)");
    EXPECT_EQ(quelvo::valueBoxText(0.0f, 123456.0f), "(0.000E+00 ; 0.123E+06)");
    EXPECT_EQ(quelvo::valueBoxText(-0.000123f, 1e30f), "(-.123E-03 ; 0.100E+31)");
}

TEST(StatusTexts, AngleBox) {
    struct Case {
        double tiltDegrees, alpha;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 90.0, "H-X: 0.0 \u00B0    X-Y: 90. \u00B0"},
        {-12.34, 91.6, "H-X: -12.3 \u00B0    X-Y: 92. \u00B0"},
        {45.0, 135.0, "H-X: 45.0 \u00B0    X-Y: 135. \u00B0"},
        {3.06, 7.4, "H-X: 3.1 \u00B0    X-Y: 7. \u00B0"},
    };
    for (const Case& c : cases) {
        AxisGeometry g;
        // theta is held in radians while the box prints degrees to one decimal (−12.34 gives
        // -12.3); alpha is in degrees, rounded to a whole number with a trailing point (91.6 gives
        // 92.).
        g.theta = static_cast<float>(c.tiltDegrees * 3.14159265358979323846 / 180.0);
        g.alpha = static_cast<float>(c.alpha);
        EXPECT_EQ(quelvo::angleBoxText(g), c.text) << c.tiltDegrees;
    }
}

TEST(StatusTexts, ScaleBox) {
    EXPECT_EQ(quelvo::scaleBoxText(false, false), "X: Lin        Y: Lin");
    EXPECT_EQ(quelvo::scaleBoxText(false, true), "X: Lin        Y: Log");
    EXPECT_EQ(quelvo::scaleBoxText(true, false), "X: Log        Y: Lin");
    EXPECT_EQ(quelvo::scaleBoxText(true, true), "X: Log        Y: Log");
}

}  // namespace
