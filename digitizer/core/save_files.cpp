#include "digitizer/core/save_files.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The write-aside-and-rename helper is shared with the grid generator.
#include "common/atomic_write.h"
#include "common/file_errors.h"
#include "common/program_folder.h"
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
    return fmtio::writeFileSet({{imageName, image}, {projectDataName(imageName), data}}, journal, isProjectPair,
                               fmtio::AsideNames::Tokened);
}

fmtio::Recovery recoverProjectSave(const std::string& journal) {
    return fmtio::recoverFileSet(journal, isProjectPair, fmtio::AsideNames::Tokened);
}
namespace {

constexpr const char* kExportFolderPrefix = "quelvo-";

std::string systemTempFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    return error ? std::string() : base.string();
}

// The pid in an export folder's name: "quelvo-<pid>-" and the six characters
// mkdtemp put in; nothing for any other name.
std::optional<pid_t> exportFolderOwner(const std::string& name) {
    const std::string prefix = kExportFolderPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::size_t i = prefix.size();
    const std::size_t digits = i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
        ++i;
    if (i == digits || i - digits > 9 || i >= name.size() || name[i] != '-' || name.size() - i - 1 != 6)
        return std::nullopt;
    for (std::size_t k = i + 1; k < name.size(); ++k)
        if (!std::isalnum(static_cast<unsigned char>(name[k])))
            return std::nullopt;
    return pid_t(std::atol(name.substr(digits, i - digits).c_str()));
}

// Whether some process holds the lock of the export folder `folder`. A
// lock file that is there but cannot be opened counts as held.
bool exportLockHeld(const std::string& folder) {
    const std::string lock = folder + "/" + kExportFolderLock;
    const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    ::close(fd);  // a lock taken here goes with the descriptor
    return rc != 0;
}

bool processRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH); }

// An export folder is in use while its lock is held or the process its name
// carries runs: the lock covers a copy whose pid this system does not see,
// the pid the moment between making the folder and locking it.
bool exportFolderInUse(const std::string& folder, pid_t owner) {
    return exportLockHeld(folder) || processRuns(owner);
}

}  // namespace

ExportFolder::ExportFolder() : ExportFolder(systemTempFolder()) {}

ExportFolder::ExportFolder(const std::string& tempFolder) {
    if (tempFolder.empty())
        return;
    std::string pattern = tempFolder + "/" + kExportFolderPrefix + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return;
    const std::string lock = pattern + "/" + kExportFolderLock;
    lock_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = -1;
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        return;
    }
    path_ = pattern;
}

ExportFolder::~ExportFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // The lock goes last, once the folder is gone.
    if (lock_ >= 0)
        ::close(lock_);
}

void removeAbandonedExportFolders(const std::string& tempFolder) {
    DIR* listing = tempFolder.empty() ? nullptr : ::opendir(tempFolder.c_str());
    if (!listing)
        return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<pid_t> owner = exportFolderOwner(entry->d_name);
        if (!owner)
            continue;
        const std::string folder = tempFolder + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (!exportFolderInUse(folder, *owner))
            abandoned.push_back(folder);
    }
    ::closedir(listing);
    for (const std::string& folder : abandoned) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

void settleInterruptedSaves(const std::string& programDir) {
    recoverProjectSave(fmtio::fileInFolder(programDir, kProjectJournal));
    ::unlink(fmtio::fileInFolder(programDir, "dt_temp.tmp").c_str());  // the hand-off file's aside
    removeAbandonedExportFolders(systemTempFolder());
}

std::string saveFailureText(const std::string& path, const std::string& reason, int language) {
    if (language == 1)
        return "Não foi possível salvar o arquivo \"" + path + "\": " + fmtio::reasonText(reason, 1) +
               ".\nNada foi perdido: as marcas continuam como estavam.";
    return "The file \"" + path + "\" could not be saved: " + reason +
           ".\nNothing was lost: the marks stay as they were.";
}

}  // namespace quelvo
