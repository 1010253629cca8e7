// The all-points reader the product used before its pair reader: every
// record read through the general free-format reader (a line copied into a
// string, each value cut into a string of its own and rewritten before it
// is converted), from a file stream. Kept to measure the product's reader
// against.
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "common/numfmt.h"
#include "grid/core/data_files.h"

namespace reference {

inline tramora::DataFileError readAllPointsFile(const std::string& path, tramora::GridData& g) {
    using tramora::DataFileError;
    std::ifstream in(path, std::ios::binary);
    if (!in) return DataFileError::CannotOpen;
    fmtio::FreeReader reader(in);
    int nEta = 0, nQsi = 0;
    if (reader.read(nEta, nQsi) != fmtio::ReadStatus::Ok || reader.assigned() != 2)
        return DataFileError::Incompatible;
    if (nEta < tramora::kMinLines || nEta > tramora::kMaxLines) return DataFileError::EtaCount;
    if (nQsi < tramora::kMinLines || nQsi > tramora::kMaxLines) return DataFileError::QsiCount;
    const std::size_t count = std::size_t(nEta) * std::size_t(nQsi);
    std::vector<double> xs(count), ys(count);
    for (std::size_t k = 0; k < count; ++k) {
        double x = 0, y = 0;
        if (reader.read(x, y) != fmtio::ReadStatus::Ok || reader.assigned() != 2 || !std::isfinite(x) ||
            !std::isfinite(y))
            return DataFileError::Incompatible;
        xs[k] = x;
        ys[k] = y;
    }
    std::size_t k = 0;
    for (int i = 1; i <= nEta; ++i)
        for (int j = 1; j <= nQsi; ++j, ++k) {
            g.x(i, j) = xs[k];
            g.y(i, j) = ys[k];
        }
    g.nEta = g.nEtaSaved = nEta;
    g.nQsi = g.nQsiSaved = nQsi;
    return DataFileError::None;
}

}  // namespace reference
