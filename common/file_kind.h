// What a name chosen by the user leads to, found without opening it: a pipe
// (FIFO) opened the ordinary way waits for a writer, and a device or a folder
// is no file to read either.
#pragma once

#include <string>

namespace fmtio {

enum class FileKind {
    Missing,   // nothing there, or nothing that can be looked at
    Plain,     // a plain file
    NotPlain,  // a folder, a pipe, a device or a socket
};

// The kind of what `path` names, a link followed to what it leads to.
FileKind fileKind(const std::string& path);

}  // namespace fmtio
