// What the platform reads from a BMP file's headers itself: the size and the
// colour table in the file's own order.
#pragma once

#include <cstdint>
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
};

// Parses the file and info headers at the start of a BMP file (the core
// header of 12 bytes and the info headers of 40 bytes and more). nullopt
// when the bytes are not a BMP header or the colour table runs past them.
std::optional<BitmapHeader> parseBitmapHeader(const std::uint8_t* bytes, std::size_t size);

// Reads the headers of the file at `path`; nullopt when it cannot be read or
// is not a BMP file.
std::optional<BitmapHeader> readBitmapHeader(const std::string& path);

}  // namespace plat
