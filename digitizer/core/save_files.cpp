#include "digitizer/core/save_files.h"

#include <cctype>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// The write-aside-and-rename helper is shared with the grid generator.
#include "common/atomic_write.h"
#include "common/file_errors.h"
#include "digitizer/core/project_file.h"

namespace quelvo {

NameProbe probeNewFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            return {NameProbe::Exists, {}};
        return {NameProbe::Failed, fmtio::systemErrorText(error)};
    }
    ::close(fd);
    ::unlink(path.c_str());
    return {};
}

std::string writeWholeFile(const std::string& path, std::string_view content) {
    return fmtio::writeFileAtomically(path, content);
}

bool isProjectPair(const std::vector<std::string>& paths) {
    if (paths.size() != 2 || !fmtio::isPlainAbsolutePath(paths[0])) return false;
    const std::string& image = paths[0];
    const std::size_t name = image.rfind('/') + 1;
    if (image.size() - name <= 4) return false;  // no name before ".bmp"
    std::string extension = image.substr(image.size() - 4);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".bmp" && paths[1] == projectDataName(image);
}

std::optional<fmtio::FileSetError> writeProjectPair(const std::string& imageName, std::string_view image,
                                                    std::string_view data, const std::string& journal) {
    return fmtio::writeFileSet({{imageName, image}, {projectDataName(imageName), data}}, journal, isProjectPair);
}

fmtio::Recovery recoverProjectSave(const std::string& journal) { return fmtio::recoverFileSet(journal, isProjectPair); }

void settleInterruptedSaves() {
    recoverProjectSave(kProjectJournal);
    ::unlink("dt_temp.tmp");  // the hand-off file's aside
}

std::string saveFailureText(const std::string& path, const std::string& reason, int language) {
    if (language == 1)
        return "Não foi possível salvar o arquivo \"" + path + "\": " + fmtio::reasonText(reason, 1) +
               ".\nNada foi perdido: as marcas continuam como estavam.";
    return "The file \"" + path + "\" could not be saved: " + reason +
           ".\nNothing was lost: the marks stay as they were.";
}

}  // namespace quelvo
