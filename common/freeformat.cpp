#include "common/freeformat.h"

#include <cctype>
#include <climits>
#include <cstdio>

namespace fmtio {

namespace {
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}
}  // namespace

std::optional<int> readFreeInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    if (i == text.size() || text[i] == ',' || text[i] == '/')
        return std::nullopt;  // no value, or a null value that leaves the variable unset
    std::size_t end = i;
    while (end < text.size() && !isSeparator(text[end]) && text[end] != '/')
        ++end;
    std::string token = text.substr(i, end - i);
    std::size_t p = 0;
    bool negative = false;
    if (token[p] == '+' || token[p] == '-') {
        negative = token[p] == '-';
        ++p;
    }
    if (p == token.size())
        return std::nullopt;
    long long value = 0;
    for (; p < token.size(); ++p) {
        if (!std::isdigit(static_cast<unsigned char>(token[p])))
            return std::nullopt;
        value = value * 10 + (token[p] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

std::string writeFreeText(const std::string& text) { return " " + text; }

std::string writeFreeInt(int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%12d", value);
    return buf;
}

}  // namespace fmtio
