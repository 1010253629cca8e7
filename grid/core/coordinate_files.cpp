#include "grid/core/coordinate_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <unistd.h>

#include "common/atomic_write.h"
#include "common/numfmt.h"
#include "grid/core/data_files.h"
#include "grid/core/texts.h"

namespace tramora {

float cellCentre(const GridArray& a, int i, int j) {
    const long double sum = (long double)a(i, j) + (long double)a(i, j + 1) + (long double)a(i + 1, j) +
                            (long double)a(i + 1, j + 1);
    return float(sum / 4);
}

namespace {

constexpr int kW = fmtio::kE12Width;
constexpr std::size_t kPair = 2 * kW + 1;  // x, a tab, y

// "x<tab>y" in E12.6 at `out`; a value that is not finite does not fit its
// field.
void putPair(double x, double y, char* out) {
    auto field = [](double v, char* at) {
        if (std::isfinite(v))
            fmtio::putE12_6(v, at);
        else
            std::memset(at, '*', kW);
    };
    field(x, out);
    out[kW] = '\t';
    field(y, out + kW + 1);
}

// Iw with w = 3 at `out`; a number that does not fit is three asterisks.
void putI3(int v, char* out) {
    if (v > 999 || v < -99) {
        std::memcpy(out, "***", 3);
    } else if (v < 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%3d", v);
        std::memcpy(out, buf, 3);
    } else {
        out[0] = v >= 100 ? char('0' + v / 100) : ' ';
        out[1] = v >= 10 ? char('0' + v / 10 % 10) : ' ';
        out[2] = char('0' + v % 10);
    }
}

// One record of a file with a fixed layout: the texts are set once, and
// each record only puts its numbers in their places.
class Record {
public:
    // `layout` holds the record with '#' where the pair goes and '@' where
    // each three-column index goes, in order.
    explicit Record(const std::string& layout) : text_(layout) {
        for (std::size_t k = 0; k < text_.size(); ++k)
            if (text_[k] == '@' && indices_ < 2) {
                index_[indices_++] = k;
                k += 2;
            }
    }
    char* pair() { return text_.data(); }
    void index(int n, int v) { putI3(v, text_.data() + index_[n]); }
    void appendTo(std::string& file) const { file.append(text_); }
    std::size_t size() const { return text_.size(); }

private:
    std::string text_;
    std::size_t index_[2] = {0, 0};
    int indices_ = 0;
};

}  // namespace

bool coordinateFiles(const GridData& g, int language, CoordinateFiles& f) {
    f.grid.clear();
    f.gridQsiEta.clear();
    f.node.clear();
    f.nodeQsiEta.clear();
    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi; ++j)
            if (!std::isfinite(g.x(i, j)) || !std::isfinite(g.y(i, j))) return false;

    const std::string pairPlace(kPair, '#');
    Record grid(pairPlace + "\n");
    Record gridQsiEta(pairPlace + "\t" + text(Msg::GridRecordComment, language) +
                      "@@@   eta = @@@\n");
    Record node(pairPlace + "\n");
    Record nodeQsiEta(pairPlace + "\t" + text(Msg::NodeRecordComment, language) +
                      "@@@ , @@@)\n");

    const std::size_t nodes = std::size_t(std::max(g.nEta, 0)) * std::size_t(std::max(g.nQsi, 0));
    const std::size_t cells =
        g.nEta > 1 && g.nQsi > 1 ? std::size_t(g.nEta - 1) * std::size_t(g.nQsi - 1) : std::size_t(0);
    const std::string header = dataFileHeader(g.nEta, g.nQsi, language) + "\n";
    f.grid.reserve(header.size() + nodes * grid.size());
    f.grid = header;
    f.gridQsiEta.reserve(nodes * gridQsiEta.size());
    f.node.reserve(cells * node.size());
    f.nodeQsiEta.reserve(cells * nodeQsiEta.size());

    for (int i = 1; i <= g.nEta; ++i)
        for (int j = 1; j <= g.nQsi; ++j) {
            putPair(g.x(i, j), g.y(i, j), grid.pair());
            std::memcpy(gridQsiEta.pair(), grid.pair(), kPair);
            gridQsiEta.index(0, j);
            gridQsiEta.index(1, i);
            gridQsiEta.appendTo(f.gridQsiEta);
            grid.appendTo(f.grid);
            if (i < g.nEta && j < g.nQsi) {
                // A centre beyond single precision becomes an infinity here.
                putPair(cellCentre(g.x, i, j), cellCentre(g.y, i, j), node.pair());
                std::memcpy(nodeQsiEta.pair(), node.pair(), kPair);
                nodeQsiEta.index(0, j);
                nodeQsiEta.index(1, i);
                nodeQsiEta.appendTo(f.nodeQsiEta);
                node.appendTo(f.node);
            }
        }
    return true;
}

std::optional<CoordinateFiles> coordinateFiles(const GridData& g, int language) {
    CoordinateFiles f;
    if (!coordinateFiles(g, language, f)) return std::nullopt;
    return f;
}

namespace {

std::string inFolder(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

// The four files in the order they are written, and the only files the
// journal in `folder` may name.
std::vector<std::string> fourFiles(const std::string& folder) {
    return {inFolder(folder, kNodeFile), inFolder(folder, kNodeQsiEtaFile), inFolder(folder, kGridFile),
            inFolder(folder, kGridQsiEtaFile)};
}

}  // namespace

std::optional<CoordinateWriteError> writeCoordinateFiles(const std::string& folder, const GridData& g,
                                                         int language) {
    // The buffers stay between saves: a grid of the same size is written
    // again without new memory. Saves come from one thread at a time (the
    // menus are greyed while one runs); the lock only makes that sure.
    static std::mutex buffersInUse;
    static CoordinateFiles buffers;
    const std::lock_guard lock(buffersInUse);
    const CoordinateFiles* f = &buffers;
    if (!coordinateFiles(g, language, buffers))
        return CoordinateWriteError{inFolder(folder, kGridFile),
                                    text(Msg::NotFiniteCoordinates, language)};
    const std::vector<std::string> names = fourFiles(folder);
    const std::vector<fmtio::FileToWrite> files = {
        {names[0], f->node}, {names[1], f->nodeQsiEta}, {names[2], f->grid}, {names[3], f->gridQsiEta}};
    if (std::optional<fmtio::FileSetError> error =
            fmtio::writeFileSet(files, inFolder(folder, kCoordinateJournal), fmtio::onlyTheseFiles(names)))
        return CoordinateWriteError{error->path, error->reason};
    return std::nullopt;
}

fmtio::Recovery recoverCoordinateFiles(const std::string& folder) {
    const std::vector<std::string> names = fourFiles(folder);
    const fmtio::Recovery recovery =
        fmtio::recoverFileSet(inFolder(folder, kCoordinateJournal), fmtio::onlyTheseFiles(names));
    // Files still aside after a save that must go ahead are the new set:
    // the journal kept tries them again at the next start.
    if (recovery != fmtio::Recovery::Kept)
        for (const std::string& name : names) ::unlink((name + ".tmp").c_str());
    return recovery;
}

}  // namespace tramora
