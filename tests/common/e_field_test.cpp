// The E12.6 field written straight into a buffer gives the same characters
// as numfmt's Ew.d for every finite value: halves, carries into a new
// exponent, three-digit exponents, subnormals and random bit patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/numfmt.h"
#include "common/numfmt.h"

namespace {

std::string field(double v) {
    char out[fmtio::kE12Width];
    fmtio::putE12_6(v, out);
    return std::string(out, fmtio::kE12Width);
}

void expectAsNumfmt(double v) {
    ASSERT_EQ(field(v), fmtio::formatE(v, 12, 6)) << std::hexfloat << v;
    ASSERT_EQ(field(-v), fmtio::formatE(-v, 12, 6)) << std::hexfloat << -v;
}

TEST(E12Field, WorkedValues) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {1.5, "0.150000E+01"},          {-1.5, "-.150000E+01"},
        {0.0, "0.000000E+00"},          {-0.0, "0.000000E+00"},
        {1234565.0, "0.123457E+07"},    // a half, away from zero (even would give ...456)
        {-1234565.0, "-.123457E+07"},   {123456.5, "0.123457E+06"},
        {12345.25, "0.123453E+05"},     {9999995.0, "0.100000E+08"},  // a half carried into the exponent
        {0.1234565, "0.123456E+00"},    // not a half in binary: below it
        {1e-100, "0.100000E-99"},       {1e-101, "0.100000-100"},
        {-1e300, "-.100000+301"},       {std::numeric_limits<double>::max(), "0.179769+309"},
        {std::numeric_limits<double>::denorm_min(), "0.494066-323"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(field(c.v), c.text) << c.v;
        EXPECT_EQ(fmtio::formatE(c.v, 12, 6), c.text) << c.v;
    }
}

// Values with seven significant digits, D x 10^q: every true half of the
// six-digit rounding is among them, and so are their binary neighbours.
TEST(E12Field, SevenDigitValuesAndTheirNeighboursAsNumfmt) {
    std::mt19937_64 random(20261217);
    for (int q = -16; q <= 26; ++q)
        for (int n = 0; n < 400; ++n) {
            std::int64_t d = std::int64_t(random() % 9000000) + 1000000;
            if (n % 2 == 0) d = d / 10 * 10 + 5;  // a seven-digit half
            const double v = double(d) * std::pow(10.0, q);
            expectAsNumfmt(v);
            expectAsNumfmt(std::nextafter(v, 0.0));
            expectAsNumfmt(std::nextafter(v, INFINITY));
        }
    // Halves below 1: D / 10^a with D ending in 5 and a multiple of 5^a,
    // which is k / 2^a for the odd k = D / 5^a.
    int halves = 0;
    for (int a = 1; a <= 10; ++a) {
        std::int64_t p5 = 1;
        for (int i = 0; i < a; ++i) p5 *= 5;
        for (std::int64_t k = 1000000 / p5 + 1; k * p5 < 10000000; k += 2 + 2 * (k / 500)) {
            if (k % 2 == 0) ++k;
            if (k * p5 >= 10000000) break;
            expectAsNumfmt(std::ldexp(double(k), -a));
            ++halves;
        }
    }
    EXPECT_GT(halves, 1000);
}

TEST(E12Field, RandomBitPatternsAsNumfmt) {
    std::mt19937_64 random(42);
    int checked = 0;
    while (checked < 20000) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        expectAsNumfmt(v);
        ++checked;
    }
    for (int e = -1074; e <= 1023; ++e) expectAsNumfmt(std::ldexp(1.0, e));
}

}  // namespace
