// The coordinate files' writer as the program had it before it wrote the
// records straight into buffers, kept for the benchmarks: a string per value
// through numfmt's Ew.d, each file then replaced whole.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "common/atomic_write.h"
#include "common/numfmt.h"
#include "grid/core/coordinate_files.h"
#include "grid/core/data_files.h"

namespace reference {

inline std::optional<tramora::CoordinateFiles> coordinateFiles(const tramora::GridData& g, int language) {
    const bool pt = language == 1;
    const char* nodeText = pt ? "<- x e y para:   qsi = " : "<- x and y for:   qsi = ";
    const char* cellText = pt ? "<- x e y para o nó (" : "<- x and y for the node (";
    auto e12 = [](double v) { return fmtio::formatE(v, 12, 6); };
    auto i3 = [](int v) { return fmtio::formatI(v, 3); };

    tramora::CoordinateFiles f;
    f.grid = tramora::dataFileHeader(g.nEta, g.nQsi, language) + "\n";
    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi; ++j) {
            const double x = g.x(i, j), y = g.y(i, j);
            if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
            const std::string xy = e12(x) + "\t" + e12(y);
            f.gridQsiEta += xy + "\t" + nodeText + i3(j) + "   eta = " + i3(i) + "\n";
            f.grid += xy + "\n";
            if (i < g.nEta && j < g.nQsi) {
                const float xc = tramora::cellCentre(g.x, i, j), yc = tramora::cellCentre(g.y, i, j);
                if (!std::isfinite(xc) || !std::isfinite(yc)) return std::nullopt;
                const std::string c = e12(xc) + "\t" + e12(yc);
                f.nodeQsiEta += c + "\t" + cellText + i3(j) + " , " + i3(i) + ")\n";
                f.node += c + "\n";
            }
        }
    return f;
}

// The four files into `folder`, each written aside and renamed; false at
// the first failure.
inline bool writeCoordinateFiles(const std::string& folder, const tramora::GridData& g, int language) {
    const std::optional<tramora::CoordinateFiles> f = reference::coordinateFiles(g, language);
    if (!f) return false;
    const std::pair<const char*, const std::string*> files[] = {{tramora::kNodeFile, &f->node},
                                                                {tramora::kNodeQsiEtaFile, &f->nodeQsiEta},
                                                                {tramora::kGridFile, &f->grid},
                                                                {tramora::kGridQsiEtaFile, &f->gridQsiEta}};
    for (const auto& [name, content] : files)
        if (!fmtio::writeFileAtomically(folder + "/" + name, *content).empty()) return false;
    return true;
}

}  // namespace reference
