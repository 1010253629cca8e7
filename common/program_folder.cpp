/*
 * Joins a folder and a file name, adding a slash only when needed.
 */
#include "common/program_folder.h"

namespace fmtio {

std::string fileInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace fmtio
