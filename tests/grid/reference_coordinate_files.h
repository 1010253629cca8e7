// The coordinate files as the first writer built them: a string per value
// through numfmt's Ew.d and Iw, concatenated record by record. The tests
// compare the product's writer with it byte for byte, and the benchmark
// measures the product's writer against it. A centre that is not finite
// (beyond single precision) fills its field with asterisks.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "common/numfmt.h"
#include "grid/core/coordinate_files.h"
#include "grid/core/data_files.h"

namespace reference {

inline std::optional<tramora::CoordinateFiles> coordinateFiles(const tramora::GridData& g, int language) {
    const bool pt = language == 1;
    const char* nodeText = pt ? "<- x e y para:   qsi = " : "<- x and y for:   qsi = ";
    const char* cellText = pt ? "<- x e y para o nó (" : "<- x and y for the node (";
    auto e12 = [](double v) { return std::isfinite(v) ? fmtio::formatE(v, 12, 6) : std::string(12, '*'); };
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
                const std::string c =
                    e12(tramora::cellCentre(g.x, i, j)) + "\t" + e12(tramora::cellCentre(g.y, i, j));
                f.nodeQsiEta += c + "\t" + cellText + i3(j) + " , " + i3(i) + ")\n";
                f.node += c + "\n";
            }
        }
    return f;
}

}  // namespace reference
