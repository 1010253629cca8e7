// OPEN1 and SAVE1: the system's open and save dialogs around a data file's
// name, with the test that the chosen name opens as an existing plain file
// and the question before a file is given up.
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "common/file_errors.h"
#include "common/file_kind.h"
#include "grid/frame/file_dialogs.h"
#include "platform/runtime.h"

namespace tramora {

namespace {

plat::FileDialogSpec dialogSpec(const std::string& title, const std::string& folder, const std::string& name) {
    plat::FileDialogSpec spec;
    spec.title = trimRight(title);
    spec.initialDir = trimRight(folder);
    spec.fileName = name;
    // "*" rather than "*.*": names without a dot stay visible.
    spec.filters = {{"Text Files", "*.txt"}, {"All Files", "*"}};
    spec.defaultExt = "txt";
    return spec;
}

// The chosen name, blank-padded to the length of the name argument; a
// longer path is kept whole.
std::string chosenName(const std::string& path) {
    std::string out = path;
    if (out.size() < std::size_t(kFileNameLength))
        out.resize(std::size_t(kFileNameLength), ' ');
    return out;
}

// Why a chosen name cannot be opened, or nothing when it opens as an
// existing file. A name that leads to no plain file (a folder, a pipe, a
// device) is not opened at all: a pipe would wait for a writer.
std::optional<Msg> whyNotOpened(const std::string& path) {
    switch (fmtio::fileKind(path)) {
    case fmtio::FileKind::Missing:
        return Msg::FileDoesNotExist;
    case fmtio::FileKind::NotPlain:
        return Msg::NotPlainFile;
    case fmtio::FileKind::Plain:
        break;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Msg::FileDoesNotExist;
    return std::nullopt;
}

// Outcome of creating a file that must not exist yet.
enum class Creation { Created, Exists, Failed };

Creation createExclusively(const std::string& path, std::string& reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return Creation::Created;
    }
    if (errno == EEXIST)
        return Creation::Exists;
    reason = fmtio::systemErrorText(errno);
    return Creation::Failed;
}

}  // namespace

void OPEN1(Tramora& t, std::string& fileName, int& status, const std::string& title, const std::string& folder) {
    std::string typed;
    for (;;) {
        const std::optional<std::string> chosen = t.p.openFileDialog(dialogSpec(title, folder, typed));
        if (!chosen) {
            status = 0;
            return;
        }
        const std::optional<Msg> refused = whyNotOpened(*chosen);
        if (!refused) {
            fileName = chosenName(*chosen);
            status = -1;
            return;
        }
        t.p.messageBox(t.text(*refused), t.attention(), plat::MsgType::Warning);
        focusFrame(t);
        typed = *chosen;
    }
}

void SAVE1(Tramora& t, std::string& fileName, int& status, const std::string& title, const std::string& folder) {
    std::string typed = "Untitled";
    for (;;) {
        const std::optional<std::string> chosen = t.p.saveFileDialog(dialogSpec(title, folder, typed));
        if (!chosen) {
            status = 0;
            return;
        }
        typed = *chosen;
        std::string reason;
        switch (createExclusively(*chosen, reason)) {
        case Creation::Created:
            // The name was free: the caller writes the file itself.
            plat::deleteFile(*chosen);
            fileName = chosenName(*chosen);
            status = -1;
            return;
        case Creation::Exists: {
            const int answer = t.p.messageBox(t.text(Msg::KeepExistingFile), t.attention(), plat::MsgType::YesNo);
            focusFrame(t);
            if (answer == plat::MsgYes)
                break;
            // The old file stays until the caller's whole-file write
            // replaces it, so a failed write loses nothing.
            fileName = chosenName(*chosen);
            status = -1;
            return;
        }
        case Creation::Failed: {
            // Not a file that exists: a folder without write access, a
            // missing folder. Say why, then ask again.
            t.p.messageBox(fmtio::notCreatedMessage(*chosen, reason, t.language()), t.attention(),
                           plat::MsgType::Warning);
            focusFrame(t);
            break;
        }
        }
    }
}

std::string notWrittenText(const Tramora& t, const std::string& path, const std::string& reason) {
    return fmtio::notWrittenMessage(path, reason, t.language());
}

}  // namespace tramora
