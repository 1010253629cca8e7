#include "platform/bitmap_file.h"

#include "common/file_kind.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::uint64_t runLengthLimit(const BitmapHeader& h) {
    // A stream that sets no pixel twice and writes nothing outside the
    // picture moves on by at least one pixel with every command but the line
    // ends and the end code, and takes at most 4 bytes a pixel it moves on
    // by: a run of one value is 2 bytes for 1 to 255 pixels; values as they
    // are, 2 bytes and the values padded to a whole word, at most 2 bytes a
    // value (3 values of 8 bits in 6 bytes); a move is 4 bytes for at least
    // one pixel. Then at most one line end a row (each goes down a row, and
    // the stream is over past the last) and the end code. Writers that make
    // no moves stay within half the first term (a run for every pixel, 2
    // bytes each); the rest is room for moves. 4 W H + 2 H + 2 in all.
    const auto w = static_cast<unsigned __int128>(std::max<std::int64_t>(h.width, 0));
    const auto rows = static_cast<unsigned __int128>(std::max<std::int64_t>(h.height, 0));
    const unsigned __int128 bytes = 4 * w * rows + 2 * rows + 2;  // fits: both below 2^63
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    return bytes > most ? most : std::uint64_t(bytes);
}

namespace {

// The bytes of a run-length stream, pulled from a ReadBytes a piece at a
// time and never past `limit` bytes in all.
class RunLengthBytes {
public:
    RunLengthBytes(const ReadBytes& read, std::uint64_t limit) : read_(read), left_(limit) {}

    // The next `n` bytes (at most 4), or nullptr when the stream or the
    // limit ends first.
    const std::uint8_t* take(std::size_t n) {
        if (end_ - begin_ < n) {
            std::copy(buffer_ + begin_, buffer_ + end_, buffer_);
            end_ -= begin_;
            begin_ = 0;
            while (end_ < n) {
                const std::size_t got = pull(buffer_ + end_, sizeof buffer_ - end_);
                if (got == 0) return nullptr;
                end_ += got;
            }
        }
        const std::uint8_t* p = buffer_ + begin_;
        begin_ += n;
        return p;
    }

    // Passes over `n` bytes; false when the stream or the limit ends first.
    bool skip(std::size_t n) {
        const std::size_t held = std::min(n, end_ - begin_);
        begin_ += held;
        n -= held;
        while (n > 0) {
            const std::size_t got = pull(buffer_, std::min(n, sizeof buffer_));
            if (got == 0) return false;
            n -= got;
        }
        return true;
    }

private:
    std::size_t pull(std::uint8_t* into, std::size_t most) {
        most = std::size_t(std::min<std::uint64_t>(most, left_));
        if (most == 0) return 0;
        const std::size_t got = std::min(read_(into, most), most);
        left_ -= got;
        return got;
    }

    const ReadBytes& read_;
    std::uint64_t left_;
    std::uint8_t buffer_[4096];
    std::size_t begin_ = 0, end_ = 0;
};

}  // namespace

bool runLengthComplete(const BitmapHeader& h, const ReadBytes& read) {
    // Follows the stream to its end code or past its last row; false when
    // the bytes, or the most a stream of this size may take, run out first.
    RunLengthBytes bytes(read, runLengthLimit(h));
    const bool halfBytes = h.compression == 2;  // 4 bits per pixel
    std::int64_t row = 0;
    while (row < h.height) {
        const std::uint8_t* p = bytes.take(2);
        if (!p) return false;
        const std::uint8_t count = p[0], code = p[1];
        if (count != 0) continue;  // a run of one value
        if (code == 0) {           // end of line
            ++row;
        } else if (code == 1) {    // end of picture
            return true;
        } else if (code == 2) {    // move right and up, never past the last row
            const std::uint8_t* offsets = bytes.take(2);
            if (!offsets) return false;
            row = std::min(row + offsets[1], h.height - 1);
        } else {                   // `code` values as they are, padded to whole words
            std::size_t size = halfBytes ? (code + 1u) / 2 : code;
            size += size & 1;
            if (!bytes.skip(size)) return false;
        }
    }
    return true;
}

namespace {

// Uncompressed rows, each padded to whole 4-byte words.
bool rowsComplete(const BitmapHeader& h, std::uint64_t size) {
    const std::uint64_t rowBytes = (std::uint64_t(h.width) * std::uint64_t(h.bitsPerPixel) + 31) / 32 * 4;
    const std::uint64_t needed = rowBytes * std::uint64_t(h.height);
    return needed / std::uint64_t(h.height) == rowBytes && size >= needed;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The file at `path` open for reading, or none when it cannot be opened or
// is not a plain file. A pipe, a device or a folder at the name is never
// opened; and the open does not wait, should one take the file's place
// meanwhile.
File openPlainFile(const std::string& path) {
    File none(nullptr, &std::fclose);
    if (fmtio::fileKind(path) != fmtio::FileKind::Plain) return none;
    struct stat st {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return none;
    std::FILE* file = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(file = ::fdopen(fd, "rb"))) {
        ::close(fd);
        return none;
    }
    return File(file, &std::fclose);
}

}  // namespace

bool pixelDataComplete(const BitmapHeader& h, const std::uint8_t* pixels, std::size_t size) {
    if (h.compression == 1 || h.compression == 2) {
        std::size_t at = 0;
        return runLengthComplete(h, [&](std::uint8_t* into, std::size_t most) {
            const std::size_t n = std::min(most, size - at);
            std::copy(pixels + at, pixels + at + n, into);
            at += n;
            return n;
        });
    }
    return rowsComplete(h, size);
}

bool readPixelDataComplete(const std::string& path, const BitmapHeader& header) {
    File file = openPlainFile(path);
    struct stat st {};
    if (!file || ::fstat(::fileno(file.get()), &st) != 0 || std::uint64_t(st.st_size) < header.pixelsAt)
        return false;
    const std::uint64_t size = std::uint64_t(st.st_size) - header.pixelsAt;
    if (header.compression != 1 && header.compression != 2) return rowsComplete(header, size);
    if (header.pixelsAt > std::uint64_t(std::numeric_limits<long>::max()) ||
        std::fseek(file.get(), long(header.pixelsAt), SEEK_SET) != 0)
        return false;
    // Unbuffered: the stream's own pieces are all that is read.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    return runLengthComplete(header, [&](std::uint8_t* into, std::size_t most) {
        return std::fread(into, 1, most, file.get());
    });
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
    File file = openPlainFile(path);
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
    File file = openPlainFile(path);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> head(kHeadBytes);
    const std::size_t got = std::fread(head.data(), 1, head.size(), file.get());
    return parseBitmapHeader(head.data(), got);
}

}  // namespace plat
