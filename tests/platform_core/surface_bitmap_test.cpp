// Bitmap files on the surface: drawing (with the palette they bring), saving
// a rectangle as a 24-bit BMP, and files that cannot be read.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

#include "platform/surface.h"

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

TEST_F(SurfaceBitmap, IndexedBitmapReplacesThePaletteItCovers) {
    const std::string file = path("eight.bmp");
    ASSERT_TRUE(indexedPicture().save(QString::fromStdString(file), "BMP"));
    ASSERT_EQ(le32(readAll(file), 28) & 0xFFFF, 8u) << "fixture must be an 8-bit BMP";

    Surface s(20, 20);
    s.setPaletteEntry(40, 0xABCDEF);
    ASSERT_EQ(s.loadBitmap(file, 5, 6), 0);

    EXPECT_EQ(s.paletteEntry(12), 0x00FF00u);
    EXPECT_EQ(s.paletteEntry(3), 0x123456u);
    EXPECT_EQ(s.paletteEntry(19), plat::rgb(190, 65, 95));
    EXPECT_EQ(s.paletteEntry(40), 0xABCDEFu) << "entries beyond the colour table stay";
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.pixel(5 + x, 6 + y), (x + y) % 2 ? 0x00FF00u : 0x123456u) << x << "," << y;
    EXPECT_EQ(s.pixel(4, 6), 0u);
    EXPECT_EQ(s.pixel(9, 6), 0u);

    s.setColorIndex(12);
    EXPECT_EQ(s.color(), 0x00FF00u);
    s.setStandardPalette();
    s.setColorIndex(12);
    EXPECT_EQ(s.color(), 0xFF0000u);
}

TEST_F(SurfaceBitmap, TrueColourBitmapLeavesThePaletteAndClipsAtTheEdges) {
    QImage img(6, 5, QImage::Format_RGB888);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            img.setPixel(x, y, qRgb(x * 40, y * 50, 7));
    const std::string file = path("true.bmp");
    ASSERT_TRUE(img.save(QString::fromStdString(file), "BMP"));

    Surface s(10, 8);
    ASSERT_EQ(s.loadBitmap(file, -2, 5), 0);  // hangs off the left and bottom
    EXPECT_EQ(s.paletteEntry(12), 0xFF0000u);
    for (int y = 5; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.pixel(x, y), plat::rgb((x + 2) * 40, (y - 5) * 50, 7)) << x << "," << y;
    EXPECT_EQ(s.pixel(4, 5), 0u);
    EXPECT_EQ(s.pixel(0, 4), 0u);

    EXPECT_EQ(s.loadBitmap(file, 5000, -4000), 0) << "a picture wholly off the surface is read and clipped away";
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
    ASSERT_EQ(back.loadBitmap(file, 20, 12), 0);
    for (int y = 1; y <= 15; ++y)
        for (int x = 2; x <= 16; ++x)
            ASSERT_EQ(back.pixel(x + 18, y + 11), s.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(back.pixel(19, 12), 0u);
    EXPECT_EQ(back.pixel(35, 12), 0u);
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
        Surface s(20, 20);
        s.setBackgroundRgb(0x333333);
        s.clear();
        const unsigned long g = s.generation();
        EXPECT_EQ(s.loadBitmap(path(name), 2, 2), -1);
        EXPECT_EQ(s.generation(), g);
        EXPECT_EQ(s.paletteEntry(12), 0xFF0000u);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(s.pixel(x, y), 0x333333u) << x << "," << y;
    }
}

}  // namespace
