#include "common/numfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <limits>
#include <system_error>

namespace fmtio {

namespace {

// Correctly rounded digits of the exact binary value, as printf's %.*e
// ("d.ddde+xx") and %#.*f (the point always written) give them.
std::string scientific(double magnitude, int precision) {
    std::string s(static_cast<std::size_t>(precision) + 16, '\0');
    const auto r = std::to_chars(s.data(), s.data() + s.size(), magnitude, std::chars_format::scientific, precision);
    s.resize(static_cast<std::size_t>(r.ptr - s.data()));
    return s;
}

std::string fixedPoint(double magnitude, int precision) {
    std::string s(static_cast<std::size_t>(precision) + 330, '\0');
    const auto r = std::to_chars(s.data(), s.data() + s.size(), magnitude, std::chars_format::fixed, precision);
    s.resize(static_cast<std::size_t>(r.ptr - s.data()));
    if (precision == 0)
        s += '.';
    return s;
}

template <class... A>
std::string print(const char* format, A... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string s(static_cast<std::size_t>(n), '\0');
    std::snprintf(s.data(), s.size() + 1, format, args...);
    return s;
}

std::string rightJustify(const std::string& text, int w) {
    if (w <= 0)
        return {};
    if (static_cast<int>(text.size()) > w)
        return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string nonFinite(double value, int w) {
    if (std::isnan(value))
        return rightJustify("NaN", w);
    const std::string sign = value < 0 ? "-" : "";
    const std::string full = sign + "Infinity";
    if (static_cast<int>(full.size()) <= w)
        return rightJustify(full, w);
    return rightJustify(sign + "Inf", w);
}

// Adds one unit in the last place of a decimal digit string (a point is
// stepped over); a carry out of the first digit prepends a 1.
std::string incremented(std::string digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// Whether the digits of `text` from `from` on are a 5 followed by zeros only
// up to the exponent letter or the end.
bool isHalf(const std::string& text, std::size_t from) {
    const std::size_t end = std::min(text.find('e'), text.size());
    if (from >= end || text[from] != '5')
        return false;
    for (std::size_t i = from + 1; i < end; ++i)
        if (text[i] != '0')
            return false;
    return true;
}

// Enough digits to print any double's exact decimal expansion.
constexpr int kExactDigits = 1100;
// Guard digits that first rule out a tie cheaply.
constexpr int kGuardDigits = 25;

// The value rounded to `digits` significant digits as 0.ddd x 10^k: the digit
// string and k. Zero gives all zeros and k = 0. A value exactly halfway
// between two results is rounded away from zero.
struct Scaled {
    std::string digits;
    int k = 0;
};

Scaled splitE(const std::string& e, int digits) {
    Scaled s;
    const std::size_t epos = e.find('e');
    s.k = std::atoi(e.c_str() + epos + 1) + 1;
    for (std::size_t i = 0; i < epos && static_cast<int>(s.digits.size()) < digits; ++i)
        if (e[i] != '.')
            s.digits += e[i];
    return s;
}

Scaled scaled(double magnitude, int digits) {
    if (magnitude == 0)
        return {std::string(static_cast<std::size_t>(digits), '0'), 0};
    if (digits <= 0)  // only the exponent is kept
        return {std::string(), splitE(scientific(magnitude, 0), 0).k};
    // d.ddd...e+xx: the digit after the kept ones sits at index digits + 1.
    const std::string guarded = scientific(magnitude, digits - 1 + kGuardDigits);
    if (isHalf(guarded, static_cast<std::size_t>(digits) + 1) &&
        isHalf(scientific(magnitude, kExactDigits), static_cast<std::size_t>(digits) + 1)) {
        Scaled s = splitE(guarded, digits);
        const std::string up = incremented(s.digits);
        if (up.size() > s.digits.size()) {
            ++s.k;
            s.digits = up.substr(0, s.digits.size());
        } else {
            s.digits = up;
        }
        return s;
    }
    return splitE(scientific(magnitude, digits - 1), digits);
}

// Fixed point with d decimals, the point always written; ties away from zero.
std::string fixed(double magnitude, int d) {
    const std::string guarded = fixedPoint(magnitude, d + kGuardDigits);
    const std::size_t cut = guarded.find('.') + 1 + static_cast<std::size_t>(d);
    if (isHalf(guarded, cut) && isHalf(fixedPoint(magnitude, d + kExactDigits), cut))
        return incremented(guarded.substr(0, cut));
    return fixedPoint(magnitude, d);
}

// The exponent part of an E form: E+xx for two digits, +xxx for three.
std::string exponentText(int k) {
    const int magnitude = k < 0 ? -k : k;
    const char sign = k < 0 ? '-' : '+';
    if (magnitude <= 99)
        return print("E%c%02d", sign, magnitude);
    if (magnitude <= 999)
        return print("%c%03d", sign, magnitude);
    return {};
}

bool allZero(const std::string& digits) {
    return digits.find_first_not_of("0.") == std::string::npos;
}

// Places of "E+xx" in the general form.
constexpr int kExponentPlaces = 4;

// The general form of the free-format reals.
std::string freeGeneral(double value, int significant, int width) {
    if (!std::isfinite(value))
        return nonFinite(value, width);
    const Scaled s = scaled(std::fabs(value), significant);
    std::string body;
    bool fixedForm = true;
    if (allZero(s.digits)) {
        body = "0." + std::string(static_cast<std::size_t>(significant - 1), '0');
    } else if (s.k >= 0 && s.k <= significant) {
        body = s.k == 0 ? "0." + s.digits
                        : s.digits.substr(0, static_cast<std::size_t>(s.k)) + "." +
                              s.digits.substr(static_cast<std::size_t>(s.k));
    } else {
        body = "0." + s.digits + exponentText(s.k);
        fixedForm = false;
    }
    if (value < 0 && !allZero(s.digits))
        body = "-" + body;
    if (!fixedForm)
        return rightJustify(body, width);
    // The fixed form leaves the exponent's four places blank at the end.
    return rightJustify(body, width - kExponentPlaces) + std::string(kExponentPlaces, ' ');
}

}  // namespace

std::string formatI(long long value, int w) {
    return rightJustify(print("%lld", value), w);
}

std::string formatF(double value, int w, int d) {
    if (d < 0)
        d = 0;
    if (!std::isfinite(value))
        return nonFinite(value, w);
    std::string body = fixed(std::fabs(value), d);
    const bool negative = value < 0 && !allZero(body);
    const int sign = negative ? 1 : 0;
    if (d > 0 && body[0] == '0' && static_cast<int>(body.size()) + sign > w)
        body.erase(0, 1);
    return rightJustify((negative ? "-" : "") + body, w);
}

std::string formatE(double value, int w, int d) {
    if (d < 0)
        d = 0;
    if (!std::isfinite(value))
        return nonFinite(value, w);
    const Scaled s = scaled(std::fabs(value), d);
    const std::string exponent = exponentText(s.k);
    if (exponent.empty())
        return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*');
    const bool negative = value < 0;
    std::string body = "0." + s.digits + exponent;
    if (static_cast<int>(body.size()) + (negative ? 1 : 0) > w)
        body.erase(0, 1);
    return rightJustify((negative ? "-" : "") + body, w);
}

std::string freeInt(int v) { return formatI(v, 12); }
std::string freeReal(float v) { return freeGeneral(v, 7, 15); }
std::string freeDouble(double v) { return freeGeneral(v, 15, 24); }
std::string freeLogical(bool v) { return v ? " T" : " F"; }

FreeWriter& FreeWriter::integer(int v) {
    record_ += freeInt(v);
    lastWasText_ = false;
    return *this;
}

FreeWriter& FreeWriter::real(float v) {
    record_ += freeReal(v);
    lastWasText_ = false;
    return *this;
}

FreeWriter& FreeWriter::dbl(double v) {
    record_ += freeDouble(v);
    lastWasText_ = false;
    return *this;
}

FreeWriter& FreeWriter::logical(bool v) {
    record_ += freeLogical(v);
    lastWasText_ = false;
    return *this;
}

FreeWriter& FreeWriter::text(const std::string& s) {
    if (!lastWasText_)
        record_ += ' ';
    record_ += s;
    lastWasText_ = true;
    return *this;
}

void FreeWriter::clear() {
    record_.clear();
    lastWasText_ = false;
}

// ---------------------------------------------------------------- reading

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool endsToken(char c) { return isBlank(c) || c == ',' || c == '/'; }

// Checks a real's text and rewrites it in the form from_chars takes
// (no leading '+', exponent letter e). Returns false when it is no number.
bool normalizeReal(const std::string& text, std::string& out, bool& special) {
    special = false;
    std::size_t p = 0;
    out.clear();
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        if (text[p] == '-')
            out += '-';
        ++p;
    }
    std::string rest = text.substr(p);
    std::string lower;
    for (char c : rest)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "inf" || lower == "infinity" || lower == "nan") {
        out += lower;
        special = true;
        return true;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (isDigit(c)) {
            ++digits;
            out += c;
        } else if (c == '.' && !point) {
            point = true;
            out += c;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (p == text.size())
        return true;
    // Exponent: a letter E or D with an optional sign, or a sign alone.
    const char c = text[p];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        ++p;
    } else if (c != '+' && c != '-') {
        return false;
    }
    out += 'e';
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        out += text[p++];
    std::size_t expDigits = 0;
    for (; p < text.size() && isDigit(text[p]); ++p, ++expDigits)
        out += text[p];
    return expDigits > 0 && p == text.size();
}

// Whether a normalized real text, which from_chars called out of range,
// lies below 1 in magnitude (an underflow, not an overflow).
bool isTiny(const std::string& normalized) {
    std::size_t p = normalized[0] == '-' ? 1 : 0;
    const std::size_t e = normalized.find('e');
    const std::string mantissa = normalized.substr(p, e == std::string::npos ? std::string::npos : e - p);
    const long exponent = e == std::string::npos ? 0 : std::strtol(normalized.c_str() + e + 1, nullptr, 10);
    const std::size_t pointAt = mantissa.find('.') == std::string::npos ? mantissa.size() : mantissa.find('.');
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return true;
    // Decimal position of the first significant digit: value ~ 10^(pos) .
    const long pos = first < pointAt ? static_cast<long>(pointAt - first) - 1 : -static_cast<long>(first - pointAt);
    return pos + exponent < 0;
}

template <class F>
bool parseReal(const std::string& text, F& value) {
    std::string normalized;
    bool special = false;
    if (!normalizeReal(text, normalized, special))
        return false;
    F v{};
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (!isTiny(normalized))
            return false;
        // Below the type's smallest normal value: round it to a subnormal
        // or zero through the wider type.
        long double tiny = 0;
        std::from_chars(first, last, tiny, std::chars_format::general);
        value = static_cast<F>(tiny);
        if (value == 0)
            value = normalized[0] == '-' ? -F(0) : F(0);
        return true;
    }
    if (ec != std::errc() || ptr != last)
        return false;
    value = v;
    return true;
}

}  // namespace

FreeReader::FreeReader(std::istream& in) : in_(in) {}

void FreeReader::startRead() {
    haveRecord_ = false;
    afterSeparator_ = true;
    repeatLeft_ = 0;
    assigned_ = 0;
}

bool FreeReader::nextRecord() {
    if (!std::getline(in_, record_))
        return false;
    if (!record_.empty() && record_.back() == '\r')
        record_.pop_back();
    pos_ = 0;
    haveRecord_ = true;
    return true;
}

bool FreeReader::readLine(std::string& line) {
    startRead();
    if (!nextRecord())
        return false;
    line = record_;
    haveRecord_ = false;
    return true;
}

FreeReader::Item FreeReader::scanItem() {
    for (;;) {
        if (!haveRecord_ && !nextRecord())
            return {ItemKind::End, {}};
        while (pos_ < record_.size() && isBlank(record_[pos_]))
            ++pos_;
        if (pos_ == record_.size()) {
            haveRecord_ = false;  // the end of a record separates like a blank
            continue;
        }
        const char c = record_[pos_];
        if (c == ',') {
            ++pos_;
            if (afterSeparator_)
                return {ItemKind::Null, {}};
            afterSeparator_ = true;
            continue;
        }
        if (c == '/')
            return {ItemKind::Slash, {}};
        afterSeparator_ = false;
        if (c == '\'' || c == '"') {
            std::string text;
            std::size_t i = pos_ + 1;
            while (i < record_.size()) {
                if (record_[i] == c) {
                    if (i + 1 < record_.size() && record_[i + 1] == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += record_[i++];
            }
            pos_ = i;
            return {ItemKind::Value, text, true};
        }
        const std::size_t start = pos_;
        while (pos_ < record_.size() && !endsToken(record_[pos_]))
            ++pos_;
        return {ItemKind::Value, record_.substr(start, pos_ - start)};
    }
}

FreeReader::Item FreeReader::nextItem() {
    if (repeatLeft_ > 0) {
        --repeatLeft_;
        return repeatItem_;
    }
    Item item = scanItem();
    if (item.kind != ItemKind::Value || item.quoted)
        return item;
    // r*c: r copies of c; r*: r null values.
    const std::size_t star = item.text.find('*');
    if (star == std::string::npos || star == 0)
        return item;
    std::size_t count = 0;
    for (std::size_t i = 0; i < star; ++i) {
        if (!isDigit(item.text[i]) || count > 1000000)
            return item;
        count = count * 10 + static_cast<std::size_t>(item.text[i] - '0');
    }
    if (count == 0)
        return item;
    const std::string rest = item.text.substr(star + 1);
    repeatItem_ = rest.empty() ? Item{ItemKind::Null, {}} : Item{ItemKind::Value, rest};
    repeatLeft_ = count - 1;
    return repeatItem_;
}

bool FreeReader::store(const Item& item, int& v) {
    if (item.quoted)
        return false;
    const std::string& t = item.text;
    std::size_t p = 0;
    if (!t.empty() && t[0] == '+')
        p = 1;
    if (p < t.size() && !isDigit(t[p]) && !(p == 0 && t[p] == '-'))
        return false;
    int value = 0;
    const char* last = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data() + p, last, value);
    if (ec != std::errc() || ptr != last)
        return false;
    v = value;
    return true;
}

bool FreeReader::store(const Item& item, float& v) { return !item.quoted && parseReal(item.text, v); }
bool FreeReader::store(const Item& item, double& v) { return !item.quoted && parseReal(item.text, v); }

bool FreeReader::store(const Item& item, bool& v) {
    if (item.quoted)
        return false;
    std::size_t p = item.text[0] == '.' ? 1 : 0;
    if (p >= item.text.size())
        return false;
    const char c = item.text[p];
    if (c == 'T' || c == 't')
        v = true;
    else if (c == 'F' || c == 'f')
        v = false;
    else
        return false;
    return true;
}

bool FreeReader::store(const Item& item, std::string& v) {
    v = item.text;
    return true;
}

namespace {

// --- E12.6 straight into a buffer ------------------------------------------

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
