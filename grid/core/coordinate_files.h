// The four coordinate files written when a grid is finished: grid.txt and
// grid_qsi_eta.txt (every node), node.txt and node_qsi_eta.txt (every cell
// centre), all in the program folder.
#pragma once

#include <optional>
#include <string>

#include "common/atomic_write.h"
#include "grid/core/grid.h"

namespace tramora {

inline constexpr const char* kGridFile = "grid.txt";
inline constexpr const char* kGridQsiEtaFile = "grid_qsi_eta.txt";
inline constexpr const char* kNodeFile = "node.txt";
inline constexpr const char* kNodeQsiEtaFile = "node_qsi_eta.txt";

struct CoordinateFiles {
    std::string grid;        // header, then x and y of every node
    std::string gridQsiEta;  // x, y and the node's indices
    std::string node;        // x and y of every cell centre
    std::string nodeQsiEta;  // the centre and the cell's indices
};

// Centre of cell (i, j): the four corners added in this order in extended
// precision, divided by 4, rounded to single precision.
float cellCentre(const GridArray& a, int i, int j);

// The four files' contents for the grid, texts in the language's words
// (Portuguese for 1, else English); every value in E12.6. A centre beyond
// single precision (coordinates near 1e39 and more) does not fit its field
// and is written as twelve asterisks. Nothing when a coordinate is not a
// finite number: such a grid is never written.
std::optional<CoordinateFiles> coordinateFiles(const GridData& g, int language);

// The same into `f`, whose strings keep their memory from an earlier call:
// false (and `f` emptied) when a coordinate is not a finite number.
bool coordinateFiles(const GridData& g, int language, CoordinateFiles& f);

struct CoordinateWriteError {
    std::string path;    // the file that could not be written
    std::string reason;
};

// The journal of the four files while they are replaced, in the same folder;
// the start of the program settles a save it finds cut short.
inline constexpr const char* kCoordinateJournal = "Tramora_saving";

// Writes the four files into `folder` as one set (node.txt,
// node_qsi_eta.txt, grid.txt, grid_qsi_eta.txt): all four are replaced or,
// on a failure, none, and the result names the file and the reason.
std::optional<CoordinateWriteError> writeCoordinateFiles(const std::string& folder, const GridData& g,
                                                         int language);

// At the program's start: finishes or undoes a save of the four files that
// was cut short in `folder`, and removes their aside files left by it. A
// journal there that names anything but the four files of `folder` changes
// nothing and is removed.
fmtio::Recovery recoverCoordinateFiles(const std::string& folder);

}  // namespace tramora
