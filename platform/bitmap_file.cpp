#include "platform/bitmap_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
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
        h.topDown = sle32(info + 8) < 0;
        h.bitsPerPixel = int(le16(info + 14));
        used = le32(info + 32);
        h.compression = int(le32(info + 16));
    }
    if (h.width <= 0 || h.height <= 0 || h.bitsPerPixel <= 0) return std::nullopt;
    const std::size_t entry = core ? 3 : 4;
    const std::size_t start = kFileHeader + infoSize;
    const std::size_t pixelsAt = le32(bytes + 10);
    // The end of the headers, the colour masks of a 40-byte header and the
    // colour table as long as the file says (all entries when none are given).
    std::uint64_t headersEnd = start + (infoSize == 40 && h.compression == 3 ? 12 : 0);
    if (h.bitsPerPixel <= 8)
        headersEnd += std::uint64_t(used != 0 ? used : 1u << h.bitsPerPixel) * entry;
    h.pixelsAt = std::max<std::uint64_t>(pixelsAt, headersEnd);
    if (h.bitsPerPixel == 16 && h.compression == 0) {
        h.redMask = 0x7C00;
        h.greenMask = 0x03E0;
        h.blueMask = 0x001F;
    } else if ((h.bitsPerPixel == 16 || h.bitsPerPixel == 32) && h.compression == 3) {
        // After a 40-byte header, or in the header's own mask fields from
        // 52 bytes on; none in a header between the two, or cut short.
        const std::size_t at = infoSize == 40 ? start : infoSize >= 52 ? kFileHeader + 40 : 0;
        if (at != 0 && size >= at + 12) {
            h.redMask = le32(bytes + at);
            h.greenMask = le32(bytes + at + 4);
            h.blueMask = le32(bytes + at + 8);
        }
    }
    if (h.bitsPerPixel > 8) return h;

    const std::uint32_t full = 1u << h.bitsPerPixel;
    std::size_t count = used == 0 || used > full ? full : used;
    // The table ends where the pixels begin.
    if (pixelsAt >= start) count = std::min(count, (pixelsAt - start) / entry);
    if (count * entry > size - start) return std::nullopt;
    h.colorTable.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* q = bytes + start + i * entry;  // blue, green, red
        h.colorTable.push_back(rgb(q[2], q[1], q[0]));
    }
    return h;
}

namespace {

// Follows a run-length stream to its end code or past its last row; false
// when the bytes run out first. `halfBytes`: 4 bits per pixel.
bool runLengthComplete(const std::uint8_t* p, std::size_t size, std::int64_t height, bool halfBytes) {
    std::size_t at = 0;
    std::int64_t row = 0;
    while (row < height) {
        if (size - at < 2) return false;
        const std::uint8_t count = p[at], code = p[at + 1];
        at += 2;
        if (count != 0) continue;  // a run of one value
        if (code == 0) {           // end of line
            ++row;
        } else if (code == 1) {    // end of picture
            return true;
        } else if (code == 2) {    // move right and up, never past the last row
            if (size - at < 2) return false;
            row = std::min(row + p[at + 1], height - 1);
            at += 2;
        } else {                   // `code` values as they are, padded to whole words
            std::size_t bytes = halfBytes ? (code + 1u) / 2 : code;
            bytes += bytes & 1;
            if (size - at < bytes) return false;
            at += bytes;
        }
    }
    return true;
}

// Uncompressed rows, each padded to whole 4-byte words.
bool rowsComplete(const BitmapHeader& h, std::uint64_t size) {
    const std::uint64_t rowBytes = (std::uint64_t(h.width) * std::uint64_t(h.bitsPerPixel) + 31) / 32 * 4;
    const std::uint64_t needed = rowBytes * std::uint64_t(h.height);
    return needed / std::uint64_t(h.height) == rowBytes && size >= needed;
}

}  // namespace

bool pixelDataComplete(const BitmapHeader& h, const std::uint8_t* pixels, std::size_t size) {
    if (h.compression == 1 || h.compression == 2)
        return runLengthComplete(pixels, size, h.height, h.compression == 2);
    return rowsComplete(h, size);
}

bool readPixelDataComplete(const std::string& path, const BitmapHeader& header) {
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize < header.pixelsAt) return false;
    const std::uint64_t size = fileSize - header.pixelsAt;
    if (header.compression != 1 && header.compression != 2) return rowsComplete(header, size);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || size > std::uint64_t(std::numeric_limits<long>::max()) ||
        std::fseek(file.get(), long(header.pixelsAt), SEEK_SET) != 0)
        return false;
    std::vector<std::uint8_t> bytes(size);
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
    return pixelDataComplete(header, bytes.data(), bytes.size());
}

bool hasColorMasks(const BitmapHeader& h) {
    return (h.bitsPerPixel == 16 && (h.compression == 0 || h.compression == 3)) ||
           (h.bitsPerPixel == 32 && h.compression == 3);
}

namespace {

int lowestBit(std::uint32_t mask) {
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    return shift;
}

// A mask's place and range: value = (pixel & mask) >> shift, 0..max.
struct Channel {
    std::uint32_t mask;
    int shift;
    std::uint64_t max;
    std::uint8_t of(std::uint32_t pixel) const {
        const std::uint64_t v = (pixel & mask) >> shift;
        return std::uint8_t((v * 255 + max / 2) / max);
    }
};

Channel channel(std::uint32_t mask) {
    const int shift = lowestBit(mask);
    return {mask, shift, std::uint64_t(mask >> shift)};
}

}  // namespace

bool colorMasksValid(const BitmapHeader& h) {
    const std::uint32_t r = h.redMask, g = h.greenMask, b = h.blueMask;
    if (!hasColorMasks(h) || r == 0 || g == 0 || b == 0) return false;
    if ((r & g) | (r & b) | (g & b)) return false;
    const std::uint64_t pixelBits = h.bitsPerPixel == 32 ? 0xFFFFFFFFull : (1ull << h.bitsPerPixel) - 1;
    for (std::uint32_t m : {r, g, b}) {
        const std::uint64_t run = m >> lowestBit(m);  // all ones when the bits are one run
        if ((m & ~pixelBits) != 0 || ((run + 1) & run) != 0) return false;
    }
    return true;
}

void decodeMaskedRow(const BitmapHeader& h, const std::uint8_t* row, std::uint32_t* out) {
    const Channel red = channel(h.redMask), green = channel(h.greenMask), blue = channel(h.blueMask);
    const bool wide = h.bitsPerPixel == 32;
    for (std::int64_t x = 0; x < h.width; ++x) {
        const std::uint32_t pixel = wide ? le32(row + 4 * x) : le16(row + 2 * x);
        out[x] = 0xFF000000u | rgb(red.of(pixel), green.of(pixel), blue.of(pixel));
    }
}

bool readMaskedPixels(const std::string& path, const BitmapHeader& h, std::uint32_t* out, std::size_t stride) {
    if (!colorMasksValid(h)) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || h.pixelsAt > std::uint64_t(std::numeric_limits<long>::max()) ||
        std::fseek(file.get(), long(h.pixelsAt), SEEK_SET) != 0)
        return false;
    // Rows padded to whole 4-byte words; the first in the file is the bottom
    // one unless the rows run top-down.
    std::vector<std::uint8_t> row((std::size_t(h.width) * std::size_t(h.bitsPerPixel) + 31) / 32 * 4);
    for (std::int64_t r = 0; r < h.height; ++r) {
        if (std::fread(row.data(), 1, row.size(), file.get()) != row.size()) return false;
        const std::int64_t y = h.topDown ? r : h.height - 1 - r;
        decodeMaskedRow(h, row.data(), out + std::size_t(y) * stride);
    }
    return true;
}

std::optional<BitmapHeader> readBitmapHeader(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> head(kHeadBytes);
    const std::size_t got = std::fread(head.data(), 1, head.size(), file.get());
    return parseBitmapHeader(head.data(), got);
}

}  // namespace plat
