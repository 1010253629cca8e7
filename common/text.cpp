/*
 * Trims spaces, takes a path's last component and cuts or pads text to a fixed width.
 */
#include "common/text.h"

namespace fmtio {

std::string trimRight(std::string_view text) {
    // Only ' ' counts as a blank; a tab stays.
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : trimRight(text.substr(first));
}

std::string fileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string padded(std::string_view text, std::size_t length) {
    // substr stops at the text's end, so "ab" at length 4 becomes "ab  ".
    std::string out(text.substr(0, length));
    out.resize(length, ' ');
    return out;
}

}  // namespace fmtio
