#pragma once
// Helpers shared by the codec's tests: PNG files built and taken apart chunk by chunk, the
// reference decode through libpng, and one common 8-bit RGBA form to compare pictures in.

#include <cstdint>
#include <string>
#include <vector>

#include "png/GLDPNG.h"

namespace pngtest {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
    std::string Type;
    Bytes Data;
};

struct Rgba {
    int Width = 0;
    int Height = 0;
    Bytes Pixels;  // red, green, blue, alpha per pixel, rows top first
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

Bytes ReadFile(const std::string& path);
std::string SuitePath(const std::string& name);
// The names of the conformance images, sorted; `broken` selects the x*.png ones.
std::vector<std::string> SuiteImages(bool broken);

// The chunks after the signature, in file order.
std::vector<Chunk> ParseChunks(const Bytes& png);
std::vector<std::string> ChunkTypes(const Bytes& png);
// Signature plus the chunks with correct lengths and CRCs.
Bytes BuildPng(const std::vector<Chunk>& chunks);
Chunk Ihdr(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
           int interlace = 0);
// Rows of filtered bytes (filter byte first) deflated into one IDAT.
Chunk Idat(const Bytes& filteredRows);

// Decodes with our codec from an in-place memory stream.
void Decode(const Bytes& png, tintwave::png::TGLDPNG& graphic);
Bytes Encode(tintwave::png::TGLDPNG& graphic);

// The picture our decoder produced, with the mask or transparent colour as alpha.
Rgba ToRgba(const tintwave::png::TGLDPNG& graphic);
// libpng's pixels under our decoder's rules: 16-bit samples keep the high byte, low-depth grey
// is scaled to the grey ramp, and a single transparent grey or RGB colour matches on those
// 8-bit levels. Throws std::runtime_error when libpng refuses the file; its warnings go to
// `warnings` when given.
Rgba DecodeWithLibpng(const Bytes& png, std::vector<std::string>* warnings = nullptr);

}  // namespace pngtest
