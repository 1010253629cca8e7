#include "digitizer/core/save_files.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// The write-aside-and-rename helper is shared with the grid generator.
#include "common/atomic_write.h"

namespace quelvo {

NameProbe probeNewFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            return {NameProbe::Exists, {}};
        return {NameProbe::Failed, std::strerror(error)};
    }
    ::close(fd);
    ::unlink(path.c_str());
    return {};
}

std::string writeWholeFile(const std::string& path, std::string_view content) {
    return fmtio::writeFileAtomically(path, content);
}

void settleInterruptedSaves() {
    fmtio::recoverFileSet(kProjectJournal);
    ::unlink("dt_temp.tmp");  // the hand-off file's aside
}

std::string saveFailureText(const std::string& path, const std::string& reason, int language) {
    if (language == 1)
        return "Não foi possível salvar o arquivo \"" + path + "\": " + reason +
               ".\nNada foi perdido: as marcas continuam como estavam.";
    return "The file \"" + path + "\" could not be saved: " + reason +
           ".\nNothing was lost: the marks stay as they were.";
}

}  // namespace quelvo
