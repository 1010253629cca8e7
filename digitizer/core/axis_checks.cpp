/*
 * Reads typed axis values, checks axis limits and the shape the four axis marks give, and maps
 * each refusal to its text. readAxisValue normalises a field with decimalNumber, then parses it as
 * float with from_chars; both limit checks return the first failing message in a fixed order.
 * axisMessageText indexes kMessages by the enum's value, so both must keep the same order.
 */
#include "digitizer/core/axis_checks.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "common/numfmt.h"
#include "digitizer/core/texts.h"

namespace quelvo {

namespace {

// The texts of the messages, in the order of AxisMessage.
constexpr Msg kMessages[] = {
    Msg::WrongInformation, Msg::XmaxNotGreater,   Msg::YmaxNotGreater, Msg::LogIncompatible,
    Msg::LogIncompatibleX, Msg::LogIncompatibleY, Msg::AxesParallel,   Msg::YAxisClockwise,
};
// Adding an AxisMessage without a text here stops the build instead of letting axisMessageText
// read past the table.
static_assert(std::size(kMessages) == std::size_t(AxisMessage::YAxisClockwise) + 1, "a text for every message");

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the form [sign] digits [. digits] [exponent] (or [sign] . digits
// [exponent]), the exponent being E or D, an optional sign and digits, and
// gives it back ready for from_chars: no plus sign, E for the exponent.
std::optional<std::string> decimalNumber(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    // A plus sign is dropped, since from_chars does not accept one.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        out += s[i++];
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        out += s[i++];
        while (i < s.size() && isDigit(s[i])) {
            out += s[i++];
            ++mantissaDigits;
        }
    }
    // A lone sign or point, such as "-." or ".E5", has no mantissa digit and is refused.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // D and lower-case letters become E: "1.5d3" is passed on as "1.5E3".
        out += 'E';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            out += s[i++];
        int exponentDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            out += s[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Anything left over, such as the " 2" in "1 2", refuses the whole field.
    if (i != s.size())
        return std::nullopt;
    return out;
}

}  // namespace

std::string_view axisMessageText(AxisMessage message, int language) {
    if (language != 1 && language != 2)
        return {};
    return text(kMessages[std::size_t(message)], language);
}

std::optional<float> readAxisValue(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    // Commas become points before checking, so "3,5" reads as 3.5.
    for (char& c : field)
        if (c == ',')
            c = '.';
    std::size_t first = 0;
    while (first < field.size() && isBlank(field[first]))
        ++first;
    std::size_t last = field.size();
    while (last > first && isBlank(field[last - 1]))
        --last;
    const auto number = decimalNumber(std::string_view(field).substr(first, last - first));
    if (!number)
        return std::nullopt;
    float value = 0.0f;
    // from_chars refuses values that overflow single precision and non-zero
    // values that would underflow to zero.
    const auto result = std::from_chars(number->data(), number->data() + number->size(), value);
    if (result.ec != std::errc() || result.ptr != number->data() + number->size())
        return std::nullopt;
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string axisValueText(float value) {
    const std::string field = fmtio::formatE(value, 12, 6);
    // Only the leading blanks of the E12.6 field are removed.
    return field.substr(field.find_first_not_of(' '));
}

std::optional<AxisMessage> checkAxisLimits(Axis axis, std::optional<float> minimum,
                                           std::optional<float> maximum, bool logarithmic) {
    if (!minimum || !maximum)
        return AxisMessage::WrongInformation;
    // The negated form also refuses equal limits, such as 2 and 2.
    if (!(*minimum < *maximum))
        return axis == Axis::X ? AxisMessage::XmaxNotGreater : AxisMessage::YmaxNotGreater;
    if (logarithmic && (*minimum <= 0.0f || *maximum <= 0.0f))
        return AxisMessage::LogIncompatible;
    return std::nullopt;
}

std::optional<AxisMessage> checkCalibration(bool allRead, const Calibration& c) {
    if (!allRead)
        return AxisMessage::WrongInformation;
    if (!(c.xMin < c.xMax))
        return AxisMessage::XmaxNotGreater;
    if (c.xLog && (c.xMin <= 0.0f || c.xMax <= 0.0f))
        return AxisMessage::LogIncompatibleX;
    if (!(c.yMin < c.yMax))
        return AxisMessage::YmaxNotGreater;
    if (c.yLog && (c.yMin <= 0.0f || c.yMax <= 0.0f))
        return AxisMessage::LogIncompatibleY;
    return std::nullopt;
}

std::optional<AxisMessage> checkAxesShape(const MarkTable& m) {
    // Directions with y turned upwards; integer pixels, so exact in double.
    const double ax = m.x[kXmaxMark] - m.x[kXminMark];
    const double ay = m.y[kXminMark] - m.y[kXmaxMark];
    const double bx = m.x[kYmaxMark] - m.x[kYminMark];
    const double by = m.y[kYminMark] - m.y[kYmaxMark];
    // cross is positive when b lies counter-clockwise of a; with Ymin at (100,500) and Ymax at
    // (100,100), b = (0,400) and cross = 120000.
    const double cross = ax * by - ay * bx;
    const double dot = ax * bx + ay * by;
    // A zero-length axis has no direction, so it is refused as parallel before atan2 is asked for
    // an angle.
    if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0))
        return AxisMessage::AxesParallel;
    // atan2 of |cross| and dot gives the unsigned angle in 0..180 degrees; the example's cross
    // 120000 and dot 0 give 90.
    const double angle = std::atan2(std::fabs(cross), dot) * (180.0 / 3.14159265358979323846);
    if (angle < kMinAxisAngleDegrees || angle > 180.0 - kMinAxisAngleDegrees)
        return AxisMessage::AxesParallel;
    // Only after the angle passes does the sign of cross tell the turn: negative puts Y clockwise
    // of X.
    if (cross < 0.0)
        return AxisMessage::YAxisClockwise;
    return std::nullopt;
}

}  // namespace quelvo
