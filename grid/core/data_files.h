// Readers of the two data files a grid is opened from: the contour file (the
// boundary nodes only) and the all-points file (every node). Both start with
// a header record holding the numbers of eta lines and of qsi lines.
#pragma once

#include <istream>
#include <string>

#include "grid/core/grid.h"

namespace fmtio {
class FreePairReader;
}

namespace tramora {

enum class DataFileError {
    None,
    EtaCount,      // eta lines fewer than 3 or more than 500
    QsiCount,      // qsi lines fewer than 3 or more than 500
    Incompatible,  // a header or a value that cannot be read, too few records
    CannotOpen,    // the file could not be opened
    NotPlainFile,  // the name leads to a folder, a pipe, a device or a socket
};

// The text to show for an error, Portuguese for language 1, else English.
std::string dataFileMessage(DataFileError error, int language);

// Number of point records of a contour file: 2 nEta + 2 nQsi - 4.
inline int contourPointCount(int nEta, int nQsi) { return 2 * nEta + 2 * nQsi - 4; }

// Reads a contour file into the boundary nodes of `g`: eta line 1 (j = 1..nQsi),
// then for i = 2..nEta-1 the nodes (i, 1) and (i, nQsi), then eta line nEta.
// Sets the counts (and their saved copies) and the boundary sums. Records
// after the last point are ignored. On failure `g` is left as it was.
DataFileError readContourFile(std::istream& in, GridData& g);
// The file at `path`: a name that leads to no plain file is not opened (a
// pipe would wait for a writer) and gives NotPlainFile.
DataFileError readContourFile(const std::string& path, GridData& g);

// Reads an all-points file: every node, i = 1..nEta outer, j = 1..nQsi inner.
// Sets the counts and their saved copies. On failure `g` is left as it was.
DataFileError readAllPointsFile(std::istream& in, GridData& g);
// The file at `path`, a name that is no plain file refused as above.
DataFileError readAllPointsFile(const std::string& path, GridData& g);

// One point record: both values present and finite numbers. A record that
// leaves a value out (a null value or a slash) or holds an infinity or NaN
// is not a point of a grid.
bool readPoint(fmtio::FreePairReader& reader, double& x, double& y);

// The header record the programs write: the two counts in free format and
// the comment, in the language's words (no line end).
std::string dataFileHeader(int nEta, int nQsi, int language);

}  // namespace tramora
