// Checks of the axis marks and of the typed axis values, and the texts the
// capture and the export show when a check refuses something.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "digitizer/core/marks.h"

namespace quelvo {

enum class AxisMessage {
    WrongInformation,   // a typed value is not a finite single-precision number
    XmaxNotGreater,
    YmaxNotGreater,
    LogIncompatible,    // the capture's text, the same for both axes
    LogIncompatibleX,   // the export check's texts, naming the axis
    LogIncompatibleY,
    AxesParallel,       // the Ymax mark makes the axes (nearly) parallel
    YAxisClockwise,     // the Ymax mark puts the Y axis clockwise of the X axis
};

// The text of a message in UI_LANGUAGE 1 (Portuguese) or 2 (English); an
// empty text for any other language.
std::string_view axisMessageText(AxisMessage message, int language);

// A typed axis value is read from the first `width` characters of the field
// text (the capture's fields hold 40, the export check's 30). A comma may
// stand for the decimal point. Only a finite decimal number that single
// precision can hold is taken: blanks around it are allowed, anything else
// (an empty field, a second value, NaN, Inf, hexadecimal, a value that
// overflows, or a non-zero value that would underflow to zero) is refused.
constexpr std::size_t kCaptureFieldWidth = 40;
constexpr std::size_t kCheckFieldWidth = 30;
std::optional<float> readAxisValue(std::string_view text, std::size_t width = kCaptureFieldWidth);

// A value as the axis dialogs show it again: E12.6 without its leading
// blanks (10 shows as 0.100000E+02).
std::string axisValueText(float value);

enum class Axis { X, Y };

// The checks of both limits of one axis, in the capture's order: a value
// that could not be read, a minimum not below the maximum, then a
// logarithmic axis with a limit at or below zero.
std::optional<AxisMessage> checkAxisLimits(Axis axis, std::optional<float> minimum,
                                           std::optional<float> maximum, bool logarithmic);

// The export check of the whole calibration, in its order: any box that
// could not be read, X limits, X logarithmic, Y limits, Y logarithmic.
std::optional<AxisMessage> checkCalibration(bool allRead, const Calibration& calibration);

// The smallest angle between the axes that the capture accepts, in degrees
// (and the same distance from 180).
constexpr double kMinAxisAngleDegrees = 5.0;

// Refuses Ymax marks that leave the conversion without a valid axis pair:
// axes parallel or within kMinAxisAngleDegrees of it, and a Y axis that lies
// clockwise of the X axis (its values would come out wrong). Needs marks 1
// to 4.
std::optional<AxisMessage> checkAxesShape(const MarkTable& marks);

}  // namespace quelvo
