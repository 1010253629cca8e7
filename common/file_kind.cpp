/*
 * Classifies a path with stat, which follows links; an empty path or a failing stat counts as
 * Missing.
 */
#include "common/file_kind.h"

#include <sys/stat.h>

namespace fmtio {

FileKind fileKind(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return FileKind::Missing;
    return S_ISREG(st.st_mode) ? FileKind::Plain : FileKind::NotPlain;
}

}  // namespace fmtio
