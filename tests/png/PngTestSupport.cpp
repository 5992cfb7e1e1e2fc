/*
 * Builds and takes apart PNG byte streams for the tests, and gives a reference decode through
 * libpng in the same RGBA form as the codec's result. ParseChunks walks the length, type, data and
 * CRC records after the 8-byte signature without checking CRCs. BuildPng writes such records back
 * with each CRC computed by zlib. Decode and Encode connect Bytes to the codec through memory
 * streams, and ToRgba and DecodeWithLibpng both yield Rgba, so two pictures compare with ==.
 * ReadWithLibpng keeps its state in plain structs because libpng reports errors by longjmp into
 * its setjmp branch.
 */
#include "tests/png/PngTestSupport.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "png/Stream.h"

namespace pngtest {

using namespace tintwave::png;

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Throwing, instead of returning no bytes, makes a missing suite file fail the test rather
    // than pass as an empty PNG.
    if (!in) throw std::runtime_error("cannot open " + path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string SuitePath(const std::string& name) {
    return std::string(TINTWAVE_TEST_DATA) + "/pngsuite/" + name;
}

std::vector<std::string> SuiteImages(bool broken) {
    std::vector<std::string> names;
    // SuitePath("") gives the suite directory itself, with a trailing slash.
    for (const auto& entry : std::filesystem::directory_iterator(SuitePath(""))) {
        const std::string name = entry.path().filename().string();
        // A leading 'x' marks the broken images. The names are sorted afterwards because
        // directory_iterator's order is unspecified, and the parameterised tests are instantiated
        // in this order.
        if (entry.path().extension() == ".png" && (name[0] == 'x') == broken) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Chunk> ParseChunks(const Bytes& png) {
    std::vector<Chunk> chunks;
    // Starts after the 8-byte signature, which is not checked.
    std::size_t i = 8;
    // 12 counts the big-endian length, the type and the CRC around the data. For example, a
    // 13-byte IHDR at offset 8 spans 25 bytes, so the next chunk starts at 33.
    while (i + 12 <= png.size()) {
        const std::size_t length = std::size_t{png[i]} << 24 | std::size_t{png[i + 1]} << 16 |
                                   std::size_t{png[i + 2]} << 8 | png[i + 3];
        // A chunk whose data would run past the end stops the walk, so a truncated file yields
        // only its complete chunks.
        if (i + 12 + length > png.size()) break;
        Chunk chunk{std::string(png.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                png.begin() + static_cast<std::ptrdiff_t>(i + 8)),
                    Bytes(png.begin() + static_cast<std::ptrdiff_t>(i + 8),
                          png.begin() + static_cast<std::ptrdiff_t>(i + 8 + length))};
        chunks.push_back(std::move(chunk));
        i += 12 + length;
    }
    return chunks;
}

std::vector<std::string> ChunkTypes(const Bytes& png) {
    std::vector<std::string> types;
    for (const Chunk& chunk : ParseChunks(png)) types.push_back(chunk.Type);
    return types;
}

Bytes BuildPng(const std::vector<Chunk>& chunks) {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto putLong = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // Each Type must be exactly four characters, because four bytes of it go into the CRC and the
    // length written counts only Data.
    for (const Chunk& chunk : chunks) {
        putLong(static_cast<std::uint32_t>(chunk.Data.size()));
        png.insert(png.end(), chunk.Type.begin(), chunk.Type.end());
        png.insert(png.end(), chunk.Data.begin(), chunk.Data.end());
        // The PNG CRC covers the type and the data, not the length field.
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.Type.data()), 4);
        crc = crc32(crc, chunk.Data.data(), static_cast<uInt>(chunk.Data.size()));
        putLong(static_cast<std::uint32_t>(crc));
    }
    return png;
}

// The 13 data bytes are width and height, both big-endian, then depth, colour type, compression 0,
// filter 0 and interlace.
Chunk Ihdr(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType, int interlace) {
    Bytes data;
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            data.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    data.insert(data.end(),
                {static_cast<std::uint8_t>(bitDepth), static_cast<std::uint8_t>(colourType), 0, 0,
                 static_cast<std::uint8_t>(interlace)});
    return {"IHDR", data};
}

Chunk Idat(const Bytes& filteredRows) {
    // compressBound leaves room for the worst case, and compress then sets size to the real
    // length. The resulting zlib stream, header included, is what an IDAT holds.
    uLongf size = compressBound(static_cast<uLong>(filteredRows.size()));
    Bytes out(size);
    compress(out.data(), &size, filteredRows.data(), static_cast<uLong>(filteredRows.size()));
    out.resize(size);
    return {"IDAT", out};
}

void Decode(const Bytes& png, TGLDPNG& graphic) {
    // The stream reads png's bytes in place, so png must outlive it, as it does within this call.
    TCustomMemoryStream stream(png.data(), static_cast<std::int64_t>(png.size()));
    graphic.LoadFromStream(stream);
}

Bytes Encode(TGLDPNG& graphic) {
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.Bytes();
}

Rgba ToRgba(const TGLDPNG& graphic) {
    const TBitmap& bitmap = graphic.Picture();
    Rgba out{bitmap.Width(), bitmap.Height(), {}};
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The colour is unpacked with red from the low byte, then green, then blue.
            const TColor colour = bitmap.Pixel(x, y);
            out.Pixels.insert(out.Pixels.end(), {static_cast<std::uint8_t>(colour & 0xFF),
                                                 static_cast<std::uint8_t>(colour >> 8 & 0xFF),
                                                 static_cast<std::uint8_t>(colour >> 16 & 0xFF),
                                                 static_cast<std::uint8_t>(graphic.AlphaAt(x, y))});
        }
    }
    return out;
}

namespace {

// What libpng hands back, before our rules turn it into RGBA. Plain data only: libpng reports
// errors with longjmp, which must not skip a destructor.
struct RawImage {
    png_uint_32 width, height;
    int bitDepth, colourType, channels;
    std::size_t rowBytes;
    // Allocated with std::malloc, so it is released with std::free on every path.
    std::uint8_t* pixels;
    // 256 is the most entries a PLTE chunk can hold, and a palette's tRNS has at most one alpha
    // per entry.
    png_color palette[256];
    int paletteCount;
    std::uint8_t transAlpha[256];
    int transCount;
    png_color_16 transColour;
    // Set only for grey and RGB pictures, where tRNS holds a single colour instead of per-entry
    // alpha.
    bool hasTransColour;
};

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size, position;
};

// png_error does not return, so an overrun never reaches the memcpy.
void ReadFromMemory(png_structp png, png_bytep out, std::size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->position + count > reader->size) png_error(png, "read past the end");
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

// The error pointer is the warnings vector given to png_create_read_struct. When none is given,
// warnings are dropped.
void CollectWarning(png_structp png, png_const_charp message) {
    if (auto* warnings = static_cast<std::vector<std::string>*>(png_get_error_ptr(png)))
        warnings->emplace_back(message);
}

bool ReadWithLibpng(const Bytes& file, RawImage* raw, std::vector<std::string>* warnings) {
    MemoryReader reader{file.data(), file.size(), 0};
    // No error function is passed, so libpng's default one handles errors and jumps to the jmpbuf
    // set below.
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, warnings, nullptr, CollectWarning);
    png_infop info = png_create_info_struct(png);
    // Cleared before setjmp so the error branch can free it even when libpng fails before the
    // malloc below.
    raw->pixels = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(raw->pixels);
        raw->pixels = nullptr;
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    raw->width = png_get_image_width(png, info);
    raw->height = png_get_image_height(png, info);
    raw->bitDepth = png_get_bit_depth(png, info);
    raw->colourType = png_get_color_type(png, info);
    // Depths under 8 are unpacked to one byte per sample, so a 2-bit sample arrives as 0 to 3 and
    // is scaled later. 16-bit samples keep only their high byte.
    if (raw->bitDepth < 8) png_set_packing(png);
    if (raw->bitDepth == 16) png_set_strip_16(png);
    // The pass count is 7 for Adam7 and 1 otherwise. Calling png_read_row into the same row buffer
    // on every pass merges each pass's pixels into the finished picture.
    const int passes = png_set_interlace_handling(png);
    // Must come after the transforms so that channels and rowBytes describe the transformed rows.
    png_read_update_info(png, info);
    raw->channels = png_get_channels(png, info);
    raw->rowBytes = png_get_rowbytes(png, info);

    png_colorp palette = nullptr;
    raw->paletteCount = 0;
    // The palette is copied out because libpng's copy is freed with png_destroy_read_struct.
    if (png_get_PLTE(png, info, &palette, &raw->paletteCount) != 0) {
        std::memcpy(raw->palette, palette,
                    sizeof(png_color) * static_cast<std::size_t>(raw->paletteCount));
    }
    png_bytep transAlpha = nullptr;
    png_color_16p transColour = nullptr;
    raw->transCount = 0;
    raw->hasTransColour = false;
    if (png_get_tRNS(png, info, &transAlpha, &raw->transCount, &transColour) != 0) {
        if (transAlpha && raw->transCount > 0) {
            std::memcpy(raw->transAlpha, transAlpha,
                        static_cast<std::size_t>(std::min(raw->transCount, 256)));
        }
        if (transColour) {
            raw->transColour = *transColour;
            raw->hasTransColour =
                raw->colourType == PNG_COLOR_TYPE_GRAY || raw->colourType == PNG_COLOR_TYPE_RGB;
        }
    }
    raw->pixels = static_cast<std::uint8_t*>(std::malloc(raw->rowBytes * raw->height));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < raw->height; ++y) {
            png_read_row(png, raw->pixels + y * raw->rowBytes, nullptr);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Multiplier from a low-depth sample to the 0 to 255 ramp: 1 × 255, 3 × 85 and 15 × 17 all reach
// 255. 8-bit samples, and 16-bit ones after stripping, use 1.
int GreyScale(int depth) { return depth == 1 ? 255 : depth == 2 ? 85 : depth == 4 ? 17 : 1; }

// Brings a tRNS sample, stored at the file's depth, to the 8-bit level pixels have after decoding.
// For example, 0x1234 at depth 16 gives 0x12, and 5 at depth 4 gives 85.
int SampleLevel(int sample, int depth) {
    if (depth == 16) return sample >> 8;
    if (depth == 8) return sample & 0xFF;
    return (sample & ((1 << depth) - 1)) * GreyScale(depth);
}

}  // namespace

Rgba DecodeWithLibpng(const Bytes& png, std::vector<std::string>* warnings) {
    RawImage raw{};
    if (!ReadWithLibpng(png, &raw, warnings)) throw std::runtime_error("libpng refused the file");
    // Owns the buffer from here, so it is freed if the loop below or an Rgba allocation throws.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> pixels(raw.pixels, &std::free);
    Rgba out{static_cast<int>(raw.width), static_cast<int>(raw.height), {}};
    out.Pixels.reserve(std::size_t{raw.width} * raw.height * 4);
    const int scale = GreyScale(raw.bitDepth);
    for (png_uint_32 y = 0; y < raw.height; ++y) {
        const std::uint8_t* p = raw.pixels + y * raw.rowBytes;
        for (png_uint_32 x = 0; x < raw.width; ++x, p += raw.channels) {
            int r = 0, g = 0, b = 0, a = 255;
            switch (raw.colourType) {
                case PNG_COLOR_TYPE_PALETTE:
                    // An index past the palette stays black. Alpha comes from tRNS only for the
                    // indexes it covers, and the rest stay opaque.
                    if (p[0] < raw.paletteCount) {
                        r = raw.palette[p[0]].red;
                        g = raw.palette[p[0]].green;
                        b = raw.palette[p[0]].blue;
                    }
                    if (p[0] < raw.transCount) a = raw.transAlpha[p[0]];
                    break;
                case PNG_COLOR_TYPE_GRAY:
                    r = g = b = p[0] * scale;
                    // Matching is done on 8-bit levels, so a 16-bit transparent grey matches every
                    // sample with the same high byte.
                    if (raw.hasTransColour && r == SampleLevel(raw.transColour.gray, raw.bitDepth))
                        a = 0;
                    break;
                case PNG_COLOR_TYPE_GRAY_ALPHA:
                    r = g = b = p[0];
                    a = p[1];
                    break;
                case PNG_COLOR_TYPE_RGB:
                    r = p[0];
                    g = p[1];
                    b = p[2];
                    if (raw.hasTransColour && r == SampleLevel(raw.transColour.red, raw.bitDepth) &&
                        g == SampleLevel(raw.transColour.green, raw.bitDepth) &&
                        b == SampleLevel(raw.transColour.blue, raw.bitDepth)) {
                        a = 0;
                    }
                    break;
                // The remaining colour type is RGB with alpha, which has four channels.
                default:
                    r = p[0];
                    g = p[1];
                    b = p[2];
                    a = p[3];
                    break;
            }
            out.Pixels.insert(out.Pixels.end(),
                              {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                               static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)});
        }
    }
    return out;
}

}  // namespace pngtest
