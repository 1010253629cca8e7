// What the platform reads from a BMP file's headers itself: the size and the
// colour table in the file's own order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

struct BitmapHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, whatever their order in the file
    int bitsPerPixel = 0;
    // Entries as the file lists them; empty above 8 bits per pixel.
    std::vector<Rgb> colorTable;
    // 0 uncompressed, 1 run-length 8-bit, 2 run-length 4-bit, 3 bit fields.
    int compression = 0;
    // The rows run from the top down (a negative height in the file).
    bool topDown = false;
    // Where red, green and blue lie in a pixel of 16 or 32 bits: the file's
    // bit field masks (0 where the file has none), or 5 bits each from bit
    // 10, 5 and 0 for an uncompressed 16-bit picture. 0 at other depths.
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    // Where the pixel data begins: the offset the file header states, or the
    // end of the headers and the colour table when that offset points before
    // it (a reader goes on from there).
    std::uint64_t pixelsAt = 0;
};

// Whether the pixel data, the bytes of the file from header.pixelsAt on,
// sets every pixel: uncompressed rows must all be there; a run-length stream
// must reach its end-of-picture code, or pass its last row, within its
// first runLengthLimit(header) bytes and before the bytes run out. A short
// file would leave rows of the decoded picture unset.
bool pixelDataComplete(const BitmapHeader& header, const std::uint8_t* pixels, std::size_t size);

// The most bytes a run-length stream for a picture of the header's size can
// need, its end code included: 4 a pixel, 2 a row and 2 (see the reasoning
// where it is computed). The largest value of the type when that does not
// fit. A longer stream is damaged and never read to its end.
std::uint64_t runLengthLimit(const BitmapHeader& header);

// Where a run-length stream is read from: puts up to `most` bytes at `into`
// and answers how many, 0 at the end.
using ReadBytes = std::function<std::size_t(std::uint8_t* into, std::size_t most)>;

// pixelDataComplete for a run-length stream that `read` hands out piece by
// piece. It asks for no byte past runLengthLimit(header), and for at most a
// few kilobytes past the stream's end, so that what follows the stream in a
// file, however long, is left unread.
bool runLengthComplete(const BitmapHeader& header, const ReadBytes& read);

// Parses the file and info headers at the start of a BMP file (the core
// header of 12 bytes and the info headers of 40 bytes and more). nullopt
// when the bytes are not a BMP header or the colour table runs past them.
std::optional<BitmapHeader> parseBitmapHeader(const std::uint8_t* bytes, std::size_t size);

// Whether the pixels are colours packed by the masks above, which the
// platform decodes itself: 16 bits a pixel, uncompressed or with bit fields,
// and 32 bits with bit fields.
bool hasColorMasks(const BitmapHeader& header);

// Whether the masks can be decoded: each a single run of bits within the
// pixel, none empty, no two sharing a bit. What the format allows; anything
// else is a damaged header.
bool colorMasksValid(const BitmapHeader& header);

// Decodes one row of masked pixels (`header.width` of them, from `row`) into
// opaque 32-bit pixels 0xFFRRGGBB. A channel of w bits, value v, becomes
// v * 255 / (2^w - 1) rounded to the nearest integer: all ones is 255, zero
// is 0, whatever the width. The masks must be valid.
void decodeMaskedRow(const BitmapHeader& header, const std::uint8_t* row, std::uint32_t* out);

// Decodes the masked pixels of the file at `path` into `out`, the top row
// first, `stride` pixels from one row to the next. false when the masks are
// not valid or the file ends before the last row.
bool readMaskedPixels(const std::string& path, const BitmapHeader& header, std::uint32_t* out,
                      std::size_t stride);

// Reads the headers of the file at `path`; nullopt when it cannot be read,
// is not a plain file or is not a BMP file. The readers of a file here open
// it without waiting and refuse anything but a plain file, so that a pipe or
// a device at the name never holds them up.
std::optional<BitmapHeader> readBitmapHeader(const std::string& path);

// pixelDataComplete for the file at `path` and its header; false when the
// file cannot be read. A run-length stream is read no further than its end
// or runLengthLimit(header) (see runLengthComplete).
bool readPixelDataComplete(const std::string& path, const BitmapHeader& header);

}  // namespace plat
