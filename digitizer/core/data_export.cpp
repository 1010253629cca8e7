/*
 * Builds the text of exported data points: first-form lines of two E10.4 fields, final lines
 * padded to kExportLineWidth with optional tabs and decimal commas, and the data file with its
 * header. exportedX and exportedY apply the log options on the fly, while applyLogOptions writes
 * logarithms into the table itself, so using both on one table takes the logarithm twice.
 */
#include "digitizer/core/data_export.h"

#include <cmath>

#include "common/numfmt.h"
#include "digitizer/core/texts.h"
#include "common/text.h"

namespace quelvo {

namespace {

// The logarithm is taken in double and rounded to float, so a zero value gives -inf and a negative
// one NaN, which firstNonFiniteValue then reports.
float log10Stored(float value) { return static_cast<float>(std::log10(static_cast<double>(value))); }

float exportedX(const MarkTable& m, int k, const ExportOptions& o) {
    return o.logX ? log10Stored(m.pointX[k]) : m.pointX[k];
}

float exportedY(const MarkTable& m, int k, const ExportOptions& o) {
    return o.logY ? log10Stored(m.pointY[k]) : m.pointY[k];
}

}  // namespace

std::string exportFirstLine(float x, float y) {
    return " " + fmtio::formatE(x, 10, 4) + " " + fmtio::formatE(y, 10, 4);
}

std::string exportFinalLine(const std::string& firstLine, bool tab, bool comma) {
    std::string line = fmtio::padded(firstLine, kExportLineWidth);
    // An all-blank line is returned padded, with nothing to replace.
    const std::size_t lastNonBlank = line.find_last_not_of(' ');
    if (lastNonBlank == std::string::npos)
        return line;
    // The leading blank and the trailing blanks stay as they are.
    for (std::size_t i = 1; i <= lastNonBlank; ++i) {
        if (tab && line[i] == ' ')
            line[i] = '\t';
        if (comma && line[i] == '.')
            line[i] = ',';
    }
    return line;
}

void applyLogOptions(MarkTable& marks, bool logX, bool logY) {
    for (int k = kFirstPointMark; k <= marks.count; ++k) {
        if (logX)
            marks.pointX[k] = log10Stored(marks.pointX[k]);
        if (logY)
            marks.pointY[k] = log10Stored(marks.pointY[k]);
    }
}

std::string dtTempFirstForm(const MarkTable& marks) {
    std::string text;
    for (int k = kFirstPointMark; k <= marks.count; ++k)
        text += exportFirstLine(marks.pointX[k], marks.pointY[k]) + '\n';
    return text;
}

std::string dtTempFinalForm(const MarkTable& marks, const ExportOptions& options) {
    std::string text;
    for (int k = kFirstPointMark; k <= marks.count; ++k) {
        const std::string first = exportFirstLine(exportedX(marks, k, options), exportedY(marks, k, options));
        text += exportFinalLine(first, options.tab, options.comma) + '\n';
    }
    return text;
}

std::string dataFileHeader(bool tab) {
    fmtio::FreeWriter record;
    record.text(tab ? "     X             Y" : "     X          Y");
    return record.str();
}

std::optional<NonFiniteValue> firstNonFiniteValue(const MarkTable& marks, const ExportOptions& options) {
    for (int k = kFirstPointMark; k <= marks.count; ++k) {
        const float x = exportedX(marks, k, options);
        if (!std::isfinite(x))
            return NonFiniteValue{k - kAxisMarks, true, options.logX, x};
        const float y = exportedY(marks, k, options);
        if (!std::isfinite(y))
            return NonFiniteValue{k - kAxisMarks, false, options.logY, y};
    }
    return std::nullopt;
}

std::string nonFiniteValueText(const NonFiniteValue& bad, int language) {
    const bool pt = language == 1;
    const std::string axis = bad.x ? "X" : "Y";
    // Only NaN is shown untranslated; infinity takes the language's text, with a minus sign when
    // negative.
    std::string shown = std::isnan(bad.value) ? "NaN" : text(Msg::Infinity, language);
    if (std::isinf(bad.value) && bad.value < 0)
        shown = "-" + shown;
    const std::string point = std::to_string(bad.point);
    // Language 1 gets Portuguese text; every other value falls back to English.
    if (pt)
        return "O ponto " + point + " não pode ser salvo: " +
               (bad.logarithm ? "o logaritmo do seu valor de " : "o seu valor de ") + axis +
               " não é um número finito (" + shown +
               ").\nNada foi salvo. Desfaça ou ajuste o ponto, ou confira os valores dos eixos.";
    return "Point " + point + " cannot be saved: " + (bad.logarithm ? "the logarithm of its " : "its ") + axis +
           " value is not a finite number (" + shown +
           ").\nNothing was saved. Undo or adjust the point, or check the axis values.";
}

std::string dataFileText(const MarkTable& marks, const ExportOptions& options) {
    // The header and the final lines are joined by one line end; dtTempFinalForm ends each of its
    // lines with its own.
    return dataFileHeader(options.tab) + '\n' + dtTempFinalForm(marks, options);
}

}  // namespace quelvo
