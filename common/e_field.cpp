#include "common/e_field.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace fmtio {

namespace {

// The significant digits and the decimal exponent of `magnitude` (> 0)
// correctly rounded to `count` digits (ties to even), as d.ddd...e+x.
struct Digits {
    char d[8];
    int exponent;  // the value is d.ddd... x 10^exponent
};

Digits roundedDigits(double magnitude, int count) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, count - 1);
    Digits out{};
    out.d[0] = buf[0];
    std::memcpy(out.d + 1, buf + 2, std::size_t(count - 1));
    const char* e = buf + count + 1;  // after "d." and count - 1 digits: the 'e'
    const bool negative = e[1] == '-';
    int x = 0;
    for (const char* p = e + 2; p < r.ptr; ++p) x = x * 10 + (*p - '0');
    out.exponent = negative ? -x : x;
    return out;
}

// Whether `magnitude` equals the seven digits d times 10^q exactly.
bool equalsExactly(double magnitude, const char* d, int q) {
    std::uint64_t digits = 0;
    for (int i = 0; i < 7; ++i) digits = digits * 10 + std::uint64_t(d[i] - '0');
    if (q >= 0) {
        // An integer of the form D 10^q has 5^q in its odd part; a double's
        // odd part is below 2^53, so q <= 22.
        if (q > 22 || magnitude != std::floor(magnitude)) return false;
        unsigned __int128 v = digits;
        for (int i = 0; i < q; ++i) v *= 10;
        return static_cast<unsigned __int128>(magnitude) == v;
    }
    // D / 10^a is a binary fraction only when 5^a divides D (a <= 10, as
    // D < 10^7 < 5^11); then it equals (D / 5^a) / 2^a.
    const int a = -q;
    if (a > 10) return false;
    std::uint64_t p5 = 1;
    for (int i = 0; i < a; ++i) p5 *= 5;
    if (digits % p5 != 0) return false;
    return std::ldexp(magnitude, a) == double(digits / p5);
}

// The six digits from the shortest text that reads back as the value: when
// that text has more than seven digits, or seven not ending in 5, or fewer,
// no half of the six-digit rounding lies between it and the value (their
// distance is far below a unit of the seventh digit), so rounding the text
// rounds the value. False when the text cannot tell (it may be the half
// itself) or the value is subnormal (fewer bits than seven digits need).
bool fromShortest(double magnitude, Digits& s, bool& up) {
    if (magnitude < std::numeric_limits<double>::min()) return false;
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', std::size_t(r.ptr - buf)));
    // d[.ddd...]: the significant digits, the point skipped.
    char digits[24];
    int n = 0;
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') digits[n++] = *p;
    if (n == 7 && digits[6] == '5') return false;
    for (int i = 0; i < 7; ++i) s.d[i] = i < n ? digits[i] : '0';
    up = n > 6 && digits[6] >= '5';
    const bool negative = e[1] == '-';
    int x = 0;
    for (const char* p = e + 2; p < r.ptr; ++p) x = x * 10 + (*p - '0');
    s.exponent = negative ? -x : x;
    return true;
}

}  // namespace

void putE12_6(double value, char* out) {
    if (value == 0) {
        std::memcpy(out, "0.000000E+00", 12);
        return;
    }
    const double magnitude = std::fabs(value);
    Digits s{};
    bool up = false;
    int k = 0;
    if (fromShortest(magnitude, s, up)) {
        k = s.exponent + 1;  // 0.dddddd x 10^k
    } else {
        // Seven digits correctly rounded: six digits rounded half away
        // from zero follow from them except when the seventh is a 5, which
        // may stand for a true half.
        s = roundedDigits(magnitude, 7);
        k = s.exponent + 1;
        up = s.d[6] > '5';
        if (s.d[6] == '5') {
            if (equalsExactly(magnitude, s.d, k - 7)) {
                up = true;  // a half: away from zero
            } else {
                s = roundedDigits(magnitude, 6);  // no half here: ties-to-even is exact rounding
                k = s.exponent + 1;
            }
        }
    }
    char* digits = s.d;
    if (up) {
        int i = 5;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) {
            digits[0] = '1';
            ++k;
        } else {
            ++digits[i];
        }
    }
    out[0] = value < 0 ? '-' : '0';
    out[1] = '.';
    std::memcpy(out + 2, digits, 6);
    const int magnitudeK = k < 0 ? -k : k;
    const char sign = k < 0 ? '-' : '+';
    if (magnitudeK <= 99) {
        out[8] = 'E';
        out[9] = sign;
        out[10] = char('0' + magnitudeK / 10);
        out[11] = char('0' + magnitudeK % 10);
    } else {
        out[8] = sign;
        out[9] = char('0' + magnitudeK / 100);
        out[10] = char('0' + magnitudeK / 10 % 10);
        out[11] = char('0' + magnitudeK % 10);
    }
}

}  // namespace fmtio
