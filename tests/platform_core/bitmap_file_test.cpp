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

}  // namespace
