#include "grid/core/coordinate_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "common/atomic_write.h"
#include "common/e_field.h"
#include "grid/core/data_files.h"

namespace tramora {

float cellCentre(const GridArray& a, int i, int j) {
    const long double sum = (long double)a(i, j) + (long double)a(i, j + 1) + (long double)a(i + 1, j) +
                            (long double)a(i + 1, j + 1);
    return float(sum / 4);
}

namespace {

// Each file is built in one buffer of its final size, written through a
// cursor; every record has a fixed width.
class Cursor {
public:
    explicit Cursor(std::string& s, std::size_t from) : p_(s.data() + from) {}
    void put(const char* text, std::size_t n) {
        std::memcpy(p_, text, n);
        p_ += n;
    }
    void put(char c) { *p_++ = c; }
    // Iw with w = 3; a number that does not fit is three asterisks.
    void i3(int v) {
        if (v > 999 || v < -99) {
            put("***", 3);
            return;
        }
        char buf[8];
        if (v < 0) {
            std::snprintf(buf, sizeof buf, "%3d", v);
        } else {
            buf[0] = v >= 100 ? char('0' + v / 100) : ' ';
            buf[1] = v >= 10 ? char('0' + v / 10 % 10) : ' ';
            buf[2] = char('0' + v % 10);
        }
        put(buf, 3);
    }

private:
    char* p_;
};

constexpr std::size_t kPair = 2 * fmtio::kE12Width + 1;  // x, a tab, y

// "x<tab>y" in E12.6; a value that is not finite does not fit its field.
void putPair(double x, double y, char* out) {
    auto field = [](double v, char* at) {
        if (std::isfinite(v))
            fmtio::putE12_6(v, at);
        else
            std::memset(at, '*', fmtio::kE12Width);
    };
    field(x, out);
    out[fmtio::kE12Width] = '\t';
    field(y, out + fmtio::kE12Width + 1);
}

}  // namespace

std::optional<CoordinateFiles> coordinateFiles(const GridData& g, int language) {
    const bool pt = language == 1;
    const char* nodeText = pt ? "<- x e y para:   qsi = " : "<- x and y for:   qsi = ";
    const char* cellText = pt ? "<- x e y para o nó (" : "<- x and y for the node (";
    const std::size_t nodeTextSize = std::strlen(nodeText), cellTextSize = std::strlen(cellText);
    static constexpr char kEta[] = "   eta = ";
    static constexpr char kComma[] = " , ";

    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi; ++j)
            if (!std::isfinite(g.x(i, j)) || !std::isfinite(g.y(i, j))) return std::nullopt;

    const std::size_t nodes = std::size_t(std::max(g.nEta, 0)) * std::size_t(std::max(g.nQsi, 0));
    const std::size_t cells =
        g.nEta > 1 && g.nQsi > 1 ? std::size_t(g.nEta - 1) * std::size_t(g.nQsi - 1) : std::size_t(0);
    const std::string header = dataFileHeader(g.nEta, g.nQsi, language) + "\n";
    const std::size_t gridRecord = kPair + 1;
    const std::size_t gridQsiEtaRecord = kPair + 1 + nodeTextSize + 3 + (sizeof kEta - 1) + 3 + 1;
    const std::size_t nodeQsiEtaRecord = kPair + 1 + cellTextSize + 3 + (sizeof kComma - 1) + 3 + 2;

    CoordinateFiles f;
    f.grid.resize(header.size() + nodes * gridRecord);
    f.gridQsiEta.resize(nodes * gridQsiEtaRecord);
    f.node.resize(cells * gridRecord);
    f.nodeQsiEta.resize(cells * nodeQsiEtaRecord);
    std::memcpy(f.grid.data(), header.data(), header.size());
    Cursor grid(f.grid, header.size()), gridQsiEta(f.gridQsiEta, 0), node(f.node, 0), nodeQsiEta(f.nodeQsiEta, 0);

    char xy[kPair];
    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi; ++j) {
            putPair(g.x(i, j), g.y(i, j), xy);
            gridQsiEta.put(xy, kPair);
            gridQsiEta.put('\t');
            gridQsiEta.put(nodeText, nodeTextSize);
            gridQsiEta.i3(j);
            gridQsiEta.put(kEta, sizeof kEta - 1);
            gridQsiEta.i3(i);
            gridQsiEta.put('\n');
            grid.put(xy, kPair);
            grid.put('\n');
            if (i < g.nEta && j < g.nQsi) {
                // A centre beyond single precision becomes an infinity here.
                putPair(cellCentre(g.x, i, j), cellCentre(g.y, i, j), xy);
                nodeQsiEta.put(xy, kPair);
                nodeQsiEta.put('\t');
                nodeQsiEta.put(cellText, cellTextSize);
                nodeQsiEta.i3(j);
                nodeQsiEta.put(kComma, sizeof kComma - 1);
                nodeQsiEta.i3(i);
                nodeQsiEta.put(")\n", 2);
                node.put(xy, kPair);
                node.put('\n');
            }
        }
    return f;
}

namespace {

std::string inFolder(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

}  // namespace

std::optional<CoordinateWriteError> writeCoordinateFiles(const std::string& folder, const GridData& g,
                                                         int language) {
    const std::optional<CoordinateFiles> f = coordinateFiles(g, language);
    if (!f)
        return CoordinateWriteError{inFolder(folder, kGridFile),
                                    language == 1 ? "a malha tem coordenadas que não são números finitos"
                                                  : "the grid has coordinates that are not finite numbers"};
    const std::vector<fmtio::FileToWrite> files = {{inFolder(folder, kNodeFile), f->node},
                                                   {inFolder(folder, kNodeQsiEtaFile), f->nodeQsiEta},
                                                   {inFolder(folder, kGridFile), f->grid},
                                                   {inFolder(folder, kGridQsiEtaFile), f->gridQsiEta}};
    if (std::optional<fmtio::FileSetError> error = fmtio::writeFileSet(files, inFolder(folder, kCoordinateJournal)))
        return CoordinateWriteError{error->path, error->reason};
    return std::nullopt;
}

void recoverCoordinateFiles(const std::string& folder) {
    fmtio::recoverFileSet(inFolder(folder, kCoordinateJournal));
    for (const char* name : {kNodeFile, kNodeQsiEtaFile, kGridFile, kGridQsiEtaFile})
        ::unlink((inFolder(folder, name) + ".tmp").c_str());
}

}  // namespace tramora
