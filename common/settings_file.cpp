#include "common/settings_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "common/freeformat.h"

namespace fmtio {

SettingRead readSetting(const std::string& path) {
    SettingRead result;
    {
        // Create the file empty when it is missing, leave it alone otherwise.
        errno = 0;
        std::ofstream touch(path, std::ios::app);
        if (!touch) {
            const int openError = errno;
            // A file that exists read-only is still read; anything else in its
            // place (a folder, an unwritable folder around it) means the
            // file cannot be created.
            std::error_code ec;
            result.createFailed = !std::filesystem::is_regular_file(path, ec);
            if (result.createFailed)
                result.error = openError;
        }
    }
    if (result.createFailed)
        return result;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return result;
    result.value = readSettingValue(in);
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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace fmtio
