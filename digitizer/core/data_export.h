// The text of the exported data: the working and hand-off file `dt_temp`
// and the data file of x y pairs with its header line. Data points are marks
// 5..count, in click order.
#pragma once

#include <string>

#include "digitizer/core/marks.h"

namespace quelvo {

// The xy Data dialog's four choices.
struct ExportOptions {
    bool tab = false;    // a tab instead of the blanks between and before the columns
    bool comma = false;  // a decimal comma instead of the point
    bool logX = false;   // base-10 logarithm of x (only on a logarithmic X axis)
    bool logY = false;   // base-10 logarithm of y (only on a logarithmic Y axis)
};

constexpr int kExportLineWidth = 30;

// One point in the first form: a blank, x in E10.4, a blank, y in E10.4
// (22 characters).
std::string exportFirstLine(float x, float y);

// A first-form line made final: filled with blanks to 30 characters; from
// the second character up to the last non-blank one, every blank becomes a
// tab when asked, then every point a comma when asked.
std::string exportFinalLine(const std::string& firstLine, bool tab, bool comma);

// Replaces the chart values of every data point by their base-10
// logarithms, in the table itself, as the options ask.
void applyLogOptions(MarkTable& marks, bool logX, bool logY);

// `dt_temp` as first written: one first-form line per data point.
std::string dtTempFirstForm(const MarkTable& marks);

// `dt_temp` as the export leaves it: one 30-character final line per data
// point, the log options applied to the values.
std::string dtTempFinalForm(const MarkTable& marks, const ExportOptions& options);

// The data file's header line: a blank, then "     X          Y", or with
// the tab option "     X             Y".
std::string dataFileHeader(bool tab);

// The whole data file: the header, then the final lines.
std::string dataFileText(const MarkTable& marks, const ExportOptions& options);

}  // namespace quelvo
