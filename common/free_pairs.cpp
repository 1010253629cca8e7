#include "common/free_pairs.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace fmtio {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool endsValue(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// Longest text taken here; a longer one goes to the general reader.
constexpr std::ptrdiff_t kLongestPlainReal = 64;

// The text as std::from_chars takes it: no '+' in front, the exponent
// letter e (also before an exponent that is a sign alone). `begin`..`end`
// is a plain real (checked by the caller) of at most kLongestPlainReal
// characters.
bool fromChars(const char* begin, const char* end, double& value) {
    char text[kLongestPlainReal + 2];
    std::size_t n = 0;
    const char* p = begin;
    if (*p == '+')
        ++p;
    else if (*p == '-')
        text[n++] = *p++;
    for (; p < end && (isDigit(*p) || *p == '.'); ++p)
        text[n++] = *p;
    if (p < end) {
        text[n++] = 'e';
        if (*p != '+' && *p != '-')
            ++p;  // the letter
        for (; p < end; ++p)
            text[n++] = *p;
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text, text + n, v, std::chars_format::general);
    if (ec != std::errc() || ptr != text + n)
        return false;
    value = v;
    return true;
}

// Whether the 8 bytes at `p` are all digits; if so, their value.
bool eightDigits(const char* p, std::uint64_t& value) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if ((((v & 0xF0F0F0F0F0F0F0F0) | (((v + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4))) !=
        0x3333333333333333)
        return false;
    // Little-endian: the first character in the lowest byte.
    v -= 0x3030303030303030;
    v = v * 10 + (v >> 8);
    value = ((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
             ((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
            32;
    return true;
}

// Adds the digits from `p` on to `mantissa` (which wraps around past 19
// digits) and counts them in `count`; returns the first character after them.
const char* digitRun(const char* p, const char* end, std::uint64_t& mantissa, int& count) {
    std::uint64_t eight;
    while (end - p >= 8 && eightDigits(p, eight)) {
        mantissa = mantissa * 100000000 + eight;
        count += 8;
        p += 8;
    }
    for (; p < end && isDigit(*p); ++p, ++count)
        mantissa = mantissa * 10 + std::uint64_t(*p - '0');
    return p;
}

}  // namespace

const char* scanPlainReal(const char* begin, const char* end, double& value) {
    // The number as an integer `mantissa` of `significant` digits (from the
    // first that is not 0) times ten to `scale`.
    const char* p = begin;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    bool asFromCharsTakesIt = p == begin || negative;  // no '+' in front, no D, a letter before the exponent
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0;
    const char* wholeStart = p;
    while (p < end && *p == '0')
        ++p;
    p = digitRun(p, end, mantissa, significant);
    std::ptrdiff_t digits = p - wholeStart;
    if (p < end && *p == '.') {
        const char* fractionStart = ++p;
        if (significant == 0)
            while (p < end && *p == '0')
                ++p;
        p = digitRun(p, end, mantissa, significant);
        scale = -int(p - fractionStart);
        digits += p - fractionStart;
    }
    if (digits == 0)
        return nullptr;
    if (p < end && !endsValue(*p)) {
        const char c = *p;
        if (c == 'e' || c == 'E' || c == 'd' || c == 'D')
            ++p;
        else if (c != '+' && c != '-')
            return nullptr;
        asFromCharsTakesIt = asFromCharsTakesIt && (c == 'e' || c == 'E');
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        const char* exponentStart = p;
        int exponent = 0;
        for (; p < end && isDigit(*p); ++p)
            if (exponent < 100000)
                exponent = exponent * 10 + (*p - '0');
        if (p == exponentStart)
            return nullptr;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (p < end && !endsValue(*p))
        return nullptr;  // more follows in the same value
    // With at most 15 significant digits both the mantissa and a power of
    // ten up to 22 are exact doubles, so one multiplication or division
    // rounds the value once, to nearest, as std::from_chars does: the same
    // double.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (significant <= 15 && scale >= -22 && scale <= 22) {
        const double m = double(mantissa);
        const double v = scale >= 0 ? m * kPowers[scale] : m / kPowers[-scale];
        value = negative ? -v : v;
        return p;
    }
    if (asFromCharsTakesIt) {
        double v = 0;
        const auto [ptr, ec] = std::from_chars(begin, p, v, std::chars_format::general);
        if (ec != std::errc() || ptr != p)
            return nullptr;
        value = v;
        return p;
    }
    if (p - begin > kLongestPlainReal || !fromChars(begin, p, value))
        return nullptr;
    return p;
}

bool parsePlainReal(const char* begin, const char* end, double& value) {
    return scanPlainReal(begin, end, value) == end;
}

FreePairReader::Blocks::Blocks(std::istream& source, std::size_t blockSize)
    : source_(source), buffer_(blockSize > 0 ? blockSize : 1) {
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

bool FreePairReader::Blocks::refill() {
    if (sourceEnded_)
        return false;
    const std::size_t keep = std::size_t(egptr() - gptr());
    if (keep > 0 && gptr() != buffer_.data())
        std::memmove(buffer_.data(), gptr(), keep);
    if (keep == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    source_.read(buffer_.data() + keep, std::streamsize(buffer_.size() - keep));
    const std::size_t got = std::size_t(source_.gcount());
    setg(buffer_.data(), buffer_.data(), buffer_.data() + keep + got);
    if (got == 0) {
        sourceEnded_ = true;
        return false;
    }
    return true;
}

FreePairReader::Blocks::int_type FreePairReader::Blocks::underflow() {
    if (gptr() == egptr() && !refill())
        return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

bool FreePairReader::Blocks::wholeRecord(const char*& begin, const char*& end) {
    std::size_t searched = 0;  // bytes from gptr() known to hold no line end
    for (;;) {
        const char* from = gptr() + searched;
        if (const void* lineEnd = std::memchr(from, '\n', std::size_t(egptr() - from))) {
            begin = gptr();
            end = static_cast<const char*>(lineEnd);
            return true;
        }
        searched = std::size_t(egptr() - gptr());
        if (!refill()) {
            if (gptr() == egptr())
                return false;
            begin = gptr();
            end = egptr();
            return true;
        }
    }
}

void FreePairReader::Blocks::skipTo(const char* to) {
    setg(eback(), const_cast<char*>(to), egptr());
}

FreePairReader::FreePairReader(std::istream& source, std::size_t blockSize)
    : blocks_(source, blockSize), stream_(&blocks_), general_(stream_) {}

FreePairReader::~FreePairReader() = default;

ReadStatus FreePairReader::readPair(double& x, double& y) {
    const char* record;
    const char* lineEnd;
    if (blocks_.wholeRecord(record, lineEnd)) {
        // The record as the general reader sees it: without its line end and
        // one carriage return before it. What follows the second value is
        // never read. An empty value (a record that ends early, a null value,
        // a slash) is no plain real.
        const char* end = lineEnd;
        if (end > record && end[-1] == '\r')
            --end;
        const char* p = record;
        while (p < end && isBlank(*p))
            ++p;
        double vx, vy;
        if ((p = scanPlainReal(p, end, vx))) {
            while (p < end && isBlank(*p))
                ++p;
            if (p < end && *p == ',') {
                ++p;
                while (p < end && isBlank(*p))
                    ++p;
            }
            if (scanPlainReal(p, end, vy)) {
                x = vx;
                y = vy;
                assigned_ = 2;
                blocks_.skipTo(lineEnd == blocks_.dataEnd() ? lineEnd : lineEnd + 1);
                return ReadStatus::Ok;
            }
        }
    }
    return read(x, y);
}

}  // namespace fmtio
