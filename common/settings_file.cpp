#include "common/settings_file.h"

#include <fstream>
#include <sstream>

#include "common/freeformat.h"

namespace fmtio {

std::optional<int> readSettingInt(const std::string& path) {
    {
        // Create the file empty when it is missing, leave it alone otherwise.
        std::ofstream touch(path, std::ios::app);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return readFreeInt(content.str());
}

bool writeSettingLine(const std::string& path, const std::string& line) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace fmtio
