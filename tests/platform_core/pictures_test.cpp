// The pictures drawn into the program folder: present, of the size the
// screens are laid out for, stored as plain 24-bit BMP files.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Resolves a name against the folder given at build time as TEST_PROGRAM_FOLDER, so the tests read
// the pictures where the program expects them, whatever folder they run from.
QString programFile(const QString& relative) {
    return QDir(QStringLiteral(TEST_PROGRAM_FOLDER)).filePath(relative);
}

// Walks the bytes from the last to the first, shifting left each time, so the last byte ends up
// highest: bytes 18 00 at offset 28 give 0x0018, that is 24. The caller must keep offset + size
// inside the array.
std::uint32_t littleEndian(const QByteArray& bytes, int offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

// Checks the file header directly: Qt would also load other BMP variants,
// and the programs expect 24 bits per pixel without compression.
void expectPlain24BitBmp(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // 54 bytes is the 14-byte file header plus the 40-byte info header; a shorter read means the
    // file cannot hold both, and the assert stops before any field is read.
    const QByteArray header = file.read(54);
    ASSERT_EQ(header.size(), 54) << path.toStdString();
    EXPECT_EQ(header.left(2), QByteArray("BM")) << path.toStdString();
    EXPECT_EQ(littleEndian(header, 28, 2), 24u) << path.toStdString();  // bits per pixel
    EXPECT_EQ(littleEndian(header, 30, 4), 0u) << path.toStdString();   // no compression
    // Bytes 2 to 5 record the whole file's length, so a file cut short or padded after writing no
    // longer matches its header.
    EXPECT_EQ(littleEndian(header, 2, 4), static_cast<std::uint32_t>(file.size()))
        << path.toStdString();
}

QImage load(const QString& relative) {
    QImage image(programFile(relative));
    // Converting to RGB32 gives every picture the same pixel layout whatever its depth, so pixel()
    // returns 0xAARRGGBB and callers mask off the alpha byte. A null image is returned as it is,
    // so callers can assert on it.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// Holds for every shade from black to white, the 0xC0C0C0 face colour included.
bool isGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }

// ---- toolbar icons ----------------------------------------------------------

class ToolbarIcon : public ::testing::TestWithParam<int> {
protected:
    // GetParam() runs from 1 to 7, so the pairs are TB/Fig1.bmp with TB/Fig1_color.bmp through
    // TB/Fig7.bmp with TB/Fig7_color.bmp.
    QString normalName() const { return QString("TB/Fig%1.bmp").arg(GetParam()); }
    QString highlightedName() const { return QString("TB/Fig%1_color.bmp").arg(GetParam()); }
};

TEST_P(ToolbarIcon, BothStatesAre22By20PlainBmps) {
    for (const QString& name : {normalName(), highlightedName()}) {
        expectPlain24BitBmp(programFile(name));
        const QImage image = load(name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(22, 20)) << name.toStdString();
    }
}

TEST_P(ToolbarIcon, EdgesBlendWithTheToolbarFace) {
    // The icon sits inside its button box, so its corners must be the face colour.
    for (const QString& name : {normalName(), highlightedName()}) {
        const QImage image = load(name);
        // The assert ends the test on a wrong size before pixel() is asked for corners the picture
        // may not have.
        ASSERT_EQ(image.size(), QSize(22, 20)) << name.toStdString();
        for (QPoint corner : {QPoint(0, 0), QPoint(21, 0), QPoint(0, 19), QPoint(21, 19)})
            EXPECT_EQ(image.pixel(corner) & 0xFFFFFFu, 0xC0C0C0u)
                << name.toStdString() << " at " << corner.x() << "," << corner.y();
    }
}

TEST_P(ToolbarIcon, NormalIsGreyAndHighlightedIsColouredSameShape) {
    const QImage normal = load(normalName());
    const QImage highlighted = load(highlightedName());
    ASSERT_EQ(normal.size(), QSize(22, 20));
    ASSERT_EQ(highlighted.size(), QSize(22, 20));
    int drawn = 0, differing = 0, coloured = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 22; ++x) {
            const QRgb n = normal.pixel(x, y) & 0xFFFFFFu;
            const QRgb h = highlighted.pixel(x, y) & 0xFFFFFFu;
            EXPECT_TRUE(isGrey(n)) << "normal icon pixel " << x << "," << y;
            // The two states are one drawing: background stays background.
            EXPECT_EQ(n == 0xC0C0C0u, h == 0xC0C0C0u) << "pixel " << x << "," << y;
            // The counts are: non-face pixels of the normal icon, positions where the two states
            // differ, and non-grey pixels of the highlighted icon. Out of 22 x 20 = 440 pixels, at
            // least 40 must be drawn and at least 10 coloured.
            drawn += n != 0xC0C0C0u;
            differing += n != h;
            coloured += !isGrey(h);
        }
    }
    EXPECT_GE(drawn, 40) << "an icon needs enough ink to be legible";
    EXPECT_GT(differing, 0);
    EXPECT_GE(coloured, 10);
}

// Range(1, 8) stops before 8, giving 1 to 7. The lambda names each case Fig1 to Fig7 in the test
// output instead of by its index.
INSTANTIATE_TEST_SUITE_P(Pictures, ToolbarIcon, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Fig" + std::to_string(info.param);
                         });

TEST(ToolbarIcons, AreDistinctDrawings) {
    // Each of the 21 unordered pairs is compared once. QImage equality compares size, format and
    // pixels, so two files holding the same drawing fail here.
    for (int a = 1; a <= 7; ++a)
        for (int b = a + 1; b <= 7; ++b)
            EXPECT_NE(load(QString("TB/Fig%1.bmp").arg(a)), load(QString("TB/Fig%1.bmp").arg(b)))
                << a << " and " << b;
}

// ---- start-screen pictures --------------------------------------------------

TEST(StartScreenPictures, LogoFitsAboveTheTitleOnTheSplashGrey) {
    expectPlain24BitBmp(programFile("TB/Logo.bmp"));
    const QImage logo = load("TB/Logo.bmp");
    ASSERT_FALSE(logo.isNull());
    // Drawn at y 200 above a title line at y 410.
    EXPECT_LE(logo.height(), 210);
    EXPECT_GE(logo.height(), 100);
    EXPECT_GE(logo.width(), 100);
    EXPECT_LE(logo.width(), 300);
    for (QPoint corner : {QPoint(0, 0), QPoint(logo.width() - 1, 0), QPoint(0, logo.height() - 1)})
        EXPECT_EQ(logo.pixel(corner) & 0xFFFFFFu, 0x909090u);
}

TEST(StartScreenPictures, PointsFillsTheFrameOpening) {
    expectPlain24BitBmp(programFile("Points.bmp"));
    const QImage points = load("Points.bmp");
    ASSERT_FALSE(points.isNull());
    EXPECT_EQ(points.size(), QSize(440, 250));
    EXPECT_EQ(points.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(points.pixel(439, 249) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST(ProgramFolder, DefaultFoldersExist) {
    EXPECT_TRUE(QDir(programFile("TB/Projects")).exists());
    EXPECT_TRUE(QDir(programFile("Results")).exists());
}

}  // namespace

namespace {

// ---- the adjustment dialog's arrows ------------------------------------------

struct ArrowCase {
    const char* file;
    int width, height;
    int tipX, tipY;  // the pixel the arrow points with
};

// Makes gtest show a failing case by its file name rather than as the raw bytes of the struct.
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.file; }

class AdjustmentArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(AdjustmentArrow, PurpleWithABlackOutlineOnTheDialogGrey) {
    const ArrowCase& c = GetParam();
    expectPlain24BitBmp(programFile(c.file));
    const QImage img = load(c.file);
    ASSERT_EQ(img.width(), c.width);
    ASSERT_EQ(img.height(), c.height);
    int purple = 0, black = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            // Only face grey, purple and black may appear; the assert ends the test at the first
            // other colour.
            ASSERT_TRUE(p == 0xC0C0C0 || p == 0x800080 || p == 0x000000) << x << "," << y;
            purple += p == 0x800080;
            black += p == 0x000000;
            // Every purple pixel lies inside the black outline.
            if (p == 0x800080) {
                // A purple pixel beside face grey would mean the outline has a gap there.
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                    EXPECT_NE(img.pixel(x + dx, y + dy) & 0xFFFFFF, 0xC0C0C0u) << x << "," << y;
            }
        }
    EXPECT_GT(purple, 30);
    EXPECT_GT(black, 20);
    // The tip is one pixel in from the pointed edge, on the middle line: for the right arrow, 19
    // wide and 15 high, that is (17, 7).
    EXPECT_EQ(img.pixel(c.tipX, c.tipY) & 0xFFFFFF, 0x000000u);
    // The corners are the dialog grey.
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_EQ(img.pixel(c.width - 1, c.height - 1) & 0xFFFFFF, 0xC0C0C0u);
}

// The up and down arrows swap the width and height of left and right, and their tips mirror across
// the picture.
INSTANTIATE_TEST_SUITE_P(Pictures, AdjustmentArrow,
                         ::testing::Values(ArrowCase{"TB/Arrow_right.bmp", 19, 15, 17, 7},
                                           ArrowCase{"TB/Arrow_left.bmp", 19, 15, 1, 7},
                                           ArrowCase{"TB/Arrow_up.bmp", 15, 19, 7, 1},
                                           ArrowCase{"TB/Arrow_down.bmp", 15, 19, 7, 17}));

}  // namespace
