// Saving a file whole: the content goes to name.tmp in the same folder, is
// flushed to the disk, and then replaces the file by a rename, so that a
// failure never leaves the file half-written.
//
// Saving a set of files that belong together (a grid's coordinate files, an
// image and its data file) so that they never describe two different states:
// every file is written aside whole and flushed before any is renamed, and a
// small journal file records which files are being replaced and whether the
// renames may go ahead. A save that fails puts the old files back; a save
// that was interrupted (the process killed, the machine stopped) is finished
// or undone by recoverFileSet() at the next start, from the journal.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fmtio {

// Returns "" on success, else the reason (the system's text, see
// file_errors.h); on failure the
// file is as it was and no name.tmp is left behind.
std::string writeFileAtomically(const std::string& path, std::string_view content);

// As writeFileAtomically, the failure as an errno value (0 on success). A
// link at `path` is replaced by the file, never followed.
int replaceFileWhole(const std::string& path, std::string_view content);

struct FileToWrite {
    std::string path;
    std::string_view content;
};

struct FileSetError {
    std::string path;  // the file (or the journal) that could not be written
    std::string reason;
};

// How a save names the aside copies of its files: the new file while the
// set is written, the old one while the new is put in place.
enum class AsideNames {
    // path.tmp and path.old.tmp: for a save whose files are fixed names in
    // a folder of the program's own.
    Fixed,
    // path.<token>.tmp and path.<token>.old.tmp, the token 32 random
    // hexadecimal digits new to each save and recorded in its journal; the
    // save makes them exclusively (never through a link, never over a file
    // there). A journal then reaches no copy but those its save made: for a
    // save into any folder the user chooses, where other programs' files
    // of such names may be.
    Tokened,
};

// Replaces all the files of `files` or none. Each is first written whole
// aside and flushed; then the journal is marked to go ahead and each file
// is renamed over its name (the old one kept aside until all are in
// place). On a failure at any step the old files are back (a file that did
// not exist is absent again), no aside file of the save is left, and the
// result names the file and the reason.
//
// The journal lives at `journal` (a fixed name of the program's own, in a
// folder the program looks into at its start). When it cannot be written,
// or `rule` does not admit the set, the set is still saved all or nothing;
// only an interruption during the renames can then not be repaired later.
//
// A journal is a file like any other in that folder, so its reader trusts
// it no further than `rule`: the files a journal may name are those of the
// one save that writes it, given as their absolute paths in the save's
// order.
using FileSetRule = std::function<bool(const std::vector<std::string>& paths)>;
std::optional<FileSetError> writeFileSet(const std::vector<FileToWrite>& files, const std::string& journal,
                                         const FileSetRule& rule, AsideNames names = AsideNames::Fixed);

// The rule of a save that always writes these files, in this order (a
// relative name is taken in the current folder).
FileSetRule onlyTheseFiles(std::vector<std::string> paths);

// Brings a set back to one whole state after a save was interrupted: when
// the journal says the renames may go ahead, the files still aside are put
// in place (the new set); otherwise the aside files are removed and any old
// file moved away is put back (the old set). Then the journal is removed.
// Nothing happens when there is no journal.
//
// Only the files the journal names and their aside copies are touched,
// only when `rule` admits the names, and only aside copies that are plain
// files of this user are moved or removed: a file in its own place is
// replaced by its aside copy, never removed. With tokened names, only the
// copies that carry the journal's token, which must be 32 lowercase
// hexadecimal digits. A journal that is not one the save of `names`
// writes (at most 64 KiB), or whose files the rule refuses, changes nothing
// and is removed.
enum class Recovery {
    NoJournal,
    Refused,  // not a journal of this save: removed, nothing else changed
    Settled,  // the set is whole again and the journal removed
    Kept,     // a file could not be put in place: the journal stays for the next start
};
Recovery recoverFileSet(const std::string& journal, const FileSetRule& rule, AsideNames names = AsideNames::Fixed);

// Whether `path` is absolute and names each folder on its way plainly: no
// empty, "." or ".." part, no trailing "/" and no NUL character.
bool isPlainAbsolutePath(const std::string& path);

// The steps of writeFileSet, for tests that stop or fail a save at a chosen
// point. The hook is called before each step; a non-zero result makes that
// step fail with that errno value.
enum class FileSetStep {
    Journal,      // the first journal, before any file is written
    WriteAside,   // index: the file written aside
    Commit,       // the journal marked to go ahead
    MoveOld,      // index: the old file moved to its aside copy
    Rename,       // index: the new file renamed over its name
    Finish,       // every file in place; the old copies and journal removed next
    GoBack,       // a failed save's journal says to go back; the old files are
                  // put back next (the hook's result is not used)
};
using FileSetHook = int (*)(FileSetStep step, std::size_t index);
void setFileSetHook(FileSetHook hook);

}  // namespace fmtio
