/*
 * Turns the two grid data files into node coordinates of a GridData, and builds their header and
 * error texts. Each reader works through one FreePairReader. readHeader checks the two counts,
 * then readPoint takes each x, y record into local vectors. Only after every record has been read
 * are the nodes, the counts and the saved counts written into the grid, so a failed read leaves
 * the grid untouched. The path overloads refuse a name that is no plain file before opening it,
 * then hand the stream to the stream overloads.
 */
#include "grid/core/data_files.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "common/file_kind.h"
#include "common/free_pairs.h"
#include "common/numfmt.h"
#include "grid/core/texts.h"

namespace tramora {

std::string dataFileMessage(DataFileError error, int language) {
    switch (error) {
    case DataFileError::None:
        return "";
    case DataFileError::EtaCount:
        return text(Msg::EtaLinesRange500, language);
    case DataFileError::QsiCount:
        return text(Msg::QsiLinesRange500, language);
    case DataFileError::Incompatible:
        return text(Msg::IncompatibleDataset, language);
    case DataFileError::CannotOpen:
        return text(Msg::FileDoesNotExist, language);
    case DataFileError::NotPlainFile:
        return text(Msg::NotPlainFile, language);
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "";
}

std::string dataFileHeader(int nEta, int nQsi, int language) {
    fmtio::FreeWriter w;
    // The counts go out eta first, the same order in which readHeader takes them back.
    w.integer(nEta).integer(nQsi);
    w.text(text(Msg::HeaderComment, language));
    return w.str();
}

namespace {

// The header and the count checks, eta first.
DataFileError readHeader(fmtio::FreePairReader& reader, int& nEta, int& nQsi) {
    // Zeroed first so that a failed read leaves defined values; a record in which fewer than two
    // values were assigned counts as unreadable.
    nEta = nQsi = 0;
    if (reader.read(nEta, nQsi) != fmtio::ReadStatus::Ok || reader.assigned() != 2)
        return DataFileError::Incompatible;
    // Eta is checked before qsi, so a header with both counts outside 3..500 reports EtaCount.
    if (nEta < kMinLines || nEta > kMaxLines) return DataFileError::EtaCount;
    if (nQsi < kMinLines || nQsi > kMaxLines) return DataFileError::QsiCount;
    return DataFileError::None;
}

}  // namespace

bool readPoint(fmtio::FreePairReader& reader, double& x, double& y) {
    // Zeroed so that a rejected record leaves no stale values behind.
    x = y = 0.0;
    return reader.readPair(x, y) == fmtio::ReadStatus::Ok && reader.assigned() == 2 && std::isfinite(x) &&
           std::isfinite(y);
}

DataFileError readContourFile(std::istream& in, GridData& g) {
    fmtio::FreePairReader reader(in);
    int nEta, nQsi;
    if (DataFileError e = readHeader(reader, nEta, nQsi); e != DataFileError::None) return e;

    // For nEta = 4 and nQsi = 5 this is 8 + 10 - 4 = 14 records, with each of the four corners
    // counted once.
    const int count = contourPointCount(nEta, nQsi);
    std::vector<double> xs(static_cast<std::size_t>(count)), ys(static_cast<std::size_t>(count));
    // Every record is read before any node is touched, so an Incompatible return leaves g as it
    // was.
    for (int k = 0; k < count; ++k)
        if (!readPoint(reader, xs[std::size_t(k)], ys[std::size_t(k)])) return DataFileError::Incompatible;

    // The boundary sums are single precision. A point of the first or the
    // last eta line is added alone; the two points of a middle eta line are
    // added together, the three terms in extended precision.
    float sumX = 0.0f, sumY = 0.0f;
    std::size_t k = 0;
    // Stores the next record at (i, j) and adds each coordinate to its sum on its own, widening
    // the single-precision sum to extended precision for the add and rounding it back afterwards.
    auto single = [&](int i, int j) {
        g.x(i, j) = xs[k];
        g.y(i, j) = ys[k];
        sumX = float((long double)sumX + (long double)xs[k]);
        sumY = float((long double)sumY + (long double)ys[k]);
        ++k;
    };
    for (int j = 1; j <= nQsi; ++j) single(1, j);
    // For nEta = 3 this runs once (i = 2). k advances by 2 per pass, so the last eta line starts
    // at record nQsi + 2(nEta - 2).
    for (int i = 2; i <= nEta - 1; ++i) {
        g.x(i, 1) = xs[k];
        g.y(i, 1) = ys[k];
        g.x(i, nQsi) = xs[k + 1];
        g.y(i, nQsi) = ys[k + 1];
        // Both points join a single extended-precision sum before one rounding, which can differ
        // from two separate single-precision additions.
        sumX = float((long double)sumX + (long double)xs[k] + (long double)xs[k + 1]);
        sumY = float((long double)sumY + (long double)ys[k] + (long double)ys[k + 1]);
        k += 2;
    }
    for (int j = 1; j <= nQsi; ++j) single(nEta, j);

    g.nEta = g.nEtaSaved = nEta;
    g.nQsi = g.nQsiSaved = nQsi;
    g.boundarySumX = sumX;
    g.boundarySumY = sumY;
    return DataFileError::None;
}

DataFileError readAllPointsFile(std::istream& in, GridData& g) {
    fmtio::FreePairReader reader(in);
    int nEta, nQsi;
    if (DataFileError e = readHeader(reader, nEta, nQsi); e != DataFileError::None) return e;

    const std::size_t count = std::size_t(nEta) * std::size_t(nQsi);
    std::vector<double> xs(count), ys(count);
    for (std::size_t k = 0; k < count; ++k)
        if (!readPoint(reader, xs[k], ys[k])) return DataFileError::Incompatible;

    std::size_t k = 0;
    // Record k goes to node (i, j) with k = (i - 1) nQsi + (j - 1); for nQsi = 5, record 7 goes to
    // (2, 3).
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j, ++k) {
            g.x(i, j) = xs[k];
            g.y(i, j) = ys[k];
        }
    // Unlike the contour reader, this reader leaves the boundary sums as they were.
    g.nEta = g.nEtaSaved = nEta;
    g.nQsi = g.nQsiSaved = nQsi;
    return DataFileError::None;
}

DataFileError readContourFile(const std::string& path, GridData& g) {
    if (fmtio::fileKind(path) == fmtio::FileKind::NotPlain) return DataFileError::NotPlainFile;
    // Binary mode passes line ends to the reader unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) return DataFileError::CannotOpen;
    return readContourFile(in, g);
}

DataFileError readAllPointsFile(const std::string& path, GridData& g) {
    if (fmtio::fileKind(path) == fmtio::FileKind::NotPlain) return DataFileError::NotPlainFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return DataFileError::CannotOpen;
    return readAllPointsFile(in, g);
}

}  // namespace tramora
