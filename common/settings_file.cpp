#include "common/settings_file.h"

#include <cerrno>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/atomic_write.h"
#include "common/freeformat.h"

namespace fmtio {

int createSettingIfMissing(const std::string& path) {
    // O_EXCL with O_NOFOLLOW: a link at the name, even a dangling one, is an
    // existing name, so its target is never created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    const int error = errno;
    if (error != EEXIST)
        return error;  // a missing or unwritable folder, a file in the folder's place
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return EISDIR;
    return 0;
}

std::optional<std::string> readSettingHead(const std::string& path) {
    // Non-blocking, so that a pipe at the name is not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string head(kSettingBytes + 1, '\0');
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    head.resize(got);
    return head;
}

SettingRead readSetting(const std::string& path) {
    SettingRead result;
    if (const int error = createSettingIfMissing(path); error != 0) {
        result.createFailed = true;
        result.error = error;
        return result;
    }
    if (const std::optional<std::string> head = readSettingHead(path)) {
        // The byte past the limit tells readSettingValue that the file goes on.
        std::istringstream in(*head);
        result.value = readSettingValue(in);
    }
    return result;
}

std::optional<int> readSettingValue(std::istream& in) {
    std::string head(kSettingBytes, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    if (head.size() == kSettingBytes && in.peek() != std::char_traits<char>::eof()) {
        // The file goes on: a value cut at the limit is not read as a shorter
        // one. Keep the text up to the last separator.
        const std::size_t cut = head.find_last_of(" \t\r\n,/");
        head.resize(cut == std::string::npos ? 0 : cut + 1);
    }
    return readFreeInt(head);
}

std::optional<int> readSettingInt(const std::string& path) { return readSetting(path).value; }

bool writeSettingLine(const std::string& path, const std::string& line) {
    const int error = replaceFileWhole(path, line + "\n");
    errno = error;
    return error == 0;
}

}  // namespace fmtio
