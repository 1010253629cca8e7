/*
 * Tests the fixed-width number notations (I, F and E fields), the free-format writers for reals,
 * doubles, integers and logicals, and the FreeReader that parses list-directed records back into
 * variables. Most tests are tables of a value, a field shape and the exact expected text, so each
 * rounding, overflow and sign rule is pinned to one case. Sampled round trips over spread bit
 * patterns check that written text reads back and rewrites to the same characters. A comparison
 * with the C library's printf checks E-field digits and exponents across the double range.
 */
#include "common/numfmt.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using fmtio::FreeReader;
using fmtio::FreeWriter;
using fmtio::ReadStatus;

// NaN is only ever an input or a starting value here, because EXPECT_EQ on NaN always fails; NaN
// results are checked through their text or with std::isnan.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct IntCase {
    long long value;
    int w;
    const char* text;
};

// The value is right-aligned in a field of w characters; when the digits plus a minus sign need
// more than w, the whole field becomes w asterisks. For example, -100 needs 4 characters, so I3
// gives "***". LLONG_MIN fills I20 exactly, although its magnitude cannot be negated in a long
// long.
TEST(NumberNotations, IntegerFields) {
    const IntCase cases[] = {
        {5, 3, "  5"},
        {-17, 3, "-17"},
        {0, 1, "0"},
        {396, 5, "  396"},
        {1000, 3, "***"},  // too wide
        {-100, 3, "***"},  // the sign needs room too
        {LLONG_MIN, 20, "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtio::formatI(c.value, c.w), c.text) << c.value << " in I" << c.w;
}

// w is the field width and d the digits after the point; the double free-format table reuses this
// struct with w and d left at 0 and unused.
struct RealCase {
    double value;
    int w;
    int d;
    const char* text;
};

// Rounding follows the exact binary value, so only exact ties go away from zero: 2.675 is stored
// as 2.67499999... and gives 2.67. The 0 before the point is dropped when the field has no room
// for it, and a result that rounds to zero loses its minus sign. Infinity is spelled out in full
// when it fits, shortened to Inf otherwise, and becomes asterisks when even that does not fit.
TEST(NumberNotations, FixedPointFields) {
    const RealCase cases[] = {
        {1.5, 6, 2, "  1.50"},
        {-1.5, 5, 2, "-1.50"},
        {1.0, 7, 4, " 1.0000"},
        {30.0, 5, 1, " 30.0"},
        {0.5, 3, 1, "0.5"},
        {0.5, 2, 1, ".5"},    // no room for the 0 before the point
        {-0.5, 4, 1, "-0.5"},
        {-0.5, 3, 1, "-.5"},
        {45.0, 4, 0, " 45."},  // no decimals: the point stays
        {0.4, 4, 0, "  0."},
        {0.125, 5, 2, " 0.13"},    // exact tie: away from zero
        {-0.375, 5, 2, "-0.38"},
        {2.5, 3, 0, " 3."},
        {2.675, 5, 2, " 2.67"},    // 2.67499999... in binary
        {0.995, 5, 2, " 0.99"},    // 0.99499999...
        {9.9999, 5, 2, "10.00"},   // rounds up to the next power of ten
        {99.999, 5, 2, "*****"},   // ... and no longer fits
        {1125899906842624.25, 20, 1, "  1125899906842624.3"},  // tie where one ulp is 0.25
        {-0.001, 5, 2, " 0.00"},   // rounds to zero: no minus sign
        {-0.0, 5, 2, " 0.00"},
        {1e20, 8, 2, "********"},
        {kInf, 8, 2, "Infinity"},
        {-kInf, 9, 2, "-Infinity"},
        {kInf, 7, 2, "    Inf"},
        {-kInf, 3, 0, "***"},
        {kNaN, 5, 2, "  NaN"},
        {kNaN, 2, 1, "**"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtio::formatF(c.value, c.w, c.d), c.text) << c.value << " in F" << c.w << '.' << c.d;
}

// The mantissa is written as 0.ddd, and the 0 is kept only when the width allows it. The exponent
// is E followed by a sign and two digits; a three-digit exponent takes the place of the letter E.
// Width needed: sign, "0.", d digits and 4 exponent characters. For example, -1.5 needs 10
// characters without the 0, so E9.4 gives stars.
TEST(NumberNotations, ExponentFields) {
    const RealCase cases[] = {
        {1.5, 12, 6, "0.150000E+01"},
        {-1.5, 12, 6, "-.150000E+01"},
        {1.234, 10, 4, "0.1234E+01"},
        {-56.78, 10, 4, "-.5678E+02"},
        {-1.0625, 11, 4, "-0.1063E+01"},  // room for the 0; exact tie away from zero
        {1.0625, 10, 4, "0.1063E+01"},
        {1.0005, 10, 4, "0.1000E+01"},    // 1.000499999... in binary
        {0.00012345, 10, 4, "0.1234E-03"},  // 0.000123449999...
        {static_cast<float>(9.99995), 10, 4, "0.1000E+02"},  // 9.9999504... as a float
        {9.99995, 10, 4, "0.1000E+02"},    // 9.99995000...01 as a double
        {0.99995, 10, 4, "0.1000E+01"},
        {1e-5, 12, 6, "0.100000E-04"},
        {0.099996, 10, 4, "0.1000E+00"},  // rounding carries into the exponent
        {12345.678, 10, 4, "0.1235E+05"},
        {0.0, 10, 4, "0.0000E+00"},
        {-0.0, 10, 4, "0.0000E+00"},
        {1e98, 10, 4, "0.1000E+99"},
        {1e99, 10, 4, "0.1000+100"},   // three-digit exponent: no letter E
        {-1e99, 10, 4, "-.1000+100"},
        {1e300, 12, 6, "0.100000+301"},
        {1e-99, 10, 4, "0.1000E-98"},
        {-1e-100, 10, 4, "-.1000E-99"},
        {1e-101, 10, 4, "0.1000-100"},
        {5e-324, 10, 4, "0.4941-323"},  // the smallest subnormal
        {1.5, 9, 4, ".1500E+01"},
        {1.5, 8, 4, "********"},
        {-1.5, 9, 4, "*********"},
        {kInf, 10, 4, "  Infinity"},
        {-kInf, 10, 4, " -Infinity"},
        {kInf, 5, 2, "  Inf"},
        {-kInf, 3, 1, "***"},
        {kNaN, 10, 4, "       NaN"},
        {kNaN, 2, 1, "**"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtio::formatE(c.value, c.w, c.d), c.text) << c.value << " in E" << c.w << '.' << c.d;
}

// The data-file line of a point: a blank, x in E10.4, a blank, y in E10.4.
TEST(NumberNotations, PointLineHasTwentyTwoCharacters) {
    // Each float is promoted to double before formatting, and its 4-digit rounding still gives
    // 1234 and 5678. 1 + 10 + 1 + 10 gives the 22 characters.
    const std::string line = " " + fmtio::formatE(1.234f, 10, 4) + " " + fmtio::formatE(-56.78f, 10, 4);
    EXPECT_EQ(line, " 0.1234E+01 -.5678E+02");
}

struct FloatCase {
    float value;
    const char* text;
};

// Every item is 15 characters. Fixed form with 7 significant digits and four trailing blanks is
// used while the rounded value lies in [0.1, 1e7); otherwise the 0.ddddddd exponent form is used.
// The choice is made after rounding, so 0.099999994f stays below 0.1 and takes the exponent form.
TEST(FreeFormat, SinglePrecisionGeneralForm) {
    const FloatCase cases[] = {
        {1.0f, "   1.000000    "},
        {-1.5f, "  -1.500000    "},
        {0.5f, "  0.5000000    "},
        {-3.14159265f, "  -3.141593    "},
        {1234567.0f, "   1234567.    "},
        {9999999.0f, "   9999999.    "},
        {9999999.5f, "  0.1000000E+08"},  // rounds to 10^7: exponent form
        {1e7f, "  0.1000000E+08"},
        {0.01f, "  0.1000000E-01"},
        {0.099999994f, "  0.9999999E-01"},  // just below 0.1: exponent form
        {1048576.5f, "   1048577.    "},    // exact tie away from zero
        {0.0f, "   0.000000    "},
        {-0.0f, "   0.000000    "},
        {FLT_MAX, "  0.3402823E+39"},
        {-FLT_TRUE_MIN, " -0.1401298E-44"},
        {std::numeric_limits<float>::infinity(), "       Infinity"},
        {-std::numeric_limits<float>::infinity(), "      -Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "            NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtio::freeReal(c.value), c.text) << c.value;
}

// The double form is 24 characters with 15 significant digits and follows the same rule. The value
// just below 0.1 rounds up to 0.1 at 15 digits and therefore takes the fixed form.
TEST(FreeFormat, DoublePrecisionGeneralForm) {
    const RealCase cases[] = {
        {1.0, 0, 0, "    1.00000000000000    "},
        {0.1, 0, 0, "   0.100000000000000    "},
        {std::nextafter(0.1, 0.0), 0, 0, "   0.100000000000000    "},  // rounds up to 0.1: fixed form
        {-2.5, 0, 0, "   -2.50000000000000    "},
        {123456789012345.0, 0, 0, "    123456789012345.    "},
        {1e15, 0, 0, "   0.100000000000000E+16"},
        {1e300, 0, 0, "   0.100000000000000+301"},
        {-1e-300, 0, 0, "  -0.100000000000000-299"},
        {0.0, 0, 0, "    0.00000000000000    "},
        {-kInf, 0, 0, "               -Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmtio::freeDouble(c.value), c.text) << c.value;
}

// An integer takes 12 characters, right-aligned, and a logical takes a blank and then T or F.
TEST(FreeFormat, IntegerAndLogicalItems) {
    EXPECT_EQ(fmtio::freeInt(7), "           7");
    EXPECT_EQ(fmtio::freeInt(INT_MIN), " -2147483648");
    EXPECT_EQ(fmtio::freeLogical(true), " T");
    EXPECT_EQ(fmtio::freeLogical(false), " F");
}

// A text item gets one leading blank only as the first item or right after a number or logical, so
// "a" then "b" join as " ab". clear() returns the writer to its start state, so the next text gets
// its blank again.
TEST(FreeFormat, WriterPutsABlankBeforeTextOnlyAtTheStartOrAfterAValue) {
    FreeWriter header;
    header.integer(11).integer(21).text("  <- number of eta lines and number of qsi lines");
    EXPECT_EQ(header.str(), "          11          21   <- number of eta lines and number of qsi lines");

    FreeWriter texts;
    texts.text("a").text("b").logical(true).text("c").dbl(1.0).text("d");
    EXPECT_EQ(texts.str(), " ab T c    1.00000000000000     d");
    texts.clear();
    EXPECT_EQ(texts.text("1").str(), " 1");
}

// Four reals of 15 characters, one integer of 12 and two logicals of 2 give 76 characters.
// assigned() reports the 7 variables that the read filled.
TEST(FreeFormat, ProjectRecordIsSeventySixCharactersAndReadsBack) {
    FreeWriter w;
    w.real(0.0f).real(100.0f).real(-2.5f).real(1e-3f).integer(12).logical(false).logical(true);
    EXPECT_EQ(w.str(),
              "   0.000000       100.0000      -2.500000      0.1000000E-02"
              "          12 F T");
    EXPECT_EQ(w.str().size(), 76u);

    std::istringstream in(w.str() + "\n");
    FreeReader r(in);
    float a = -1, b = -1, c = -1, d = -1;
    int n = -1;
    bool xl = true, yl = false;
    ASSERT_EQ(r.read(a, b, c, d, n, xl, yl), ReadStatus::Ok);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 100.0f);
    EXPECT_EQ(c, -2.5f);
    EXPECT_EQ(d, 1e-3f);
    EXPECT_EQ(n, 12);
    EXPECT_FALSE(xl);
    EXPECT_TRUE(yl);
    EXPECT_EQ(r.assigned(), 7u);
}

// Walks the 32-bit patterns with a fixed stride: about 100000 values of every
// exponent and sign, the same on every run.
std::vector<float> sampleFloats() {
    std::vector<float> out;
    // A stride of 42949 over 2^32 patterns gives about 100000 samples. Starting at 1 skips +0, and
    // infinities and NaNs are dropped below.
    for (std::uint64_t bits = 1; bits < (1ull << 32); bits += 42949) {
        const auto b = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (std::isfinite(f))
            out.push_back(f);
    }
    return out;
}

// The rewrite must match character for character, and the value read back must lie within half a
// unit of the 7th significant digit. For f = 1.5 the unit is 10^(0-6) = 1e-6, and a relative 1e-7
// of slack covers the float's own rounding.
TEST(FreeFormat, SingleTextReadsBackWithinHalfADigitAndRewritesTheSame) {
    for (float f : sampleFloats()) {
        const std::string text = fmtio::freeReal(f);
        ASSERT_EQ(text.size(), 15u);
        float back = 0;
        ASSERT_EQ(fmtio::readFromText(text, back), ReadStatus::Ok) << text;
        EXPECT_EQ(fmtio::freeReal(back), text) << f;
        // 7 significant digits: within half a unit of the 7th digit.
        if (f != 0) {
            const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(double(f)))) - 6);
            EXPECT_LE(std::fabs(double(back) - double(f)), unit / 2 + std::fabs(double(f)) * 1e-7) << text;
        }
    }
}

TEST(FreeFormat, DoubleTextRewritesTheSame) {
    std::uint64_t bits = 1;
    for (int n = 0; n < 100000; ++n) {
        // An odd increment with wraparound spreads the patterns over every exponent and sign;
        // non-finite ones are skipped. Only the text is compared, not closeness of the values.
        bits += 0x9E3779B97F4A7C15ull;  // wraps: a spread over all 64-bit patterns
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        const std::string text = fmtio::freeDouble(v);
        ASSERT_EQ(text.size(), 24u);
        double back = 0;
        ASSERT_EQ(fmtio::readFromText(text, back), ReadStatus::Ok) << text;
        EXPECT_EQ(fmtio::freeDouble(back), text);
    }
}

// The C library's printf, an implementation of its own, gives the same digits
// and exponents over the whole double range (true ties aside, which the
// tables above cover).
TEST(NumberNotations, ExponentDigitsAgreeWithPrintf) {
    std::uint64_t bits = 7;
    for (int n = 0; n < 50000; ++n) {
        bits += 0x9E3779B97F4A7C15ull;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || v == 0)
            continue;
        for (int d : {4, 6, 15}) {
            char probe[64];
            // Prints d+20 more digits than requested. Characters d+1 onward are the 21 digits
            // after the d-th significant one; when they read 5 followed by zeros, the value is a
            // tie or too near one, and printf's round-half-even would disagree with the
            // away-from-zero rule.
            std::snprintf(probe, sizeof probe, "%.*e", d + 20, std::fabs(v));
            if (std::string(probe).substr(static_cast<std::size_t>(d) + 1, 21) == "500000000000000000000")
                continue;  // a tie or too near one to judge here
            char p[64];
            // Printing with d-1 decimals gives d significant digits, rounded by printf itself.
            // Then the leading digit and the digits after the point are joined; for d = 4,
            // "1.234e+00" gives "1234".
            std::snprintf(p, sizeof p, "%.*e", d - 1, std::fabs(v));
            std::string digits = std::string(1, p[0]) + (d > 1 ? std::string(p + 2, p + 1 + d) : "");
            // A 0.ddd mantissa is one decade lower than printf's d.ddd, so the exponent goes up by
            // one: 1.234e+00 becomes 0.1234E+01.
            const int k = std::atoi(std::strchr(p, 'e') + 1) + 1;
            char e[16];
            if (std::abs(k) <= 99)
                std::snprintf(e, sizeof e, "E%c%02d", k < 0 ? '-' : '+', std::abs(k));
            else
                std::snprintf(e, sizeof e, "%c%03d", k < 0 ? '-' : '+', std::abs(k));
            const std::string expected = std::string(v < 0 ? "-" : "") + "0." + digits + e;
            // The width equals the expected length, so the leading 0 always fits and formatE must
            // fill the field exactly.
            const int w = static_cast<int>(expected.size());
            ASSERT_EQ(fmtio::formatE(v, w, d), expected) << v << " d=" << d;
        }
    }
}

// Includes a three-digit exponent without E, the smallest subnormal and zero, with blanks around
// the field. Only 4 digits survive, so values are compared relatively within 1e-3.
TEST(FreeFormat, ExponentFieldsReadBack) {
    const double values[] = {1.234, -56.78, 1e99, -1e-101, 5e-324, 0.0};
    for (double v : values) {
        const std::string text = fmtio::formatE(v, 10, 4);
        double back = kNaN;
        ASSERT_EQ(fmtio::readFromText(" " + text + " ", back), ReadStatus::Ok) << text;
        EXPECT_EQ(fmtio::formatE(back, 10, 4), text);
        if (v != 0) {
            EXPECT_NEAR(back / v, 1.0, 1e-3) << text;
        }
    }
}

// ------------------------------------------------------------------ reading

TEST(FreeReading, ValuesOfEveryKind) {
    // Covers a D exponent, a tab as separator, .TRUE., an unquoted word ending at a blank, a
    // doubled apostrophe inside quotes, a slash taken literally inside double quotes, and a CRLF
    // record end.
    std::istringstream in("  1.5, 2.5D2\t-7 .TRUE. abc 'it''s a' \"x/y\"\r\n");
    FreeReader r(in);
    float f = 0;
    double d = 0;
    int i = 0;
    bool b = false;
    std::string s, q, q2;
    ASSERT_EQ(r.read(f, d, i, b, s, q, q2), ReadStatus::Ok);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 250.0);
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(q, "it's a");
    EXPECT_EQ(q2, "x/y");
}

struct PairCase {
    const char* text;
    ReadStatus status;
    double x;  // what the two variables hold afterwards (they start at -1)
    double y;
};

// A value that fails leaves its variable and every later one untouched, while earlier variables
// keep what they were given. r*v repeats a value r times, and r* repeats a null. EndOfFile means
// the input ran out before the list was filled.
TEST(FreeReading, TwoNumbersFromARecord) {
    const PairCase cases[] = {
        {"1 2", ReadStatus::Ok, 1, 2},
        {"1,2", ReadStatus::Ok, 1, 2},
        {"1 , 2", ReadStatus::Ok, 1, 2},
        {"1\t\t2", ReadStatus::Ok, 1, 2},
        {" 0.1234E+01 -.5678E+02        ", ReadStatus::Ok, 1.234, -56.78},
        {" 0.1234E+01\t-,5678E+02", ReadStatus::BadValue, 1.234, -1},  // a decimal comma splits
        {"0.1000+100 1.5d-3", ReadStatus::Ok, 1e99, 1.5e-3},
        {".5 5.", ReadStatus::Ok, 0.5, 5},
        {"+3 -.5E-1", ReadStatus::Ok, 3, -0.05},
        {"1 2 3 ignored text", ReadStatus::Ok, 1, 2},
        {"1\n2", ReadStatus::Ok, 1, 2},          // a short record continues in the next
        {"\n  \n1\r\n\r\n2\r\n", ReadStatus::Ok, 1, 2},  // blank records are skipped
        {",2", ReadStatus::Ok, -1, 2},           // a null value leaves its variable
        {"1,,", ReadStatus::Ok, 1, -1},
        {"1 / 2", ReadStatus::Ok, 1, -1},        // a slash ends the read
        {"2*4.5", ReadStatus::Ok, 4.5, 4.5},
        {"2*", ReadStatus::Ok, -1, -1},
        {"1*8 9", ReadStatus::Ok, 8, 9},
        {"abc 2", ReadStatus::BadValue, -1, -1},  // text where a number belongs
        {"1 abc", ReadStatus::BadValue, 1, -1},
        {"1 2a", ReadStatus::BadValue, 1, -1},
        {"1 1e", ReadStatus::BadValue, 1, -1},
        {"1 1.2.3", ReadStatus::BadValue, 1, -1},
        {"1 '2'", ReadStatus::BadValue, 1, -1},
        {"1 0x10", ReadStatus::BadValue, 1, -1},
        {"1 1e400", ReadStatus::BadValue, 1, -1},  // overflow
        {"1 -", ReadStatus::BadValue, 1, -1},
        {"1", ReadStatus::EndOfFile, 1, -1},     // the input ends before the list
        {"1\n\n", ReadStatus::EndOfFile, 1, -1},
        {"", ReadStatus::EndOfFile, -1, -1},
        {"   ", ReadStatus::EndOfFile, -1, -1},
        {"Infinity -infinity", ReadStatus::Ok, kInf, -kInf},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        FreeReader r(in);
        double x = -1, y = -1;
        EXPECT_EQ(r.read(x, y), c.status) << '"' << c.text << '"';
        EXPECT_EQ(x, c.x) << '"' << c.text << '"';
        EXPECT_EQ(y, c.y) << '"' << c.text << '"';
    }
}

TEST(FreeReading, NaNReadsBack) {
    double x = 0;
    float y = 0;
    // NaN is accepted in either case for both double and float, and is checked with isnan since
    // NaN never compares equal.
    ASSERT_EQ(fmtio::readFromText("NaN nan", x, y), ReadStatus::Ok);
    EXPECT_TRUE(std::isnan(x));
    EXPECT_TRUE(std::isnan(y));
}

struct IntReadCase {
    const char* text;
    ReadStatus status;
    int value;  // starts at -1
};

// One sign at most, and no fraction or exponent. 2147483648 is outside int and fails, while
// -2147483648 reads as INT_MIN. On failure or empty input, v keeps its -1.
TEST(FreeReading, Integers) {
    const IntReadCase cases[] = {
        {"           12", ReadStatus::Ok, 12},
        {"+4", ReadStatus::Ok, 4},
        {"-2147483648", ReadStatus::Ok, INT_MIN},
        {"2147483648", ReadStatus::BadValue, -1},
        {"1.5", ReadStatus::BadValue, -1},
        {"1e3", ReadStatus::BadValue, -1},
        {"++4", ReadStatus::BadValue, -1},
        {"+-4", ReadStatus::BadValue, -1},
        {"T", ReadStatus::BadValue, -1},
        {"", ReadStatus::EndOfFile, -1},
    };
    for (const auto& c : cases) {
        int v = -1;
        EXPECT_EQ(fmtio::readFromText(c.text, v), c.status) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

// A float is rounded once, straight from the decimal text. An underflow reads as zero with status
// Ok, while an overflow is BadValue and leaves the variable unchanged.
TEST(FreeReading, SingleRealsRoundOnceAndUnderflowToZero) {
    struct Case {
        const char* text;
        ReadStatus status;
        float value;
    };
    const Case cases[] = {
        {"0.1", ReadStatus::Ok, 0.1f},
        // Halfway between two floats plus a little: rounding through double
        // would land on the tie and go to even, the direct rounding goes up.
        {"1.00000005960464477550", ReadStatus::Ok, 1.00000012f},
        {"1e-40", ReadStatus::Ok, 1e-40f},  // subnormal
        {"1e-50", ReadStatus::Ok, 0.0f},
        {"3.4028235e38", ReadStatus::Ok, FLT_MAX},
        {"1e39", ReadStatus::BadValue, -1.0f},
    };
    for (const auto& c : cases) {
        float v = -1;
        EXPECT_EQ(fmtio::readFromText(c.text, v), c.status) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    float negativeTiny = 1;
    ASSERT_EQ(fmtio::readFromText("-1e-50", negativeTiny), ReadStatus::Ok);
    EXPECT_EQ(negativeTiny, 0.0f);
    // -0.0f compares equal to 0.0f, so only signbit shows that the sign of -1e-50 is kept.
    EXPECT_TRUE(std::signbit(negativeTiny));
}

TEST(FreeReading, Logicals) {
    struct Case {
        const char* text;
        ReadStatus status;
        bool value;  // starts at the opposite of what a good read gives
    };
    const Case cases[] = {
        {"T", ReadStatus::Ok, true},   {"t", ReadStatus::Ok, true},   {".TRUE.", ReadStatus::Ok, true},
        {"F", ReadStatus::Ok, false},  {".false.", ReadStatus::Ok, false},
        {"X", ReadStatus::BadValue, true}, {"1", ReadStatus::BadValue, true}, {".", ReadStatus::BadValue, true},
    };
    for (const auto& c : cases) {
        // For good cases v starts at the opposite value, so equality proves an assignment. For bad
        // cases v starts at the expected value, so equality proves v was left alone.
        bool v = c.status == ReadStatus::Ok ? !c.value : c.value;
        EXPECT_EQ(fmtio::readFromText(c.text, v), c.status) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// Leftover items of a record are dropped when the next read starts, and a short record continues
// into the following ones. After EndOfFile, assigned() is 0.
TEST(FreeReading, EachReadStartsAtANewRecord) {
    std::istringstream in("1 2 3\n4 5\n\n6\n7\n");
    FreeReader r(in);
    int a = 0, b = 0;
    ASSERT_EQ(r.read(a), ReadStatus::Ok);
    EXPECT_EQ(a, 1);
    ASSERT_EQ(r.read(a, b), ReadStatus::Ok);  // 2 and 3 are skipped
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    ASSERT_EQ(r.read(a, b), ReadStatus::Ok);  // the blank record is skipped, 6 runs short
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(r.read(a), ReadStatus::EndOfFile);
    EXPECT_EQ(r.assigned(), 0u);
}

// assigned() is 1 because only a was set before x failed; the rest of that record is discarded.
TEST(FreeReading, AfterABadValueTheNextReadTakesTheNextRecord) {
    std::istringstream in("1 x 3\n4 5\n");
    FreeReader r(in);
    int a = 0, b = 0;
    ASSERT_EQ(r.read(a, b), ReadStatus::BadValue);
    EXPECT_EQ(r.assigned(), 1u);
    ASSERT_EQ(r.read(a, b), ReadStatus::Ok);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
}

// After a read, readLine returns the remaining records one at a time without the trailing CR. A
// blank record is returned as an empty line, not skipped, and the last line counts even without a
// newline.
TEST(FreeReading, HeaderThenLines) {
    std::istringstream in("          11          21   <- number of eta lines\r\nnext line\r\n\r\nlast");
    FreeReader r(in);
    int n1 = 0, n2 = 0;
    ASSERT_EQ(r.read(n1, n2), ReadStatus::Ok);
    EXPECT_EQ(n1, 11);
    EXPECT_EQ(n2, 21);
    std::string line;
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "next line");
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(r.readLine(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(r.readLine(line));
}

// On empty input, neither read nor readLine touches its output.
TEST(FreeReading, EmptyInput) {
    std::istringstream in("");
    FreeReader r(in);
    double x = 3;
    std::string line = "kept";
    EXPECT_EQ(r.read(x), ReadStatus::EndOfFile);
    EXPECT_EQ(x, 3);
    EXPECT_FALSE(r.readLine(line));
    EXPECT_EQ(line, "kept");
}

}  // namespace
