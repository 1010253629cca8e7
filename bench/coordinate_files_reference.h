// The coordinate files written as the program wrote them before it built
// the records straight into buffers and replaced the four as one set: the
// contents a string per value (tests/grid/reference_coordinate_files.h),
// each file then replaced whole by itself.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "common/atomic_write.h"
#include "grid/core/coordinate_files.h"
#include "tests/grid/reference_coordinate_files.h"

namespace reference {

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
