#include "common/free_pairs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using fmtio::ReadStatus;

std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Texts for one value: plain decimal forms of every shape, and the forms
// the general reader alone decides (specials, repeats, quotes, overflow and
// underflow, malformed numbers, long digit strings).
class RecordMaker {
public:
    explicit RecordMaker(unsigned seed) : rng_(seed) {}

    std::string value() {
        if (pick(5) == 0)
            return odd();
        std::string t;
        t += pickOf({"", "", "+", "-"});
        const int whole = pick(4) == 0 ? 0 : 1 + pick(18);
        for (int k = 0; k < whole; ++k)
            t += char('0' + pick(10));
        const int point = pick(3);
        if (point > 0 || whole == 0) {
            t += '.';
            const int fraction = whole == 0 ? 1 + pick(18) : pick(18);
            for (int k = 0; k < fraction; ++k)
                t += char('0' + pick(10));
        }
        switch (pick(6)) {
        case 0:
        case 1:
            break;
        case 2:
            t += pickOf({"E", "e", "D", "d"});
            t += pickOf({"", "+", "-"});
            t += std::to_string(pick(40));
            break;
        case 3:
            t += pickOf({"+", "-"});  // the exponent as a sign alone
            t += std::to_string(pick(330));
            break;
        case 4:
            t += pickOf({"E", "D"});
            t += pickOf({"+", "-"});
            t += std::to_string(280 + pick(60));  // near the ends of the range
            break;
        default:
            t += pickOf({"E+", "E", "e-", "D"});  // an exponent without digits
            break;
        }
        return t;
    }

    std::string odd() {
        static const std::vector<std::string> forms = {
            "Infinity", "-Infinity", "inf", "+INF", "NaN", "nan", "1e999", "-1D400", "1e-400", "-1e-330",
            "4.9e-324", "2.4e-324", "2.2250738585072011e-308", "2.2250738585072014E-308",
            "1.7976931348623157e308", "1.7976931348623159e308", "0.5000000000000000166533453693773481063544750213623046875",
            "123456789012345678901234567890123456789012345678901234567890123456789.5", ".", "-", "+", "1.2.3", "1..", "..1",
            "0x10", "1e", "1e+", "1E-", "--1", "+-1", "1-", "3*1.5", "2*", "*", "1*2*3", "0*5", "'1.0'", "\"2.5\"", "'it''s'",
            "1'2", "T", ".TRUE.", "abc", "1f", "1.5x", "12\r3", std::string("1\0" "2", 3), "\v1", "1\f",
            "00000000000000000000000000000000000000000000000000000000000000001.25", "-0", "-0.0E+00", "0.000000E+00",
            "  0.150000E+01", "-.150000E+01", "0.1000000+100",
            // Around the limits of a mantissa and a power of ten that are
            // both exact doubles.
            "123456789012345e22", "123456789012345e23", "1234567890123456", "9007199254740993", "9007199254740992.5",
            "0.000000000000000000001", "1e-22", "1e-23", "1e22", "1e23", "-0e0", "000000000000000000000000123.5",
            "12345678a", "1234567.8", "12345678.12345678", "0.00000000123456789012345678"};
        return forms[std::size_t(pick(int(forms.size())))];
    }

    std::string separator() {
        return pickOf({" ", " ", "\t", "   ", ",", " , ", ",\t", " ,", ",,", " , , ", "/", " / ", ""});
    }

    std::string lineEnd() { return pickOf({"\n", "\n", "\n", "\r\n", "\r\r\n", "\r \n", "\n\n", "\n  \n"}); }

    std::string record() {
        std::string r = pickOf({"", "", " ", "  ", "\t", ",", " ,"});
        switch (pick(12)) {
        case 0:
            r += value();  // one value: the pair goes on in the next record
            break;
        case 1:
            break;  // a blank record or a null value alone
        default:
            r += value() + separator() + value();
            break;
        }
        switch (pick(6)) {
        case 0:
            r += "  <- a comment";
            break;
        case 1:
            r += separator() + value();
            break;
        case 2:
            r += " /";
            break;
        default:
            break;
        }
        return r + lineEnd();
    }

    // A record as the programs write it: E12.6, a tab, E12.6.
    std::string writtenRecord() {
        auto e = [&] {
            std::string t = pick(2) ? "0." : "-.";
            for (int k = 0; k < 6; ++k)
                t += char('0' + pick(10));
            t += pick(2) ? "E+" : "E-";
            t += char('0' + pick(4));
            t += char('0' + pick(10));
            return std::string(12 - t.size(), ' ') + t;
        };
        return e() + "\t" + e() + "\n";
    }

    int pick(int n) { return int(rng_() % unsigned(n)); }

private:
    std::string pickOf(std::initializer_list<const char*> items) {
        return *(items.begin() + pick(int(items.size())));
    }

    std::mt19937 rng_;
};

struct Outcome {
    ReadStatus status;
    std::size_t assigned;
    std::uint64_t x, y;
    bool operator==(const Outcome&) const = default;
};

// Reads the header's two integers, then pairs to the end of the text (past
// refused records, as a test can), by the general reader and by the pair
// reader with the given block size, and compares every read.
void expectSameReads(const std::string& text, std::size_t blockSize) {
    std::istringstream oldIn(text), newIn(text);
    fmtio::FreeReader general(oldIn);
    fmtio::FreePairReader pairs(newIn, blockSize);

    int oldEta = -7, oldQsi = -7, newEta = -7, newQsi = -7;
    ASSERT_EQ(general.read(oldEta, oldQsi), pairs.read(newEta, newQsi));
    ASSERT_EQ(general.assigned(), pairs.assigned());
    ASSERT_EQ(oldEta, newEta);
    ASSERT_EQ(oldQsi, newQsi);

    for (int k = 0;; ++k) {
        // Values a read leaves alone (null values, a slash) keep these.
        double ox = -1.25, oy = 3.5, nx = -1.25, ny = 3.5;
        const ReadStatus os = general.read(ox, oy);
        const ReadStatus ns = pairs.readPair(nx, ny);
        const Outcome expected{os, general.assigned(), bits(ox), bits(oy)};
        const Outcome got{ns, pairs.assigned(), bits(nx), bits(ny)};
        ASSERT_EQ(got, expected) << "read " << k << " (block " << blockSize << "): x " << ox << " / " << nx << ", y "
                                 << oy << " / " << ny;
        if (os == ReadStatus::EndOfFile)
            break;
    }
}

TEST(FreePairReader, ReadsEveryRecordAsTheGeneralReader) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        RecordMaker maker(seed);
        std::string text = "3 4  <- counts\n";
        for (int k = 0; k < 4000; ++k)
            text += maker.pick(3) == 0 ? maker.writtenRecord() : maker.record();
        if (seed % 2 == 0)
            text += maker.value() + " " + maker.value();  // a last record without a line end
        for (std::size_t block : {std::size_t(1), std::size_t(7), std::size_t(4096), std::size_t(1) << 20}) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            expectSameReads(text, block);
        }
    }
}

TEST(FreePairReader, ReadsOddRecordsAsTheGeneralReader) {
    // Each case: a header, the record, and one plain record after it, which
    // must be read from where the general reader left off.
    const char* records[] = {
        "1 2\n",           "1,2\n",          "1 ,2\n",        " 1 , 2 \n",     "1\t2\r\n",      "1 2\r\r\n",
        "1\r2\n",          "1 2 3 4\n",      "1 2/\n",        "1/2\n",         "1 /\n",         ",1 2\n",
        "1,,2\n",          "1\n2\n",         "1\n\n  \n2\n",  "2*1.5\n",       "2*\n",          "1 2*3\n",
        "'1' 2\n",         "1 '2'\n",        "1 Infinity\n",  "NaN 1\n",       "1e999 1\n",     "1 1e-400\n",
        "4.9e-324 0\n",    "1.5D3 2.5d-1\n", "1.5+3 2.5-1\n", "1.e2 .5\n",     "+1 +.5E+0\n",   "1 2e\n",
        "1 2e+\n",         "1. 2.\n",        "1 2x\n",        "abc\n",         "\n",            "",
        "1 2",             "1",              "  \t \n",       "1 2\n\n",       "-0 -0.0\n",     "1E+05 1D-05\n",
    };
    for (const char* record : records)
        for (std::size_t block : {std::size_t(1), std::size_t(3), std::size_t(1) << 20}) {
            SCOPED_TRACE(std::string("record \"") + record + "\"");
            expectSameReads(std::string("3 3\n") + record + "5 6\n", block);
        }
}

TEST(FreePairReader, RecordLongerThanABlock) {
    const std::string comment(100000, 'c');
    const std::string text = "3 3\n0.5 -0.25 " + comment + "\n1.5\t2.5\n";
    std::istringstream in(text);
    fmtio::FreePairReader reader(in, 16);
    int a = 0, b = 0;
    ASSERT_EQ(reader.read(a, b), ReadStatus::Ok);
    double x = 0, y = 0;
    ASSERT_EQ(reader.readPair(x, y), ReadStatus::Ok);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, -0.25);
    ASSERT_EQ(reader.readPair(x, y), ReadStatus::Ok);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.5);
    EXPECT_EQ(reader.readPair(x, y), ReadStatus::EndOfFile);
}

}  // namespace
