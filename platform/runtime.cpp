// Run-time services on POSIX: folders, files, a steady clock, starting a
// program and waiting for it, and the single-instance lock.
#include "platform/runtime.h"

#include "common/file_kind.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {

namespace {

bool isExecutableFile(const std::string& path) {
    return fileExists(path) && ::access(path.c_str(), X_OK) == 0;
}

// The file to start for `program`: a name with a '/' is taken as it is;
// a bare name is looked for in the current folder first, then along PATH.
// "" when nothing executable was found.
std::string locateProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos)
        return isExecutableFile(program) ? program : std::string{};
    if (isExecutableFile("./" + program)) return "./" + program;
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string dirs(path);
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty PATH entry means the current folder.
        const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
        std::string candidate = dir + "/" + program;
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

std::string bareName(const std::string& program) {
    std::size_t slash = program.find_last_of('/');
    return slash == std::string::npos ? program : program.substr(slash + 1);
}

}  // namespace

std::string currentDir() {
    // getcwd(nullptr, 0) allocates a buffer of the size the path needs.
    char* buffer = ::getcwd(nullptr, 0);
    if (!buffer) return {};
    std::string dir(buffer);
    std::free(buffer);
    return dir;
}

bool setCurrentDir(const std::string& dir) {
    return !dir.empty() && ::chdir(dir.c_str()) == 0;
}

bool fileExists(const std::string& path) { return fmtio::fileKind(path) == fmtio::FileKind::Plain; }

bool deleteFile(const std::string& path) {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

double clockSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int runProgramAndWait(const std::string& program, const std::vector<std::string>& args,
                      const std::function<bool()>& stopWaiting) {
    const std::string file = locateProgram(program);
    if (file.empty()) return -1;

    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.push_back(bareName(program));
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // The started program gets the standard streams and none of this
    // process's other descriptors: a program left running after the end
    // holds none of its files or pipes open.
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;

    int status = 0;
    pid_t done = 0;
    if (stopWaiting) {
        // Polls, from a millisecond up to 20 between looks, so that a short
        // run is answered at once and a long one costs little.
        auto pause = std::chrono::milliseconds(1);
        for (;;) {
            done = ::waitpid(pid, &status, WNOHANG);
            if (done == -1 && errno == EINTR) continue;
            if (done != 0) break;
            if (stopWaiting()) return kStoppedWaiting;
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(20));
        }
    } else {
        do {
            done = ::waitpid(pid, &status, 0);
        } while (done == -1 && errno == EINTR);
    }
    if (done != pid) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

int acquireInstanceLock(const std::string& path) {
    if (path.empty()) return -1;
    // A link at the name is never followed, nor its target created.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return 0;  // the descriptor stays open: the lock lasts as long as the process
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? 1 : -1;
}

}  // namespace plat
