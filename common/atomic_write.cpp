#include "common/atomic_write.h"

#include "common/file_errors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace fmtio {

namespace {

// The folder of `path` ("." when it names none), for syncing the rename.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the entries of a folder (renames, new and removed files) durable; a
// folder that cannot be synced does not undo a finished save.
void syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Writes `content` to a new file `path` and flushes it to the disk: 0, or
// the errno of the failing step, with no file of its making left. The file
// is made anew, never written through a link: with `replace`, whatever is
// at `path` (an aside file left behind, a link planted there) is removed
// first; without, anything there fails the write (EEXIST) and stays.
int writeFlushed(const std::string& path, std::string_view content, bool replace) {
    if (replace && ::unlink(path.c_str()) != 0 && errno != ENOENT) return errno;  // a folder of that name: EISDIR
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    auto failed = [&](int error) {
        ::close(fd);
        ::unlink(path.c_str());
        return error;
    };
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(errno);
        }
        p += n;
        left -= std::size_t(n);
    }
    if (::fsync(fd) != 0) return failed(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        return error;
    }
    return 0;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileSetHook g_hook = nullptr;

int hook(FileSetStep step, std::size_t index = 0) { return g_hook ? g_hook(step, index) : 0; }

// ---- the journal of a set ----------------------------------------------------
//
// A text file: the first line says what a recovery must do ("forward": put
// the aside files in place; "back": restore the old files); with tokened
// aside names, the second line is "aside " and the token; then one line per
// file of the set, "1 " or "0 " (whether the file existed before the save)
// and its absolute path. Every line ends with a line feed.

constexpr const char* kForward = "forward";
constexpr const char* kBack = "back";
constexpr const char* kTokenLine = "aside ";
// Far more than a journal of a few paths of at most PATH_MAX characters.
constexpr std::size_t kJournalLimit = 64 * 1024;
// 16 random bytes, each as two lowercase hexadecimal digits.
constexpr std::size_t kTokenBytes = 16;
constexpr std::size_t kTokenLength = 2 * kTokenBytes;

// The aside copies of `path`: the new file while the set is written
// (path.tmp) and the old one while the new is put in place (path.old.tmp),
// with the save's token before ".tmp" when it has one.
std::string asideOf(const std::string& path, const std::string& token) {
    return token.empty() ? path + ".tmp" : path + "." + token + ".tmp";
}
std::string oldCopyOf(const std::string& path, const std::string& token) {
    return token.empty() ? path + ".old.tmp" : path + "." + token + ".old.tmp";
}

bool isToken(std::string_view text) {
    return text.size() == kTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string hexOf(const unsigned char* bytes, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// A token no one can guess, from the system's random source; false when
// that source cannot give one.
bool randomToken(std::string& token) {
    unsigned char bytes[kTokenBytes];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += std::size_t(n);
    }
    token = hexOf(bytes, sizeof bytes);
    return true;
}

// Aside names of a save that cannot have a journal (the random source
// failed): distinct from those of any other save, though not secret.
std::string unjournaledToken() {
    static std::atomic<unsigned> counter{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned char bytes[kTokenBytes] = {};
    const std::uint64_t a = std::uint64_t(::getpid()) << 32 | ++counter;
    const std::uint64_t b = std::uint64_t(now.tv_sec) << 30 ^ std::uint64_t(now.tv_nsec);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(a >> (8 * i));
        bytes[8 + i] = static_cast<unsigned char>(b >> (8 * i));
    }
    return hexOf(bytes, sizeof bytes);
}

struct SetEntry {
    std::string path;
    bool existed = false;
    // Whether the aside copy and the old copy at the save's names are the
    // save's own: a journal's recovery takes every one that is a plain file
    // of this user, a save only those it made itself.
    bool asideMade = true;
    bool oldMoved = true;
};

// What a journal holds, and what a save is doing.
struct SetState {
    std::string token;  // empty: the aside copies are path.tmp and path.old.tmp
    std::vector<SetEntry> entries;
};

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
    return std::string(cwd) + "/" + path;
}

std::string journalText(const char* state, const SetState& set) {
    std::string text = std::string(state) + "\n";
    if (!set.token.empty()) text += kTokenLine + set.token + "\n";
    for (const SetEntry& e : set.entries) text += (e.existed ? "1 " : "0 ") + e.path + "\n";
    return text;
}

std::vector<std::string> pathsOf(const std::vector<SetEntry>& entries) {
    std::vector<std::string> paths;
    for (const SetEntry& e : entries) paths.push_back(e.path);
    return paths;
}

enum class JournalRead { Missing, NotAJournal, Read };

// The whole text of the journal, read without following a link and without
// waiting on anything that is not a plain file; false when it is no plain
// file of at most kJournalLimit bytes.
bool journalBytes(int fd, std::string& text) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > kJournalLimit) return false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, std::size_t(n));
        if (text.size() > kJournalLimit) return false;  // grew while read
    }
}

// A journal of a save whose aside names are `names`: a token line exactly
// when they are tokened.
JournalRead readJournal(const std::string& journal, AsideNames names, std::string& state, SetState& set) {
    const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? JournalRead::Missing : JournalRead::NotAJournal;
    std::string text;
    const bool whole = journalBytes(fd, text);
    ::close(fd);
    if (!whole || text.empty() || text.back() != '\n') return JournalRead::NotAJournal;
    std::size_t at = text.find('\n');
    state = text.substr(0, at);
    if (state != kForward && state != kBack) return JournalRead::NotAJournal;
    ++at;
    if (names == AsideNames::Tokened) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return JournalRead::NotAJournal;
        const std::string_view line(text.data() + at, end - at);
        const std::string_view prefix = kTokenLine;
        if (line.substr(0, prefix.size()) != prefix || !isToken(line.substr(prefix.size())))
            return JournalRead::NotAJournal;
        set.token = std::string(line.substr(prefix.size()));
        at = end + 1;
    }
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != ' ') return JournalRead::NotAJournal;
        set.entries.push_back({line.substr(2), line[0] == '1'});
        at = end + 1;
    }
    return JournalRead::Read;
}

// A file a save wrote aside is a plain file of this user: anything else in
// its place (a link, a folder, another user's file) is no file of the save
// and is left alone.
bool isOwnPlainFile(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

void syncFolders(const std::vector<SetEntry>& entries) {
    std::vector<std::string> folders;
    for (const SetEntry& e : entries) folders.push_back(folderOf(e.path));
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& f : folders) syncFolder(f);
}

// Puts every file still aside in place and drops the old copies: the new
// set. False when a file could not be put in place (it stays aside).
bool rollForward(const SetState& set) {
    bool whole = true;
    for (const SetEntry& e : set.entries) {
        const std::string aside = asideOf(e.path, set.token);
        if (e.asideMade && isOwnPlainFile(aside) && ::rename(aside.c_str(), e.path.c_str()) != 0) whole = false;
    }
    syncFolders(set.entries);
    for (const SetEntry& e : set.entries) {
        const std::string old = oldCopyOf(e.path, set.token);
        if (e.oldMoved && isOwnPlainFile(old)) ::unlink(old.c_str());
    }
    syncFolders(set.entries);
    return whole;
}

// Puts every old file back and removes the aside files: the old set. A new
// file of the set is aside whenever the journal says "back" (a save that
// fails moves the files it put in place aside again before it says so), so
// no file in its own place is ever removed here.
void rollBack(const SetState& set) {
    for (const SetEntry& e : set.entries) {
        const std::string old = oldCopyOf(e.path, set.token);
        const std::string aside = asideOf(e.path, set.token);
        if (e.existed && e.oldMoved && isOwnPlainFile(old)) ::rename(old.c_str(), e.path.c_str());
        if (e.asideMade && isOwnPlainFile(aside)) ::unlink(aside.c_str());
    }
    syncFolders(set.entries);
}

void removeJournal(const std::string& journal) {
    ::unlink(journal.c_str());
    syncFolder(folderOf(journal));
}

}  // namespace

int replaceFileWhole(const std::string& path, std::string_view content) {
    const std::string temp = asideOf(path, "");
    if (const int error = writeFlushed(temp, content, true); error != 0) return error;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return error;
    }
    syncFolder(folderOf(path));
    return 0;
}

std::string writeFileAtomically(const std::string& path, std::string_view content) {
    const int error = replaceFileWhole(path, content);
    return error == 0 ? std::string() : systemErrorText(error);
}

void setFileSetHook(FileSetHook h) { g_hook = h; }

FileSetRule onlyTheseFiles(std::vector<std::string> paths) {
    for (std::string& p : paths) p = absolute(p);
    return [paths = std::move(paths)](const std::vector<std::string>& named) { return named == paths; };
}

bool isPlainAbsolutePath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return false;
    for (std::size_t at = 1;;) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part(path.data() + at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == path.size()) return true;
        at = end + 1;
    }
}

std::optional<FileSetError> writeFileSet(const std::vector<FileToWrite>& files, const std::string& journal,
                                         const FileSetRule& rule, AsideNames names) {
    // An earlier save of this set that was cut short is settled first.
    recoverFileSet(journal, rule, names);

    // Tokened aside names are new to this save: nothing can be at them but
    // what someone who read its journal put there, which the save does not
    // write through or take for its own.
    SetState set;
    bool tokenSecret = false;
    if (names == AsideNames::Tokened) {
        tokenSecret = randomToken(set.token);
        if (!tokenSecret) set.token = unjournaledToken();
    }
    const bool fixedNames = set.token.empty();
    for (const FileToWrite& f : files) {
        if (f.path.find('\n') != std::string::npos) return FileSetError{f.path, systemErrorText(EINVAL)};
        set.entries.push_back({absolute(f.path), exists(f.path), fixedNames, false});
        // An old copy left by a save that had no journal would be taken for
        // this save's on a roll-back.
        if (fixedNames) ::unlink(oldCopyOf(set.entries.back().path, set.token).c_str());
    }
    std::vector<SetEntry>& entries = set.entries;
    // Which new files are in their place, and whether the journal may say
    // "forward".
    std::vector<bool> placed(files.size(), false);
    bool forward = false;
    bool journaled = false;

    // Back to the old set. The new files already in place go aside again
    // first, while the journal still says "forward" (an interruption then
    // finishes the save), so that a journal saying "back" never has a new
    // file in place.
    auto undo = [&] {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (placed[i] && ::rename(entries[i].path.c_str(), asideOf(entries[i].path, set.token).c_str()) == 0)
                placed[i] = false;
        if (journaled && forward) writeFileAtomically(journal, journalText(kBack, set));
        hook(FileSetStep::GoBack);
        rollBack(set);
        // A new file that could not go aside: this save put it there.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (placed[i] && !entries[i].existed) ::unlink(entries[i].path.c_str());
        if (journaled) removeJournal(journal);
    };
    auto fail = [&](const std::string& path, int error) {
        undo();
        return FileSetError{path, systemErrorText(error)};
    };

    const bool admitted = (fixedNames || tokenSecret) && rule && rule(pathsOf(entries));
    journaled = hook(FileSetStep::Journal) == 0 && admitted &&
                writeFileAtomically(journal, journalText(kBack, set)).empty();

    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& path = entries[i].path;
        int error = hook(FileSetStep::WriteAside, i);
        // A folder in the file's place would only refuse the rename, after
        // other files were replaced.
        if (error == 0 && isFolder(path)) error = EISDIR;
        if (error == 0) error = writeFlushed(asideOf(path, set.token), files[i].content, fixedNames);
        // A fixed name's aside is the save's whatever was there (it is
        // written over); a tokened one only once this save made it.
        if (!fixedNames) entries[i].asideMade = error == 0;
        if (error != 0) return fail(files[i].path, error);
    }
    syncFolders(entries);

    if (journaled) {
        if (const int error = hook(FileSetStep::Commit); error != 0) return fail(journal, error);
        if (std::string reason = writeFileAtomically(journal, journalText(kForward, set)); !reason.empty()) {
            undo();
            return FileSetError{journal, reason};
        }
        forward = true;
    }

    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& path = entries[i].path;
        int error = hook(FileSetStep::MoveOld, i);
        if (error == 0 && entries[i].existed) {
            if (::rename(path.c_str(), oldCopyOf(path, set.token).c_str()) == 0)
                entries[i].oldMoved = true;
            else
                error = errno;
        }
        if (error == 0) error = hook(FileSetStep::Rename, i);
        if (error == 0 && ::rename(asideOf(path, set.token).c_str(), path.c_str()) != 0) error = errno;
        if (error != 0) return fail(files[i].path, error);
        placed[i] = true;
    }
    hook(FileSetStep::Finish);
    rollForward(set);
    if (journaled) removeJournal(journal);
    return std::nullopt;
}

Recovery recoverFileSet(const std::string& journal, const FileSetRule& rule, AsideNames names) {
    std::string state;
    SetState set;
    switch (readJournal(journal, names, state, set)) {
    case JournalRead::Missing: return Recovery::NoJournal;
    case JournalRead::NotAJournal: removeJournal(journal); return Recovery::Refused;
    case JournalRead::Read: break;
    }
    // Only the files of the save that writes this journal, named as it
    // names them.
    const std::vector<std::string> paths = pathsOf(set.entries);
    const bool plain = std::all_of(paths.begin(), paths.end(), isPlainAbsolutePath);
    if (!plain || !rule || !rule(paths)) {
        removeJournal(journal);
        return Recovery::Refused;
    }
    if (state == kForward) {
        // A file that cannot be put in place keeps the journal, so that the
        // next start tries again rather than forgetting the new file.
        if (!rollForward(set)) return Recovery::Kept;
    } else {
        rollBack(set);
    }
    removeJournal(journal);
    return Recovery::Settled;
}

}  // namespace fmtio
