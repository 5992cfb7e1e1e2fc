#pragma once
// The pictures the PNG benchmark measures, generated the same way on every run.

#include <cstdint>
#include <string>
#include <vector>

namespace pngbench {

using Bytes = std::vector<std::uint8_t>;

// Rows in PNG layout (samples packed, 16-bit samples most significant byte first), no filter
// bytes, rows top first.
struct Raster {
    int Width = 0;
    int Height = 0;
    int BitDepth = 8;
    int ColourType = 2;  // PNG colour type: 0 grey, 2 RGB, 3 palette, 6 RGBA
    Bytes Palette;       // red, green, blue per entry
    Bytes Rows;

    std::size_t RowBytes() const;
};

struct Picture {
    std::string Name;
    // What the decoders read.
    Raster Source;
    // What both encoders write: the source as our decoder hands it to our encoder (16-bit
    // samples keep their high byte).
    Raster Encoded;
};

Picture PhotoPicture();       // 2048 x 1536 RGB, smooth shapes under sensor-like noise
Picture ScreenshotPicture();  // 1920 x 1080 RGB, text on flat panels
Picture PalettePicture();     // 1024 x 768, 8-bit indices into a 256-colour palette, dithered
Picture Grey16Picture();      // 1024 x 1024, 16-bit grey, smooth with noise in the low bits
Picture RgbaPicture();        // 1024 x 1024 RGBA, soft-edged shapes on a clear background

}  // namespace pngbench
