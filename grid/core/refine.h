// Restoring the first finished grid, refining the grid by inserting a line
// halfway between each pair of neighbouring lines through the scratch file
// `refino`, and the files of the coordinate viewer.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "grid/core/attraction_dialogs.h"
#include "grid/core/coordinate_files.h"
#include "grid/core/grid.h"

namespace tramora {

inline constexpr const char* kRefineScratchFile = "refino";

// ---- Restore ---------------------------------------------------------------

// Whether restoring must ask first: some attraction factor is not 0.
bool restoreAsks(const Attraction& a);
std::string restoreQuestion(int language);  // caption fmtio::attentionCaption()

// The first finished grid back: the saved counts, every element of the
// current arrays 0, then the saved nodes copied.
void putBackSavedGrid(GridData& g);

// The whole command after a Yes (or without the question): the saved grid
// back, the four coordinate files rewritten in `folder`, the attraction
// parameters at their defaults, attraction off and nothing remembered. A file
// that cannot be written is named in the result; the rest is done anyway.
std::optional<CoordinateWriteError> restoreGrid(GridData& g, Attraction& a, AttractionMemory& m,
                                                const std::string& folder, int language);

// ---- Refine ----------------------------------------------------------------

enum class RefineDirection { Eta, Qsi };

// A direction with n lines can be doubled to 2n - 1 lines within 500.
inline bool refinable(int lines) { return 2 * lines - 1 <= kMaxLines; }
// The Refine item stays enabled while either direction can be doubled.
inline bool refineItemEnabled(int nEta, int nQsi) { return refinable(nEta) || refinable(nQsi); }

// The scratch file of a refinement: one record per node of the refined grid,
// x and y in free format (double precision), line by line along the refined
// direction; within a line old node, midpoint, old node, ..., last old node.
std::string refineScratchText(const GridData& g, RefineDirection d);

// Reads the scratch file into the grid for the new count of the refined
// direction (nodes (i, j) of the 2n - 1 lines). False at the first record
// that does not hold two finite numbers; the grid is then partly written.
bool readRefineScratch(std::istream& in, GridData& g, RefineDirection d);

enum class RefineResult {
    Refined,          // the grid refined, the indices remapped: request a sweep block
    UndefinedValues,  // a coordinate could not be read back: the first finished
                      // grid is back, `refino` stays in the folder
    CannotWrite,      // the scratch file could not be written: nothing changed
};

struct RefineOutcome {
    RefineResult result = RefineResult::Refined;
    std::string path;    // CannotWrite: the file and the reason
    std::string reason;
};

// The refinement of the OK of the dialog, with its scratch file in `folder`;
// the direction must be refinable() (std::invalid_argument otherwise).
// Refined: nEta or nQsi becomes 2n - 1; the attraction indices of that
// direction k become 2k - 1; the memory is told to rewrite its index texts
// (state 10). The factors and the attraction switch are kept.
// UndefinedValues: the first finished grid is put back and the indices
// remapped by earlier refinements are brought back to its lines, so that
// grid, picture and indices agree; the caller redraws.
RefineOutcome refineGrid(GridData& g, Attraction& a, AttractionMemory& m, RefineDirection d,
                         const std::string& folder);

// The index of the first finished grid for an index k of a grid refined from
// it: the nearest of its lines (k - 1) / 2^r + 1, r = the number of doublings
// from `savedLines` to `lines`; k itself when the counts are not so related.
int unrefinedIndex(int k, int lines, int savedLines);

struct RefineDialogTexts {
    std::string group1033, text1035, text1034, radio1000, radio1001, cancel2;
};
RefineDialogTexts refineDialogTexts(int language);
std::string refineMessageChooseOption(int language);
std::string refineMessageUndefinedValues(int language);

// ---- Coordinate viewer -----------------------------------------------------

struct ViewerDialogTexts {
    std::string group1033, radio1000, radio1001, cancel2;
};
ViewerDialogTexts viewerDialogTexts(int language);

// The two files the viewer opens, in this order: the cell-centre files when
// `nodes`, else the node files.
struct ViewerFiles {
    const char* first;
    const char* second;
};
inline ViewerFiles viewerFiles(bool nodes) {
    return nodes ? ViewerFiles{kNodeFile, kNodeQsiEtaFile} : ViewerFiles{kGridFile, kGridQsiEtaFile};
}

}  // namespace tramora
