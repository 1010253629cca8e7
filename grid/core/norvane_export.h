// The grid export of the simulation program's variant: the export file the
// user chooses (the all-points form, its comment always Portuguese), its copy
// Malha.txt and the path file info, both in the current folder.
#pragma once

#include <optional>
#include <string>

#include "grid/core/grid.h"

namespace tramora {

inline constexpr const char* kExportCopyFile = "Malha.txt";
inline constexpr const char* kExportPathFile = "info";
inline constexpr const char* kExportFolder = "Grid";  // proposed under the current folder

// The save dialog's title.
std::string exportSaveTitle(int language);

// The export file's content: the header record with the Portuguese comment,
// then x and y of every node (i outer, j inner) as E12.6, a tab, E12.6.
// Nothing when a coordinate is not a finite number.
std::optional<std::string> exportFileText(const GridData& g);

// The path file's content: the chosen name without trailing blanks, one record.
std::string exportPathText(const std::string& chosenName);

struct ExportWriteError {
    std::string path;  // the file that could not be written
    std::string reason;
};

// Writes the export file under `chosenName` (trailing blanks dropped), then
// Malha.txt and info in `folder`, each whole, in this order; stops at the
// first failure and names it. The program may end only after success.
// The reason of a grid that cannot be written is in the language's words.
std::optional<ExportWriteError> writeExportFiles(const std::string& chosenName, const std::string& folder,
                                                 const GridData& g, int language);

}  // namespace tramora
