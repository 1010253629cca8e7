/*
 * Builds and writes the grid export: the header with the Portuguese comment and every node's x and
 * y, written to the chosen path, to Malha.txt and to info. The content is built once and shared by
 * the first two files. Each file goes through writeFileAtomically, and writing stops at the first
 * failure.
 */
#include "grid/core/norvane_export.h"

#include <cmath>

#include "common/numfmt.h"
#include "common/atomic_write.h"
#include "grid/core/data_files.h"
#include "grid/core/texts.h"

namespace tramora {

namespace {

std::string withoutTrailingBlanks(const std::string& s) {
    // Only spaces are dropped; a name made only of spaces gives an empty string.
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

}  // namespace

std::string exportSaveTitle(int language) {
    return text(Msg::ExportSaveTitle, language);
}

std::optional<std::string> exportFileText(const GridData& g) {
    // Language 1 fixes the Portuguese comment whatever language the user has chosen.
    std::string text = dataFileHeader(g.nEta, g.nQsi, 1) + "\n";
    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi; ++j) {
            const double x = g.x(i, j), y = g.y(i, j);
            // A single non-finite value discards all the text built so far.
            if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
            text += fmtio::formatE(x, 12, 6);
            text += '\t';
            text += fmtio::formatE(y, 12, 6);
            text += '\n';
        }
    return text;
}

std::string exportPathText(const std::string& chosenName) { return withoutTrailingBlanks(chosenName) + "\n"; }

std::optional<ExportWriteError> writeExportFiles(const std::string& chosenName, const std::string& folder,
                                                 const GridData& g, int language) {
    const std::string exportPath = withoutTrailingBlanks(chosenName);
    // An empty folder gives the bare name, relative to the current folder.
    auto inFolder = [&](const char* name) { return folder.empty() ? std::string(name) : folder + "/" + name; };
    const std::optional<std::string> text = exportFileText(g);
    // Nothing is written for a grid with a non-finite coordinate; the error names the export path.
    if (!text) return ExportWriteError{exportPath, tramora::text(Msg::NotFiniteCoordinates, language)};

    const std::pair<std::string, std::string> files[] = {
        {exportPath, *text},
        {inFolder(kExportCopyFile), *text},
        {inFolder(kExportPathFile), exportPathText(chosenName)},
    };
    for (const auto& [path, content] : files)
        if (std::string reason = fmtio::writeFileAtomically(path, content); !reason.empty())
            return ExportWriteError{path, reason};
    return std::nullopt;
}

}  // namespace tramora
