// The BMP headers the platform reads itself: size, bits and the colour table
// in the file's order.
#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
