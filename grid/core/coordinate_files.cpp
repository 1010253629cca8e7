#include "grid/core/coordinate_files.h"

#include <cmath>

#include "common/numfmt.h"
#include "common/atomic_write.h"
#include "grid/core/data_files.h"

namespace tramora {

float cellCentre(const GridArray& a, int i, int j) {
    const long double sum = (long double)a(i, j) + (long double)a(i, j + 1) + (long double)a(i + 1, j) +
                            (long double)a(i + 1, j + 1);
    return float(sum / 4);
}

std::optional<CoordinateFiles> coordinateFiles(const GridData& g, int language) {
    const bool pt = language == 1;
    const char* nodeText = pt ? "<- x e y para:   qsi = " : "<- x and y for:   qsi = ";
    const char* cellText = pt ? "<- x e y para o nó (" : "<- x and y for the node (";
    auto e12 = [](double v) { return fmtio::formatE(v, 12, 6); };
    auto i3 = [](int v) { return fmtio::formatI(v, 3); };

    CoordinateFiles f;
    f.grid = dataFileHeader(g.nEta, g.nQsi, language) + "\n";
    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi; ++j) {
            const double x = g.x(i, j), y = g.y(i, j);
            if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
            const std::string xy = e12(x) + "\t" + e12(y);
            f.gridQsiEta += xy + "\t" + nodeText + i3(j) + "   eta = " + i3(i) + "\n";
            f.grid += xy + "\n";
            if (i < g.nEta && j < g.nQsi) {
                const float xc = cellCentre(g.x, i, j), yc = cellCentre(g.y, i, j);
                // Coordinates near the double range overflow single precision.
                if (!std::isfinite(xc) || !std::isfinite(yc)) return std::nullopt;
                const std::string c = e12(xc) + "\t" + e12(yc);
                f.nodeQsiEta += c + "\t" + cellText + i3(j) + " , " + i3(i) + ")\n";
                f.node += c + "\n";
            }
        }
    return f;
}

std::optional<CoordinateWriteError> writeCoordinateFiles(const std::string& folder, const GridData& g,
                                                         int language) {
    auto path = [&](const char* name) { return folder.empty() ? std::string(name) : folder + "/" + name; };
    const std::optional<CoordinateFiles> f = coordinateFiles(g, language);
    if (!f)
        return CoordinateWriteError{path(kGridFile), language == 1
                                                         ? "a malha tem coordenadas que não são números finitos"
                                                         : "the grid has coordinates that are not finite numbers"};
    const std::pair<const char*, const std::string*> files[] = {
        {kNodeFile, &f->node}, {kNodeQsiEtaFile, &f->nodeQsiEta}, {kGridFile, &f->grid}, {kGridQsiEtaFile, &f->gridQsiEta}};
    for (const auto& [name, content] : files) {
        const std::string error = fmtio::writeFileAtomically(path(name), *content);
        if (!error.empty()) return CoordinateWriteError{path(name), error};
    }
    return std::nullopt;
}

}  // namespace tramora
