// The BMP headers the platform reads itself: size, bits and the colour table
// in the file's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <optional>
#include <vector>

#include "platform/bitmap_file.h"

namespace {

using plat::BitmapHeader;
using plat::parseBitmapHeader;
using plat::Rgb;
using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// File header and info header (40 bytes) of a picture whose table of
// `entries` quads starts right after; the pixels begin at `pixelsAt`, by
// default after the table.
Bytes infoFile(std::int32_t width, std::int32_t height, int bits, std::uint32_t used,
               const std::vector<Rgb>& entries, std::uint32_t pixelsAt = 0) {
    if (pixelsAt == 0)
        pixelsAt = 14 + 40 + 4 * std::uint32_t(entries.size());
    Bytes b{'B', 'M'};
    put32(b, pixelsAt + 4);
    put32(b, 0);
    put32(b, pixelsAt);
    put32(b, 40);
    put32(b, std::uint32_t(width));
    put32(b, std::uint32_t(height));
    put16(b, 1);
    put16(b, std::uint32_t(bits));
    for (int i = 0; i < 3; ++i)
        put32(b, 0);  // compression, image size, x resolution
    put32(b, 0);      // y resolution
    put32(b, used);
    put32(b, 0);
    for (Rgb c : entries)
        put32(b, c);  // blue, green, red, 0 in the file: 0x00RRGGBB little-endian
    b.resize(pixelsAt + 4, 0);
    return b;
}

std::optional<BitmapHeader> parse(const Bytes& b) { return parseBitmapHeader(b.data(), b.size()); }

TEST(BitmapHeader, ColourTablesInTheFilesOrder) {
    const std::vector<Rgb> four{0xFFFFFF, 0x000000, 0x123456, 0xABCDEF};
    const struct {
        const char* name;
        Bytes file;
        std::int64_t width, height;
        int bits;
        std::vector<Rgb> table;
    } cases[] = {
        {"1-bit, white first", infoFile(9, 4, 1, 0, {0xFFFFFF, 0x000000}), 9, 4, 1, {0xFFFFFF, 0x000000}},
        {"4-bit, four used", infoFile(3, 3, 4, 4, four), 3, 3, 4, four},
        {"rows top-down", infoFile(5, -7, 8, 2, {0x010203, 0x040506}), 5, 7, 8, {0x010203, 0x040506}},
        {"more used than bits allow", infoFile(2, 2, 1, 9, {0x0000FF, 0x00FF00}), 2, 2, 1, {0x0000FF, 0x00FF00}},
        {"table cut where the pixels begin", infoFile(2, 2, 8, 0, four), 2, 2, 8, four},
        {"true colour: no table", infoFile(640, 480, 24, 0, {}), 640, 480, 24, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BitmapHeader> h = parse(c.file);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->width, c.width);
        EXPECT_EQ(h->height, c.height);
        EXPECT_EQ(h->bitsPerPixel, c.bits);
        EXPECT_EQ(h->colorTable, c.table);
    }
}

TEST(BitmapHeader, CoreHeaderTableHasThreeBytesAnEntry) {
    Bytes b{'B', 'M'};
    put32(b, 14 + 12 + 6 + 4);
    put32(b, 0);
    put32(b, 14 + 12 + 6);
    put32(b, 12);
    put16(b, 300);
    put16(b, 200);
    put16(b, 1);
    put16(b, 1);
    for (std::uint8_t v : {0x30, 0x20, 0x10, 0x03, 0x02, 0x01})  // blue, green, red
        b.push_back(v);
    b.resize(b.size() + 4, 0);
    const std::optional<BitmapHeader> h = parse(b);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->width, 300);
    EXPECT_EQ(h->height, 200);
    EXPECT_EQ(h->colorTable, (std::vector<Rgb>{0x102030, 0x010203}));
}

TEST(BitmapHeader, WhatIsNotABitmapHeader) {
    Bytes truncated = infoFile(4, 4, 8, 0, std::vector<Rgb>(256, 0x010101));
    truncated.resize(14 + 40 + 100);  // the table runs past the bytes
    Bytes wrongMagic = infoFile(4, 4, 8, 2, {0, 0});
    wrongMagic[0] = 'P';
    Bytes smallInfo = infoFile(4, 4, 8, 2, {0, 0});
    smallInfo[14] = 20;
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"magic only", {'B', 'M'}},
        {"wrong magic", wrongMagic},
        {"info header too small", smallInfo},
        {"zero width", infoFile(0, 4, 8, 2, {0, 0})},
        {"zero height", infoFile(4, 0, 8, 2, {0, 0})},
        {"table past the end", truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parse(c.file).has_value());
    }
}

TEST(BitmapPixels, WhereThePixelsBegin) {
    // After the table, as stated.
    EXPECT_EQ(parse(infoFile(9, 4, 1, 0, {0xFFFFFF, 0}))->pixelsAt, 14u + 40 + 8);
    // Stated past the table: there.
    EXPECT_EQ(parse(infoFile(9, 4, 1, 0, {0xFFFFFF, 0}, 200))->pixelsAt, 200u);
    // Stated inside the headers: a reader goes on after the table.
    Bytes inside = infoFile(3, 3, 8, 3, {1, 2, 3});
    inside[10] = 20;
    EXPECT_EQ(parse(inside)->pixelsAt, 14u + 40 + 12);
    // No table for true colour; 40-byte headers with bit fields carry three
    // masks after them.
    Bytes fields = infoFile(5, 5, 16, 0, {}, 14 + 40 + 12);
    fields[14 + 16] = 3;
    EXPECT_EQ(parse(fields)->pixelsAt, 14u + 40 + 12);
    fields[10] = 14 + 40;
    EXPECT_EQ(parse(fields)->pixelsAt, 14u + 40 + 12);
}

BitmapHeader sized(std::int64_t width, std::int64_t height, int bits, int compression) {
    BitmapHeader h;
    h.width = width;
    h.height = height;
    h.bitsPerPixel = bits;
    h.compression = compression;
    return h;
}

TEST(BitmapPixels, UncompressedRowsMustAllBeThere) {
    const struct {
        BitmapHeader header;
        std::size_t needed;  // rows padded to 4 bytes
    } cases[] = {
        {sized(9, 4, 1, 0), 4 * 4},
        {sized(13, 5, 4, 0), 8 * 5},
        {sized(4, 3, 8, 0), 4 * 3},
        {sized(5, 3, 8, 0), 8 * 3},
        {sized(3, 2, 16, 3), 8 * 2},
        {sized(640, 480, 24, 0), 1920 * 480},
        {sized(7, 7, 32, 0), 28 * 7},
    };
    const std::vector<std::uint8_t> bytes(1920 * 480 + 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.needed);
        EXPECT_TRUE(plat::pixelDataComplete(c.header, bytes.data(), c.needed));
        EXPECT_TRUE(plat::pixelDataComplete(c.header, bytes.data(), c.needed + 1));
        EXPECT_FALSE(plat::pixelDataComplete(c.header, bytes.data(), c.needed - 1));
        EXPECT_FALSE(plat::pixelDataComplete(c.header, bytes.data(), 0));
    }
    // A size whose byte count does not fit in 64 bits is never complete.
    EXPECT_FALSE(plat::pixelDataComplete(sized(0x7FFFFFFF, 0x7FFFFFFF, 65535, 0), bytes.data(), bytes.size()));
}

TEST(BitmapPixels, RunLengthStreamsMustReachTheirEnd) {
    const struct {
        const char* name;
        int compression;
        Bytes stream;  // of a picture 4 wide and 3 high
        bool complete;
    } cases[] = {
        {"runs, line ends, a move, end code", 1, {2, 5, 0, 0, 0, 2, 1, 1, 1, 7, 0, 1}, true},
        {"three line ends, no end code", 1, {4, 5, 0, 0, 4, 6, 0, 0, 4, 7, 0, 0}, true},
        {"two line ends, then nothing", 1, {4, 5, 0, 0, 4, 6, 0, 0}, false},
        {"a run without its value", 1, {4}, false},
        {"an escape without its code", 1, {4, 5, 0}, false},
        {"a move without its offsets", 1, {0, 2, 1}, false},
        {"a move past the last row, one line end", 1, {0, 2, 0, 9, 0, 0}, true},
        {"four values as they are", 1, {0, 4, 1, 2, 3, 4, 0, 1}, true},
        {"four values, one missing", 1, {0, 4, 1, 2, 3}, false},
        {"three values padded to a word", 1, {0, 3, 1, 2, 3, 0, 0, 1}, true},
        {"three values, the padding taken for the end code", 1, {0, 3, 1, 2, 3, 0, 1}, false},
        {"4-bit: five values in three bytes and a pad", 2, {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}, true},
        {"4-bit: five values, no pad", 2, {0, 5, 0x12, 0x34, 0x50, 0, 1}, false},
        {"empty", 1, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::pixelDataComplete(sized(4, 3, c.compression == 1 ? 8 : 4, c.compression), c.stream.data(),
                                          c.stream.size()),
                  c.complete);
    }
}

// The most a run-length stream may take: 4 bytes a pixel, 2 a row and 2;
// the largest value when that does not fit in 64 bits.
TEST(BitmapPixels, RunLengthLimitFromThePictureSize) {
    const struct {
        std::int64_t width, height;
        std::uint64_t limit;
    } cases[] = {
        {1, 1, 8},
        {4, 4, 74},
        {4, 3, 56},
        {3000, 2000, 24'004'002},
        {0x7FFFFFFF, 0x80000000, 4 * 0x7FFFFFFFull * 0x80000000ull + 2 * 0x80000000ull + 2},
        {0x7FFFFFFFFFFFFFFF, 0x7FFFFFFFFFFFFFFF, std::numeric_limits<std::uint64_t>::max()},
        {0x100000000, 0x100000000, std::numeric_limits<std::uint64_t>::max()},  // 2^66 and more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        for (int compression : {1, 2})
            EXPECT_EQ(plat::runLengthLimit(sized(c.width, c.height, compression == 1 ? 8 : 4, compression)), c.limit);
    }
}

// A stream that moves past every pixel one at a time, the costliest a
// picture can honestly take: 4 bytes a pixel and a line end a row, less the
// last row's, whose end code closes the picture (2 bytes under the limit).
// Padded to the limit it still ends in time; past it, it does not.
TEST(BitmapPixels, RunLengthStreamsEndWithinTheLimit) {
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{7, 4}}) {
        for (int compression : {1, 2}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << ", compression " << compression);
            const BitmapHeader h = sized(width, height, compression == 1 ? 8 : 4, compression);
            Bytes moves;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    moves.insert(moves.end(), {0, 2, 1, 0});
                if (y + 1 < height)
                    moves.insert(moves.end(), {0, 0});
            }
            const Bytes end{0, 1};
            const Bytes run{1, 3};  // 2 bytes
            Bytes costliest = moves;
            costliest.insert(costliest.end(), end.begin(), end.end());
            ASSERT_EQ(costliest.size() + 2, plat::runLengthLimit(h));
            EXPECT_TRUE(plat::pixelDataComplete(h, costliest.data(), costliest.size()));
            Bytes atTheLimit = moves;
            atTheLimit.insert(atTheLimit.end(), run.begin(), run.end());
            atTheLimit.insert(atTheLimit.end(), end.begin(), end.end());
            ASSERT_EQ(atTheLimit.size(), plat::runLengthLimit(h));
            EXPECT_TRUE(plat::pixelDataComplete(h, atTheLimit.data(), atTheLimit.size()));
            Bytes pastIt = moves;
            for (int k = 0; k < 2; ++k) pastIt.insert(pastIt.end(), run.begin(), run.end());
            pastIt.insert(pastIt.end(), end.begin(), end.end());
            EXPECT_FALSE(plat::pixelDataComplete(h, pastIt.data(), pastIt.size()));
        }
    }
}

// A source of a stream followed by `junk` more bytes of `filler`, counting
// what it hands out.
struct CountingSource {
    Bytes stream;
    std::size_t junk;
    std::uint8_t filler[2];
    std::uint64_t handed = 0;

    std::size_t operator()(std::uint8_t* into, std::size_t most) {
        std::size_t n = 0;
        for (; n < most && handed < stream.size() + junk; ++n, ++handed)
            into[n] = handed < stream.size() ? stream[handed] : filler[(handed - stream.size()) % 2];
        return n;
    }
};

// What follows a run-length stream is not read, however long: a complete
// stream is read no further than the limit past its start, and a stream
// that never ends is given up at the limit.
TEST(BitmapPixels, RunLengthStreamsAreReadNoFurtherThanTheLimit) {
    const std::size_t junk = 8u << 20;
    const struct {
        const char* name;
        Bytes stream;            // of a picture 4 x 4
        std::uint8_t filler[2];  // the junk after it, repeated
        bool complete;
    } cases[] = {
        {"rows of one run, then junk", {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0, 4, 4, 0, 0, 0, 1}, {0xFF, 0xFF}, true},
        {"the end code, then junk", {4, 1, 0, 0, 0, 1}, {0x00, 0x00}, true},
        {"runs that never end a line", {}, {0x01, 0x05}, false},
        {"values as they are, without end", {0, 4, 1, 2, 3, 4}, {0x00, 0x04}, false},
    };
    for (const auto& c : cases) {
        for (int compression : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << ", compression " << compression);
            const BitmapHeader h = sized(4, 4, compression == 1 ? 8 : 4, compression);
            CountingSource source{c.stream, junk, {c.filler[0], c.filler[1]}};
            EXPECT_EQ(plat::runLengthComplete(h, std::ref(source)), c.complete);
            EXPECT_LE(source.handed, plat::runLengthLimit(h));
            if (!c.complete) {
                EXPECT_EQ(source.handed, plat::runLengthLimit(h)) << "given up only at the limit";
            }
        }
    }
}

// Where the masks come from: 5-5-5 for an uncompressed 16-bit picture, the
// three words after a 40-byte header with bit fields, the header's own
// fields in a longer one; none at other depths or where the file ends.
TEST(BitmapHeader, ColourMasksAndRowOrder) {
    auto withFields = [](int bits, int compression, std::uint32_t infoSize, std::int32_t height) {
        Bytes b = infoFile(3, height, bits, 0, {}, 14 + infoSize + 12);
        b[14] = std::uint8_t(infoSize);
        b[14 + 16] = std::uint8_t(compression);
        const std::uint32_t masks[3] = {0x00F00000, 0x0000F000, 0x000000F0};
        // After a 40-byte header and in the fields of a longer one alike.
        const std::size_t at = 14 + 40;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i) b[at + 4 * k + i] = std::uint8_t(masks[k] >> (8 * i));
        return b;
    };
    const struct {
        const char* name;
        Bytes file;
        std::uint32_t red, green, blue;
        bool topDown;
    } cases[] = {
        {"16-bit uncompressed", withFields(16, 0, 40, 4), 0x7C00, 0x03E0, 0x001F, false},
        {"16-bit uncompressed, top-down", withFields(16, 0, 40, -4), 0x7C00, 0x03E0, 0x001F, true},
        {"16-bit, after a 40-byte header", withFields(16, 3, 40, 4), 0x00F00000, 0x0000F000, 0x000000F0, false},
        {"32-bit, in a 56-byte header", withFields(32, 3, 56, -2), 0x00F00000, 0x0000F000, 0x000000F0, true},
        {"32-bit, in a 124-byte header", withFields(32, 3, 124, 2), 0x00F00000, 0x0000F000, 0x000000F0, false},
        {"32-bit uncompressed: none", withFields(32, 0, 40, 4), 0, 0, 0, false},
        {"24-bit with bit fields: none", withFields(24, 3, 40, 4), 0, 0, 0, false},
        {"a 44-byte header: none", withFields(16, 3, 44, 4), 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BitmapHeader> h = parse(c.file);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->redMask, c.red);
        EXPECT_EQ(h->greenMask, c.green);
        EXPECT_EQ(h->blueMask, c.blue);
        EXPECT_EQ(h->topDown, c.topDown);
    }
    // Masks cut off by the end of the bytes read: none.
    Bytes cut = withFields(16, 3, 40, 4);
    cut.resize(14 + 40 + 8);
    const std::optional<BitmapHeader> h = parse(cut);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->redMask | h->greenMask | h->blueMask, 0u);
    EXPECT_FALSE(plat::colorMasksValid(*h));
}

// A channel of any width from 1 to 32 bits: all ones 255, zero 0, and a
// value between scaled by 255 / max and rounded to the nearest integer.
TEST(BitmapPixels, ChannelsAreScaledOverTheWholeRange) {
    const struct {
        int bits;
        std::uint32_t red, green, blue;  // masks
        std::uint32_t pixel;
        Rgb colour;
    } cases[] = {
        {16, 0x7C00, 0x03E0, 0x001F, 0x7FFF, 0xFFFFFF},
        {16, 0x7C00, 0x03E0, 0x001F, 0x0000, 0x000000},
        {16, 0x7C00, 0x03E0, 0x001F, 0x4210, 0x848484},  // 16 of 31: 131.6
        {16, 0x7C00, 0x03E0, 0x001F, 0x0C63, 0x191919},  // 3 of 31: 24.7
        {16, 0xF800, 0x07E0, 0x001F, 0xFFFF, 0xFFFFFF},
        {16, 0xF800, 0x07E0, 0x001F, 0x0400, 0x008200},  // green 32 of 63: 129.5
        {16, 0xF800, 0x07E0, 0x001F, 0x0020, 0x000400},  // green 1 of 63: 4.05
        {16, 0x8000, 0x4000, 0x3FFF, 0xC000, 0xFFFF00},  // one bit each for red and green
        {16, 0x8000, 0x4000, 0x3FFF, 0x2000, 0x000080},  // blue 8192 of 16383: 127.5
        {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x3FFFFFFF, 0xFFFFFF},
        {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x20080200, 0x808080},  // 512 of 1023: 127.6
        {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x00000003, 0x000001},  // 3 of 1023: 0.748
        {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x00000002, 0x000000},  // 2 of 1023: 0.499
        {32, 0x80000000, 0x7FFFFFFE, 0x00000001, 0xFFFFFFFF, 0xFFFFFF},  // a 30-bit green
        {32, 0x80000000, 0x7FFFFFFE, 0x00000001, 0x40000000, 0x008000},  // 2^29 of 2^30 - 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pixel << " masks " << c.red << " " << c.green << " "
                                        << c.blue);
        BitmapHeader h;
        h.width = 2;
        h.height = 1;
        h.bitsPerPixel = c.bits;
        h.compression = 3;
        h.redMask = c.red;
        h.greenMask = c.green;
        h.blueMask = c.blue;
        ASSERT_TRUE(plat::colorMasksValid(h));
        Bytes row;
        for (int x = 0; x < 2; ++x) {
            if (c.bits == 16)
                put16(row, c.pixel);
            else
                put32(row, c.pixel);
        }
        std::uint32_t out[2] = {};
        plat::decodeMaskedRow(h, row.data(), out);
        EXPECT_EQ(out[0], 0xFF000000u | c.colour);
        EXPECT_EQ(out[1], out[0]);
    }
}

// The masks the format allows: one run of bits each, all three present,
// within the pixel, sharing no bit; and only at the depths that have them.
TEST(BitmapPixels, WhichMasksAreValid) {
    const struct {
        int bits, compression;
        std::uint32_t red, green, blue;
        bool valid;
    } cases[] = {
        {16, 0, 0x7C00, 0x03E0, 0x001F, true},
        {16, 3, 0xF800, 0x07E0, 0x001F, true},
        {16, 3, 0x001F, 0x07E0, 0xF800, true},
        {32, 3, 0xFFE00000, 0x001FFC00, 0x000003FF, true},
        {32, 3, 0xFF000000, 0x0000FF00, 0x000000FF, true},
        {16, 3, 0, 0x07E0, 0x001F, false},
        {16, 3, 0xF800, 0, 0x001F, false},
        {16, 3, 0xF800, 0x07E0, 0, false},
        {16, 3, 0xFC00, 0x07E0, 0x001F, false},   // red and green share a bit
        {32, 3, 0x00FF0000, 0x00FF0000, 0xFF, false},
        {16, 3, 0xF000, 0x07E0, 0x801F, false},   // blue in two runs
        {16, 3, 0x10000, 0x07E0, 0x001F, false},  // red outside the pixel
        {16, 3, 0x00FF0000, 0x0000FF00, 0x000000FF, false},
        {24, 3, 0xFF0000, 0x00FF00, 0x0000FF, false},  // no masks at 24 bits
        {32, 0, 0xFF0000, 0x00FF00, 0x0000FF, false},  // nor uncompressed 32
        {8, 3, 0xE0, 0x1C, 0x03, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << std::hex << c.red << " " << c.green << " "
                                        << c.blue);
        BitmapHeader h = sized(3, 3, c.bits, c.compression);
        h.redMask = c.red;
        h.greenMask = c.green;
        h.blueMask = c.blue;
        EXPECT_EQ(plat::colorMasksValid(h), c.valid);
    }
}

}  // namespace
