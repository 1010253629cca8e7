#include "platform/bitmap_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace plat {

namespace {

std::uint32_t le16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t le32(const std::uint8_t* p) { return le16(p) | le16(p + 2) << 16; }
std::int32_t sle32(const std::uint8_t* p) { return std::int32_t(le32(p)); }

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kCoreHeader = 12;
constexpr std::size_t kMaxInfoHeader = 124;
// Enough for the largest header and a full 256-entry table.
constexpr std::size_t kHeadBytes = kFileHeader + kMaxInfoHeader + 256 * 4;

}  // namespace

std::optional<BitmapHeader> parseBitmapHeader(const std::uint8_t* bytes, std::size_t size) {
    if (size < kFileHeader + 4 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::size_t infoSize = le32(bytes + kFileHeader);
    const bool core = infoSize == kCoreHeader;
    if (!core && infoSize < 40) return std::nullopt;
    if (infoSize > size - kFileHeader) return std::nullopt;
    const std::uint8_t* info = bytes + kFileHeader;

    BitmapHeader h;
    std::uint32_t used = 0;
    if (core) {
        h.width = le16(info + 4);
        h.height = le16(info + 6);
        h.bitsPerPixel = int(le16(info + 10));
    } else {
        h.width = sle32(info + 4);
        // Negative: the rows run top-down.
        h.height = std::llabs(std::int64_t(sle32(info + 8)));
        h.bitsPerPixel = int(le16(info + 14));
        used = le32(info + 32);
    }
    if (h.width <= 0 || h.height <= 0 || h.bitsPerPixel <= 0) return std::nullopt;
    if (h.bitsPerPixel > 8) return h;

    const std::uint32_t full = 1u << h.bitsPerPixel;
    std::size_t count = used == 0 || used > full ? full : used;
    const std::size_t entry = core ? 3 : 4;
    const std::size_t start = kFileHeader + infoSize;
    // The table ends where the pixels begin.
    const std::size_t pixelsAt = le32(bytes + 10);
    if (pixelsAt >= start) count = std::min(count, (pixelsAt - start) / entry);
    if (count * entry > size - start) return std::nullopt;
    h.colorTable.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* q = bytes + start + i * entry;  // blue, green, red
        h.colorTable.push_back(rgb(q[2], q[1], q[0]));
    }
    return h;
}

std::optional<BitmapHeader> readBitmapHeader(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> head(kHeadBytes);
    const std::size_t got = std::fread(head.data(), 1, head.size(), file.get());
    return parseBitmapHeader(head.data(), got);
}

}  // namespace plat
