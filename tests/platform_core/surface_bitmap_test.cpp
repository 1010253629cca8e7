// Bitmap files on the surface: drawing (with the palette they bring), saving
// a rectangle as a 24-bit BMP, and files that cannot be read.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "platform/bitmap_file.h"
#include "platform/surface.h"
#include "tests/support/address_space.h"
#include "tests/support/unwritten_pipe.h"

namespace {

using plat::Rgb;
using plat::Surface;

class SurfaceBitmap : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

    static QByteArray readAll(const std::string& p) {
        QFile f(QString::fromStdString(p));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAll(const std::string& p, const QByteArray& bytes) {
        QFile f(QString::fromStdString(p));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir_;
};

std::uint32_t le32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

void put16(QByteArray& b, std::uint32_t v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A BMP file written byte by byte: file header, 40-byte info header, colour
// table (blue, green, red, 0 per entry) and the pixel data as given.
QByteArray bmpFile(std::int32_t width, std::int32_t height, int bits, const std::vector<Rgb>& table,
                   int compression, const QByteArray& pixels, int colorsUsed = 0) {
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(table.size());
    QByteArray b("BM");
    put32(b, offset + std::uint32_t(pixels.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, std::uint32_t(width));
    put32(b, std::uint32_t(height));
    put16(b, 1);
    put16(b, std::uint32_t(bits));
    put32(b, std::uint32_t(compression));
    put32(b, std::uint32_t(pixels.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, std::uint32_t(colorsUsed));
    put32(b, 0);
    for (Rgb c : table) {
        b.append(char(c & 0xFF));
        b.append(char((c >> 8) & 0xFF));
        b.append(char((c >> 16) & 0xFF));
        b.append('\0');
    }
    return b + pixels;
}

// Uncompressed rows of 1 or 4 bits per pixel, bottom row first, each padded
// to 4 bytes; index(x, y) counts y from the top.
template <class Index>
QByteArray packedRows(int width, int height, int bits, Index index) {
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    QByteArray out;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int bit = x * bits;
            const int shift = 8 - bits - bit % 8;
            row[bit / 8] = char(std::uint8_t(row[bit / 8]) | (index(x, y) << shift));
        }
        out += row;
    }
    return out;
}

// A 4x3 picture of 20 colours (so Qt writes it with 8 bits per pixel) whose
// entry 12 is green.
QImage indexedPicture() {
    QImage img(4, 3, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 20; ++i)
        table.push_back(qRgb(i * 10, 255 - i * 10, i * 5));
    table[12] = qRgb(0, 255, 0);
    table[3] = qRgb(0x12, 0x34, 0x56);
    img.setColorTable(table);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(x, y, (x + y) % 2 ? 12 : 3);
    return img;
}

// Loads `file` at (x, y) on a grey 20 x 20 surface: refused, with nothing
// drawn and the palette left standard.
void expectRefused(const std::string& file, int x = 0, int y = 0) {
    Surface s(20, 20);
    s.setBackgroundRgb(0x333333);
    s.clear();
    const unsigned long g = s.generation();
    EXPECT_EQ(s.loadBitmap(file, x, y), -1);
    EXPECT_EQ(s.generation(), g);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(s.paletteEntry(i), plat::kStandardColors[i]) << "entry " << i;
    for (int py = 0; py < 20; ++py)
        for (int px = 0; px < 20; ++px)
            ASSERT_EQ(s.pixel(px, py), 0x333333u) << px << "," << py;
}

TEST_F(SurfaceBitmap, IndexedBitmapReplacesThePaletteItCovers) {
    const std::string file = path("eight.bmp");
    ASSERT_TRUE(indexedPicture().save(QString::fromStdString(file), "BMP"));
    ASSERT_EQ(le32(readAll(file), 28) & 0xFFFF, 8u) << "fixture must be an 8-bit BMP";

    Surface s(20, 20);
    s.setBackgroundRgb(0x333333);
    s.clear();
    s.setPaletteEntry(40, 0xABCDEF);
    ASSERT_EQ(s.loadBitmap(file, 5, 6), 0);

    EXPECT_EQ(s.paletteEntry(12), 0x00FF00u);
    EXPECT_EQ(s.paletteEntry(3), 0x123456u);
    EXPECT_EQ(s.paletteEntry(19), plat::rgb(190, 65, 95));
    EXPECT_EQ(s.paletteEntry(40), 0xABCDEFu) << "entries beyond the colour table stay";
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.pixel(5 + x, 6 + y), (x + y) % 2 ? 0x00FF00u : 0x123456u) << x << "," << y;
    EXPECT_EQ(s.pixel(4, 6), 0x333333u);
    EXPECT_EQ(s.pixel(9, 6), 0x333333u);
    EXPECT_EQ(s.pixel(5, 9), 0x333333u);

    s.setColorIndex(12);
    EXPECT_EQ(s.color(), 0x00FF00u);
    s.setStandardPalette();
    s.setColorIndex(12);
    EXPECT_EQ(s.color(), 0xFF0000u);
}

// Pictures of 1 and 4 bits bring their colour table in the file's order: a
// later drawing by palette index takes the colour the picture shows for that
// index.
struct PaletteCase {
    const char* name;
    int bits;
    std::vector<Rgb> table;
    int colorsUsed;
};

TEST_F(SurfaceBitmap, FewColourBitmapsKeepTheFilesPaletteOrder) {
    std::vector<Rgb> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(plat::rgb(255 - i * 13, i * 16, (i * 77) % 256));
    const PaletteCase cases[] = {
        {"1-bit, brighter entry last", 1, {0x0000FF, 0xFF0000}, 0},
        {"1-bit, black then white", 1, {0x000000, 0xFFFFFF}, 2},
        {"1-bit, white then black", 1, {0xFFFFFF, 0x000000}, 0},
        {"4-bit, full table", 4, sixteen, 0},
        {"4-bit, five colours used", 4, {0x102030, 0xFFFFFF, 0x000000, 0x00FF00, 0x808080}, 5},
    };
    const int width = 13, height = 5;
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = int(c.table.size());
        auto index = [&](int x, int y) { return (x * 3 + y * 5) % count; };
        const std::string file = path("few.bmp");
        writeAll(file, bmpFile(width, height, c.bits, c.table, 0, packedRows(width, height, c.bits, index),
                               c.colorsUsed));

        Surface s(30, 20);
        s.setBackgroundRgb(0x333333);
        s.clear();
        ASSERT_EQ(s.loadBitmap(file, 2, 3), 0);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(s.paletteEntry(i), c.table[i]) << "entry " << i;
        for (int i = count; i < 16; ++i)
            EXPECT_EQ(s.paletteEntry(i), plat::kStandardColors[i]) << "entry " << i << " is not in the file";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(s.pixel(2 + x, 3 + y), c.table[index(x, y)]) << x << "," << y;
        // Drawing by index next to the picture: the same colours.
        for (int i = 0; i < count; ++i) {
            s.setColorIndex(i);
            s.setPixel(20, i);
            EXPECT_EQ(s.pixel(20, i), c.table[i]) << "drawn with entry " << i;
        }
    }
}

TEST_F(SurfaceBitmap, TrueColourBitmapLeavesThePaletteAndClipsAtTheEdges) {
    QImage img(6, 5, QImage::Format_RGB888);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            img.setPixel(x, y, qRgb(x * 40, y * 50, 7));
    const std::string file = path("true.bmp");
    ASSERT_TRUE(img.save(QString::fromStdString(file), "BMP"));

    Surface s(10, 8);
    s.setBackgroundRgb(0x333333);
    s.clear();
    ASSERT_EQ(s.loadBitmap(file, -2, 5), 0);  // hangs off the left and bottom
    EXPECT_EQ(s.paletteEntry(12), 0xFF0000u);
    for (int y = 5; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.pixel(x, y), plat::rgb((x + 2) * 40, (y - 5) * 50, 7)) << x << "," << y;
    EXPECT_EQ(s.pixel(4, 5), 0x333333u);
    EXPECT_EQ(s.pixel(0, 4), 0x333333u);

    EXPECT_EQ(s.loadBitmap(file, 5000, -4000), 0) << "a picture wholly off the surface is read and clipped away";
}

// An 8-bit run-length picture that is small on disk and large once decoded:
// bands of 1000 pixels, each of one colour, in four colours.
constexpr int kBand = 1000;
int bandIndex(int x, int y) { return (x / kBand + 2 * (y / kBand)) % 4; }

QByteArray rle8Bands(int width, int height) {
    QByteArray out;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width;) {
            const int run = std::min({255, width - x, kBand - x % kBand});
            out.append(char(run));
            out.append(char(bandIndex(x, y)));
            x += run;
        }
        out.append('\0');
        out.append('\0');  // end of line
    }
    out.append('\0');
    out.append('\1');  // end of picture
    return out;
}

const std::vector<Rgb> kBandColors{0x112233, 0x445566, 0x778899, 0xAABBCC};

TEST_F(SurfaceBitmap, LargePictureLoadsAndItsVisiblePartIsDrawn) {
    const int width = 12000, height = 12000;
    // Fixture: one byte a pixel decoded is past the 128 MB that Qt's image
    // reader allows by default, while the file stays small.
    ASSERT_GT(std::int64_t(width) * height, std::int64_t(128) << 20);
    const QByteArray bytes = bmpFile(width, height, 8, kBandColors, 1, rle8Bands(width, height), 4);
    ASSERT_LT(bytes.size(), 4 << 20);
    const std::string file = path("large.bmp");
    writeAll(file, bytes);

    Surface s(64, 48);
    const int left = 5980, top = 2990;  // across band borders in x and y
    ASSERT_EQ(s.loadBitmap(file, -left, -top), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.paletteEntry(i), kBandColors[i]);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(s.pixel(x, y), kBandColors[bandIndex(left + x, top + y)]) << x << "," << y;
}

TEST_F(SurfaceBitmap, PicturePastTheCapIsRefused) {
    // 400 million pixels in a file of a few bytes: refused from its header.
    const std::int32_t side = 20000;
    ASSERT_GT(std::int64_t(side) * side, Surface::kMaxBitmapPixels);
    const std::string file = path("huge.bmp");
    writeAll(file, bmpFile(side, side, 8, kBandColors, 1, QByteArray("\0\1", 2), 4));
    expectRefused(file);
}

TEST_F(SurfaceBitmap, SavedRectangleIsA24BitBmpThatLoadsBackEqual) {
    Surface s(40, 30);
    s.setBackgroundRgb(0x202020);
    s.clear();
    s.setColorRgb(0xFF8000);
    s.rectangle(true, 3, 4, 12, 9);
    s.setColorRgb(0x0000FF);
    s.ellipse(false, 5, 2, 15, 14);
    s.setColorRgb(0x00FFFF);
    s.setPixel(16, 15);

    const std::string file = path("part.bmp");
    ASSERT_EQ(s.saveBitmap(file, 16, 15, 2, 1), 0);  // corners given reversed
    const QByteArray bytes = readAll(file);
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(bytes, 18), 15u) << "width";
    EXPECT_EQ(le32(bytes, 22), 15u) << "height";
    EXPECT_EQ(le32(bytes, 28) & 0xFFFF, 24u) << "bits per pixel";
    EXPECT_EQ(le32(bytes, 30), 0u) << "uncompressed";

    Surface back(40, 30);
    back.setBackgroundRgb(0x333333);
    back.clear();
    ASSERT_EQ(back.loadBitmap(file, 20, 12), 0);
    for (int y = 1; y <= 15; ++y)
        for (int x = 2; x <= 16; ++x)
            ASSERT_EQ(back.pixel(x + 18, y + 11), s.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(back.pixel(19, 12), 0x333333u);
    EXPECT_EQ(back.pixel(35, 12), 0x333333u);
}

TEST_F(SurfaceBitmap, SavingClipsToTheSurfaceAndReportsFailures) {
    Surface s(10, 8);
    const std::string clipped = path("clipped.bmp");
    ASSERT_EQ(s.saveBitmap(clipped, -5, -5, 3, 100), 0);
    const QByteArray bytes = readAll(clipped);
    ASSERT_GE(bytes.size(), 30);
    EXPECT_EQ(le32(bytes, 18), 4u);
    EXPECT_EQ(le32(bytes, 22), 8u);

    EXPECT_EQ(s.saveBitmap(path("missing-folder/x.bmp"), 0, 0, 3, 3), -1);
    EXPECT_EQ(s.saveBitmap(path("outside.bmp"), 20, 20, 30, 30), -1);
}

TEST_F(SurfaceBitmap, UnreadableFilesDrawNothing) {
    const std::string good = path("good.bmp");
    ASSERT_TRUE(indexedPicture().save(QString::fromStdString(good), "BMP"));
    const QByteArray whole = readAll(good);
    writeAll(path("truncated.bmp"), whole.left(40));
    writeAll(path("garbage.bmp"), QByteArray("BM") + QByteArray(100, '\x7f'));
    writeAll(path("empty.bmp"), QByteArray());

    for (const char* name : {"absent.bmp", "truncated.bmp", "garbage.bmp", "empty.bmp"}) {
        SCOPED_TRACE(name);
        expectRefused(path(name), 2, 2);
    }
}

// A name that leads to no plain file is refused without being opened: a
// pipe nobody writes to would hold the reader up for good. A link to a plain
// file is the file.
TEST_F(SurfaceBitmap, NamesThatAreNoPlainFileAreRefusedUnopened) {
    UnwrittenPipe pipe(path("pipe.bmp"));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path("folder.bmp"))));
    const std::string good = path("good.bmp");
    ASSERT_TRUE(indexedPicture().save(QString::fromStdString(good), "BMP"));
    ASSERT_EQ(::symlink(good.c_str(), path("link.bmp").c_str()), 0);
    ASSERT_EQ(::symlink(pipe.path().c_str(), path("link-to-pipe.bmp").c_str()), 0);
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {pipe.path(), false},
        {path("link-to-pipe.bmp"), false},
        {"/dev/null", false},
        {path("folder.bmp"), false},
        {path("link.bmp"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::readBitmapHeader(c.name).has_value(), c.plain);
        if (c.plain) {
            Surface s(20, 20);
            EXPECT_EQ(s.loadBitmap(c.name, 0, 0), 0);
            EXPECT_EQ(s.pixel(1, 0), indexedPicture().pixel(1, 0) & 0xFFFFFFu);
        } else {
            expectRefused(c.name);
        }
    }
    EXPECT_EQ(pipe.readersSeen(), 0);
}

// Pixel data that ends before the last row: refused, nothing drawn, the
// palette kept. The pictures of the program folder, cut short.
TEST_F(SurfaceBitmap, PicturesCutShortAreRefused) {
    for (const char* name : {"TB/Tramora_e.bmp", "TB/Logo.bmp"}) {
        SCOPED_TRACE(name);
        const QByteArray whole = readAll(std::string(TEST_PROGRAM_FOLDER) + "/" + name);
        ASSERT_GT(whole.size(), 2000);
        const std::string copy = path("copy.bmp");
        writeAll(copy, whole);
        Surface full(20, 20);
        ASSERT_EQ(full.loadBitmap(copy, 0, 0), 0) << "the whole picture loads";

        for (qsizetype keep : {qsizetype(100000), whole.size() / 2, whole.size() - 1}) {
            if (keep >= whole.size())
                continue;
            SCOPED_TRACE(keep);
            writeAll(copy, whole.left(keep));
            expectRefused(copy);
        }
    }
}

TEST_F(SurfaceBitmap, RunLengthStreamsCutShortAreRefused) {
    const int width = 3000, height = 2000;
    const QByteArray whole = bmpFile(width, height, 8, kBandColors, 1, rle8Bands(width, height), 4);
    const std::string file = path("rle.bmp");
    // Without its end code the stream still ends its last row: complete.
    writeAll(file, whole.left(whole.size() - 2));
    Surface full(20, 20);
    EXPECT_EQ(full.loadBitmap(file, -2990, -990), 0);
    // Cut inside the last line end, before it, and in the middle.
    for (qsizetype cut : {qsizetype(3), qsizetype(4), whole.size() / 2}) {
        SCOPED_TRACE(cut);
        writeAll(file, whole.left(whole.size() - cut));
        expectRefused(file, -2990, -990);
    }
}

// A run-length picture followed by far more bytes than its stream may take
// loads as before, and what follows is not read: the check of the stream
// holds a few kilobytes, not the rest of the file. Run in a child whose
// address space is capped a little above what it uses; the gigabyte after
// the stream is a hole in the file, so that it costs no disk.
// Ends with 0 when the picture before the hole is read as complete and drawn.
[[noreturn]] void loadBeforeTheHole(const std::string& file) {
    Surface s(8, 8);
    const std::optional<plat::BitmapHeader> header = plat::readBitmapHeader(file);
    if (!header)
        std::_Exit(10);
    if (!test_support::capAddressSpace(64 << 20))
        std::_Exit(11);
    if (!plat::readPixelDataComplete(file, *header))
        std::_Exit(13);
    if (s.loadBitmap(file, 0, 0) != 0)
        std::_Exit(14);
    // Rows of entries 1, 2, 3, 0 from the bottom up.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (s.pixel(x, 3 - y) != kBandColors[(y + 1) % 4])
                std::_Exit(15);
    std::_Exit(0);
}

TEST(SurfaceBitmapDeathTest, WhatFollowsARunLengthStreamIsNotRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath("trailing.bmp").toStdString();
    const QByteArray stream("\x04\x01\x00\x00\x04\x02\x00\x00\x04\x03\x00\x00\x04\x00\x00\x00\x00\x01", 18);
    {
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bmpFile(4, 4, 8, kBandColors, 1, stream, 4)), 14 + 40 + 16 + 18);
        // Junk that never ends a run-length stream (runs of one pixel), then
        // the hole.
        ASSERT_EQ(f.write(QByteArray(64 << 10, '\x01')), 64 << 10);
        ASSERT_TRUE(f.resize(f.size() + (qint64(1) << 30)));
    }
    EXPECT_EXIT(loadBeforeTheHole(file), ::testing::ExitedWithCode(0), "");
}

// Pixels a run-length stream skips (a move, a line ended early) take the
// first colour of the table, whatever memory held before.
TEST_F(SurfaceBitmap, PixelsARunLengthStreamSkipsTakeTheFirstColour) {
    const int width = 200, height = 5;
    // Bottom row: a run of 10, then the line ends. Next row: nothing. On the
    // third, a move 7 right and 1 up, a run of 3 on the fourth, and the end
    // of the picture.
    const QByteArray stream("\x0a\x02\x00\x00\x00\x00\x00\x02\x07\x01\x03\x03\x00\x01", 14);
    const std::string file = path("skips.bmp");
    writeAll(file, bmpFile(width, height, 8, kBandColors, 1, stream, 4));
    auto expected = [&](int x, int row) {  // row counted from the bottom
        if (row == 0 && x < 10)
            return kBandColors[2];
        if (row == 3 && x >= 7 && x < 10)
            return kBandColors[3];
        return kBandColors[0];
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        {
            // Leave freed memory of the size the decoder asks for full of a
            // value that is no entry of the table.
            std::vector<QImage> dirty;
            for (int i = 0; i < 8; ++i) {
                dirty.emplace_back(width, height, QImage::Format_Indexed8);
                dirty.back().fill(0xEE);
            }
        }
        Surface s(width, height);
        ASSERT_EQ(s.loadBitmap(file, 0, 0), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(s.pixel(x, y), expected(x, height - 1 - y)) << x << "," << y;
    }
}

}  // namespace

namespace {

// A picture of 16 or 32 bits a pixel whose colours are packed by masks.
struct Masked {
    int bits = 16;
    int compression = 0;  // 0 uncompressed (5-5-5), 3 bit fields
    int infoSize = 40;    // 40: the masks follow the header; 108: inside it
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    bool topDown = false;
};

int lowBit(std::uint32_t m) {
    int s = 0;
    while (m && !(m >> s & 1)) ++s;
    return s;
}
std::uint32_t maxOf(std::uint32_t m) { return m >> lowBit(m); }

// The channel values of pixel (x, y), y from the top: the first pixel all
// ones, the second zero, the rest spread over each channel's range.
std::uint32_t channelValue(std::uint32_t mask, int x, int y, int k) {
    const std::uint64_t max = maxOf(mask);
    if (x == 0 && y == 0) return std::uint32_t(max);
    if (x == 1 && y == 0) return 0;
    return std::uint32_t((std::uint64_t(x * 37 + y * 101 + k * 53) * 2654435761u) % (max + 1));
}

std::uint32_t packedPixel(const Masked& m, int x, int y) {
    std::uint32_t p = 0;
    for (int k = 0; k < 3; ++k) p |= channelValue(m.masks[k], x, y, k) << lowBit(m.masks[k]);
    return p;
}

// The colour a channel of `max` shows, computed apart from the decoder.
int scaled(std::uint32_t v, std::uint32_t max) { return int(std::lround(double(v) * 255.0 / double(max))); }

Rgb expectedColor(const Masked& m, int x, int y) {
    int c[3];
    for (int k = 0; k < 3; ++k) c[k] = scaled(channelValue(m.masks[k], x, y, k), maxOf(m.masks[k]));
    return plat::rgb(c[0], c[1], c[2]);
}

QByteArray maskedFile(const Masked& m, int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
    const bool masksAfter = m.compression == 3 && m.infoSize == 40;
    const std::uint32_t offset = 14 + std::uint32_t(m.infoSize) + (masksAfter ? 12 : 0);
    const int rowBytes = (width * m.bits + 31) / 32 * 4;
    QByteArray rows;
    for (int r = 0; r < height; ++r) {
        const int y = m.topDown ? r : height - 1 - r;
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            if (m.bits == 16)
                put16(row, pixel(x, y));
            else
                put32(row, pixel(x, y));
        }
        row.append(QByteArray(rowBytes - row.size(), '\0'));
        rows += row;
    }
    QByteArray b("BM");
    put32(b, offset + std::uint32_t(rows.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, std::uint32_t(m.infoSize));
    put32(b, std::uint32_t(width));
    put32(b, std::uint32_t(m.topDown ? -height : height));
    put16(b, 1);
    put16(b, std::uint32_t(m.bits));
    put32(b, std::uint32_t(m.compression));
    put32(b, std::uint32_t(rows.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    if (m.compression == 3 || m.infoSize > 40)
        for (std::uint32_t mask : m.masks) put32(b, mask);
    b.append(QByteArray(int(offset) - b.size(), '\0'));  // alpha mask and the rest of a long header
    return b + rows;
}

}  // namespace

// Pixels packed by masks show the file's colours over the whole range: a
// channel of all ones is 255, zero is 0, and a value between is scaled
// (v * 255 / max, rounded). Every pixel is compared.
TEST_F(SurfaceBitmap, MaskedPixelsShowTheFilesColoursOverTheWholeRange) {
    const struct {
        const char* name;
        Masked m;
    } cases[] = {
        {"16-bit 5-5-5, uncompressed, bottom-up", {16, 0, 40, {0x7C00, 0x03E0, 0x001F}, false}},
        {"16-bit 5-5-5, uncompressed, top-down", {16, 0, 40, {0x7C00, 0x03E0, 0x001F}, true}},
        {"16-bit 5-6-5, bit fields", {16, 3, 40, {0xF800, 0x07E0, 0x001F}, false}},
        {"16-bit 5-6-5, bit fields, top-down", {16, 3, 40, {0xF800, 0x07E0, 0x001F}, true}},
        {"16-bit 5-6-5, masks in a 108-byte header", {16, 3, 108, {0xF800, 0x07E0, 0x001F}, false}},
        {"16-bit 4-4-4 with 4 bits unused", {16, 3, 40, {0x0F00, 0x00F0, 0x000F}, false}},
        {"16-bit 1-9-6, blue first", {16, 3, 40, {0x8000, 0x7FC0, 0x003F}, true}},
        {"32-bit 8-8-8 bit fields", {32, 3, 40, {0x00FF0000, 0x0000FF00, 0x000000FF}, false}},
        {"32-bit 10-10-10 bit fields", {32, 3, 124, {0x3FF00000, 0x000FFC00, 0x000003FF}, false}},
        {"32-bit 11-11-10, top bit used", {32, 3, 40, {0xFFE00000, 0x001FFC00, 0x000003FF}, true}},
    };
    const int width = 7, height = 5;  // odd widths: rows padded
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("masked.bmp");
        writeAll(file, maskedFile(c.m, width, height, [&](int x, int y) { return packedPixel(c.m, x, y); }));

        Surface s(12, 10);
        s.setBackgroundRgb(0x333333);
        s.clear();
        ASSERT_EQ(s.loadBitmap(file, 2, 3), 0);
        EXPECT_EQ(s.pixel(2, 3), 0xFFFFFFu) << "all ones";
        EXPECT_EQ(s.pixel(3, 3), 0x000000u) << "zero";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(s.pixel(2 + x, 3 + y), expectedColor(c.m, x, y)) << x << "," << y;
        EXPECT_EQ(s.pixel(1, 3), 0x333333u);
        EXPECT_EQ(s.pixel(9, 3), 0x333333u);
        EXPECT_EQ(s.pixel(2, 8), 0x333333u);
        EXPECT_EQ(s.paletteEntry(12), 0xFF0000u) << "no palette comes with the picture";
    }
}

// The values a user meets in a 5-5-5 picture, written out: white, black, a
// middle grey and each primary at full strength.
TEST_F(SurfaceBitmap, SixteenBitWhiteIsWhite) {
    const std::uint32_t values[] = {0x7FFF, 0x0000, 0x4210, 0x7C00, 0x03E0, 0x001F, 0x0421};
    const Rgb colours[] = {0xFFFFFF, 0x000000, 0x848484, 0xFF0000, 0x00FF00, 0x0000FF, 0x080808};
    const Masked m;
    const std::string file = path("white.bmp");
    writeAll(file, maskedFile(m, 7, 1, [&](int x, int) { return values[x]; }));
    Surface s(10, 4);
    ASSERT_EQ(s.loadBitmap(file, 0, 0), 0);
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(s.pixel(x, 0), colours[x]) << std::hex << values[x];
}

// Masks the format does not allow, and files cut short: refused, nothing
// drawn.
TEST_F(SurfaceBitmap, DamagedMasksAreRefused) {
    auto fields = [](std::uint32_t r, std::uint32_t g, std::uint32_t b, int bits = 16) {
        Masked m;
        m.bits = bits;
        m.compression = 3;
        m.masks[0] = r;
        m.masks[1] = g;
        m.masks[2] = b;
        return m;
    };
    const struct {
        const char* name;
        Masked m;
    } cases[] = {
        {"all masks zero", fields(0, 0, 0)},
        {"red mask zero", fields(0, 0x07E0, 0x001F)},
        {"overlapping masks", fields(0xF800, 0x0FE0, 0x001F)},
        {"the same mask twice", fields(0xF800, 0xF800, 0x001F)},
        {"a mask in two runs", fields(0xF801, 0x07E0, 0x001E)},
        {"a mask past 16 bits", fields(0x30000, 0x07E0, 0x001F)},
        {"32 bits, overlapping", fields(0xFFFF0000, 0x00FFFF00, 0x000000FF, 32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("damaged.bmp");
        writeAll(file, maskedFile(c.m, 5, 3, [](int x, int y) { return std::uint32_t(x * 0x1234 + y * 0x777); }));
        expectRefused(file, 1, 1);
    }

    const Masked good = fields(0xF800, 0x07E0, 0x001F);
    const QByteArray whole = maskedFile(good, 5, 3, [](int x, int) { return std::uint32_t(x * 0x0841); });
    const std::string file = path("cut.bmp");
    writeAll(file, whole);
    Surface s(10, 10);
    ASSERT_EQ(s.loadBitmap(file, 0, 0), 0) << "the whole file loads";
    // Inside the masks, after them, and one byte short of the last row.
    for (qsizetype keep : {qsizetype(14 + 40 + 6), qsizetype(14 + 40 + 12), whole.size() - 1}) {
        SCOPED_TRACE(keep);
        writeAll(file, whole.left(keep));
        expectRefused(file, 1, 1);
    }
}
