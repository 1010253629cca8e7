// The grid generator's side of the contour hand-off with the digitizer: the
// counts typed in the Dimension dialog, the points the digitizer leaves in
// `dt_temp`, the check of the counts against the points, and the contour
// file written from them.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "grid/core/grid.h"
#include "common/text.h"

namespace tramora {

inline constexpr const char* kHandOffFile = "dt_temp";

// A digitized grid has 3..100 lines each way, so at most
// 2 * 100 + 2 * 100 - 4 = 396 boundary points.
constexpr int kDigitizedMinLines = 3;
constexpr int kDigitizedMaxLines = 100;
constexpr int kHandOffCapacity = 2 * kDigitizedMaxLines + 2 * kDigitizedMaxLines - 4;

// The points read from the hand-off file, in file order (the click order).
struct HandOffPoints {
    std::vector<float> x, y;     // DIGITIZED_X, DIGITIZED_Y: at most 396
    bool overCapacity = false;   // the file held a 397th point: never cut to
                                 // fit, the counts can then never match it
    int count() const { return int(x.size()); }
};

// Reads points, x then y in free format, one read per record, until a record
// cannot be read as two finite numbers (the end of the file included). Stops
// after the first point beyond the capacity, which only marks the file as
// too long.
HandOffPoints readHandOffPoints(std::istream& in);
// The same from a file; nothing when the file cannot be opened (the
// digitizer ended without saving): the request then ends silently.
std::optional<HandOffPoints> readHandOffFile(const std::string& path);

// The faults of the Dimension dialog, in the order they are tested.
enum class HandOffFault {
    None,
    ReadError,     // a count that is not an integer, or an empty field
    EtaRange,      // eta lines outside 3..100
    QsiRange,      // qsi lines outside 3..100
    Incompatible,  // 2 nEta + 2 nQsi - 4 is not the number of points read
};

// The message shown for a fault (Portuguese for language 1, else English);
// "" for None.
std::string handOffMessage(HandOffFault fault, int language);

struct TypedCounts {
    HandOffFault fault = HandOffFault::None;
    int nEta = 0;  // the counts read, meaningful only without a fault:
    int nQsi = 0;  // only then do they replace N_ETA and N_QSI
};

// The counts dialog's OK: each text read as one integer in free format,
// then the two ranges, eta first.
TypedCounts checkTypedCounts(const std::string& etaText, const std::string& qsiText);

// The confirmation's OK: the same checks, then the number of points.
TypedCounts confirmTypedCounts(const std::string& etaText, const std::string& qsiText,
                               const HandOffPoints& points);

// A typed text as the edit shows it: without leading and trailing blanks.
using fmtio::trimBlanks;

// The contour file of the points: the header record (counts and the comment
// in the language's words), then one record per point, x and y in free
// format as single-precision values. Every record ends with a line feed.
std::string contourFileText(int nEta, int nQsi, const HandOffPoints& points, int language);

// Writes the contour file whole; "" on success, else the reason.
std::string writeContourFile(const std::string& path, int nEta, int nQsi, const HandOffPoints& points,
                             int language);

// Texts of dialog 112 ("Dimension"), in the counts form and in the
// confirmation form.
struct CountsDialogTexts {
    std::string caption;     // the dialog's caption
    std::string title1033;   // the label above the group: empty when asking
    std::string group1035;
    std::string label1034;   // eta
    std::string label1036;   // qsi
    std::string cancel2;
    std::string ok1;
};
CountsDialogTexts countsDialogTexts(bool confirmation, int language);

// Titles of the save dialog for the contour file, and its folder under the
// start folder.
std::string contourSaveTitle(int language);
inline constexpr const char* kContourFolder = "Contour Points";

}  // namespace tramora
