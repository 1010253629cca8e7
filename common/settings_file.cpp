#include "common/settings_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/freeformat.h"

namespace fmtio {

SettingRead readSetting(const std::string& path) {
    SettingRead result;
    {
        // Create the file empty when it is missing, leave it alone otherwise.
        std::ofstream touch(path, std::ios::app);
        if (!touch) {
            // A file that exists read-only is still read; anything else in its
            // place (a folder, an unwritable folder around it) means the
            // file cannot be created.
            std::error_code ec;
            result.createFailed = !std::filesystem::is_regular_file(path, ec);
        }
    }
    if (result.createFailed)
        return result;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return result;
    std::ostringstream content;
    content << in.rdbuf();
    result.value = readFreeInt(content.str());
    return result;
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
