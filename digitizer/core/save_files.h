// Files the digitizer saves: the test of a name chosen in a save dialog and
// the whole-file write that never leaves a file half-written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_write.h"

namespace quelvo {

struct NameProbe {
    enum Kind {
        Free,     // the name was free (the probe file was made and removed again)
        Exists,   // a file of that name exists already
        Failed,   // the name cannot be created for another reason
    } kind = Free;
    std::string reason;  // the system's text when Failed
};

// Creates `path` exclusively and removes it again. Only "already exists"
// counts as an existing file; any other failure (a missing folder, no write
// access) is Failed with its reason.
NameProbe probeNewFile(const std::string& path);

// Writes `content` beside `path` and renames it over `path`: "" on success,
// else the reason, with any earlier file left as it was.
std::string writeWholeFile(const std::string& path, std::string_view content);

// The journal of a project save (image and data file) while the pair is
// replaced, in the program folder.
inline constexpr const char* kProjectJournal = "Quelvo_saving";

// The files a project save's journal may name: one image X.bmp ("bmp" in
// any case) and its data file X.dat, in that order, as plain absolute paths
// (the pair may be in any folder the user chose). Any other image name is
// saved without a journal: still both files or neither, but a save cut short
// during its renames is then not finished at the next start.
bool isProjectPair(const std::vector<std::string>& paths);

// Writes the image and its data file (the name projectDataName gives) as
// one set, with `journal` while they are replaced. The aside copies carry
// the save's token (fmtio::AsideNames::Tokened): the folder is the user's,
// and a journal reaches only the copies its own save made there.
std::optional<fmtio::FileSetError> writeProjectPair(const std::string& imageName, std::string_view image,
                                                    std::string_view data, const std::string& journal);

// Finishes or undoes a project save cut short, from `journal`.
fmtio::Recovery recoverProjectSave(const std::string& journal);

// At the start, in the program folder: finishes or undoes a project save
// cut short by an earlier run and removes the aside files that the
// program's own files in this folder may have left, and the export folders
// (below) that earlier runs left in the temporary folder.
void settleInterruptedSaves(const std::string& programDir);

// The private folder in which a stand-alone data export writes its working
// file: quelvo-<pid>-XXXXXX in the system's temporary folder. While the
// object lives it holds a lock on the file kExportFolderLock inside, so that
// no other start takes the folder for one left by a killed run; the folder
// goes with the object.
class ExportFolder {
public:
    // No folder (an empty path()) when the temporary folder cannot take one.
    ExportFolder();
    explicit ExportFolder(const std::string& tempFolder);
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    int lock_ = -1;
};

inline constexpr const char* kExportFolderLock = "in_use";

// Removes from `tempFolder` the export folders whose owner is gone: only
// real folders (not links) of this user named as ExportFolder names them,
// whose lock no process holds and whose named process has ended.
void removeAbandonedExportFolders(const std::string& tempFolder);

// The text of the box shown when a file cannot be saved, naming the file
// and the reason (the system's text, in Portuguese words for the common file
// errors), in UI_LANGUAGE 1 (Portuguese) or 2 (English).
std::string saveFailureText(const std::string& path, const std::string& reason, int language);

}  // namespace quelvo
