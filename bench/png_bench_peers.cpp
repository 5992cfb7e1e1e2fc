/*
 * Drives libpng and libspng on PNG bytes in memory: decoding into a freshly allocated buffer,
 * decoding into a vector for comparison, and encoding a Raster into a byte vector. libpng errors
 * become C++ exceptions thrown from its error callback, and PngHandle and SpngContext release each
 * library's state as the stack unwinds. libpng reads through a MemoryReader and writes by
 * appending to a Bytes vector, each passed as its io pointer.
 */
#include "bench/png_bench_peers.h"

#include <png.h>
#include <spng.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace pngbench {

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
// Left unfilled, like a picture buffer a program allocates before decoding into it.
using Pixels = std::unique_ptr<std::uint8_t, FreeDeleter>;

// Throws std::bad_alloc when malloc returns null, so callers never receive a null buffer.
Pixels Allocate(std::size_t bytes) {
    Pixels p(static_cast<std::uint8_t*>(std::malloc(bytes)));
    if (!p) throw std::bad_alloc();
    return p;
}

// Every libpng error ends in this throw, carrying libpng's message; the PngHandle on the caller's
// stack then frees libpng's structures.
[[noreturn]] void PngError(png_structp, png_const_charp message) {
    throw std::runtime_error(std::string("libpng: ") + message);
}
// Warnings are dropped so nothing prints while timing.
void PngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const Bytes& Png;
    std::size_t Position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // A subtraction, so the test cannot overflow. Example: a 100-byte file read to position 96
    // refuses a request for 8 bytes, since only 4 remain.
    if (count > reader->Png.size() - reader->Position) png_error(png, "read past the end");
    std::memcpy(out, reader->Png.data() + reader->Position, count);
    reader->Position += count;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void FlushMemory(png_structp) {}

// libpng reports errors by throwing through its callbacks; this frees its structures whichever
// way the scope ends.
class PngHandle {
  public:
    explicit PngHandle(bool write) : fWrite(write) {
        fPng = write ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning)
                     : png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
        if (fPng) fInfo = png_create_info_struct(fPng);
        // A partly built handle is destroyed here, because a constructor that throws never runs
        // the destructor.
        if (!fPng || !fInfo) {
            Destroy();
            throw std::bad_alloc();
        }
    }
    ~PngHandle() { Destroy(); }
    PngHandle(const PngHandle&) = delete;
    PngHandle& operator=(const PngHandle&) = delete;

    png_structp Png() const { return fPng; }
    png_infop Info() const { return fInfo; }

  private:
    void Destroy() {
        if (fWrite) {
            png_destroy_write_struct(&fPng, &fInfo);
        } else {
            png_destroy_read_struct(&fPng, &fInfo, nullptr);
        }
    }

    bool fWrite;
    png_structp fPng = nullptr;
    png_infop fInfo = nullptr;
};

class SpngContext {
  public:
    // The context reads straight from png's bytes; a refused buffer throws through Check.
    explicit SpngContext(const Bytes& png) : fCtx(spng_ctx_new(0)) {
        if (!fCtx) throw std::bad_alloc();
        Check(spng_set_png_buffer(fCtx, png.data(), png.size()));
    }
    ~SpngContext() { spng_ctx_free(fCtx); }
    SpngContext(const SpngContext&) = delete;
    SpngContext& operator=(const SpngContext&) = delete;

    // libspng returns 0 on success; any other code becomes an exception with libspng's text.
    static void Check(int error) {
        if (error != 0) throw std::runtime_error(std::string("libspng: ") + spng_strerror(error));
    }
    spng_ctx* Ctx() const { return fCtx; }

  private:
    spng_ctx* fCtx;
};

}  // namespace

std::size_t DecodeWithLibpng(const Bytes& png) {
    PngHandle handle(false);
    MemoryReader reader{png};
    png_set_read_fn(handle.Png(), &reader, ReadFromMemory);
    png_read_info(handle.Png(), handle.Info());
    // Interlaced files are then deinterlaced by png_read_image; png_read_update_info gives the row
    // size that applies after that.
    png_set_interlace_handling(handle.Png());
    png_read_update_info(handle.Png(), handle.Info());
    const std::size_t rowBytes = png_get_rowbytes(handle.Png(), handle.Info());
    const std::size_t height = png_get_image_height(handle.Png(), handle.Info());
    // One uninitialized block for all rows, released when the function returns.
    const Pixels pixels = Allocate(rowBytes * height);
    std::unique_ptr<png_bytep[]> rows(new png_bytep[height]);
    // Row y starts y * rowBytes into the block.
    for (std::size_t y = 0; y < height; ++y) rows[y] = pixels.get() + y * rowBytes;
    png_read_image(handle.Png(), rows.get());
    png_read_end(handle.Png(), nullptr);
    // Example: 2048 RGB pixels at 8 bits make 6144 bytes per row, times 1536 rows is 9,437,184
    // bytes.
    return rowBytes * height;
}

std::size_t DecodeWithLibspng(const Bytes& png) {
    SpngContext spng(png);
    std::size_t bytes = 0;
    // The exact size in the file's own layout, asked for first so the buffer fits.
    SpngContext::Check(spng_decoded_image_size(spng.Ctx(), SPNG_FMT_PNG, &bytes));
    const Pixels pixels = Allocate(bytes);
    SpngContext::Check(spng_decode_image(spng.Ctx(), pixels.get(), bytes, SPNG_FMT_PNG, 0));
    return bytes;
}

// Same decode as above, but into a vector the caller keeps, so two files' pixels can be compared.
Bytes PixelsFromLibspng(const Bytes& png) {
    SpngContext spng(png);
    std::size_t bytes = 0;
    SpngContext::Check(spng_decoded_image_size(spng.Ctx(), SPNG_FMT_PNG, &bytes));
    Bytes pixels(bytes);
    SpngContext::Check(spng_decode_image(spng.Ctx(), pixels.data(), bytes, SPNG_FMT_PNG, 0));
    return pixels;
}

Bytes EncodeWithLibpng(const Raster& raster, int zlibLevel, PeerFilters filters,
                       PeerStrategy strategy) {
    PngHandle handle(true);
    Bytes out;
    png_set_write_fn(handle.Png(), &out, WriteToMemory, FlushMemory);
    png_set_IHDR(handle.Png(), handle.Info(), static_cast<png_uint_32>(raster.Width),
                 static_cast<png_uint_32>(raster.Height), raster.BitDepth, raster.ColourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (raster.ColourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette;
        // The palette is stored flat as red, green, blue triples; an incomplete triple at the end
        // is skipped.
        for (std::size_t i = 0; i + 2 < raster.Palette.size(); i += 3) {
            palette.push_back({raster.Palette[i], raster.Palette[i + 1], raster.Palette[i + 2]});
        }
        png_set_PLTE(handle.Png(), handle.Info(), palette.data(), static_cast<int>(palette.size()));
    }
    png_set_compression_level(handle.Png(), zlibLevel);
    // Otherwise libpng keeps its own choice of strategy.
    if (strategy == PeerStrategy::ZlibDefault)
        png_set_compression_strategy(handle.Png(), Z_DEFAULT_STRATEGY);
    // Adaptive lets libpng pick among all five filters per row; None writes every row unfiltered.
    png_set_filter(handle.Png(), PNG_FILTER_TYPE_BASE,
                   filters == PeerFilters::Adaptive ? PNG_ALL_FILTERS : PNG_FILTER_NONE);
    png_write_info(handle.Png(), handle.Info());
    // Rows are handed over as stored, so 16-bit samples must already be high byte first, as PNG
    // keeps them.
    std::vector<png_bytep> rows(static_cast<std::size_t>(raster.Height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // png_write_image takes non-const row pointers, hence the cast.
        rows[y] = const_cast<png_bytep>(raster.Rows.data() + y * raster.RowBytes());
    }
    png_write_image(handle.Png(), rows.data());
    png_write_end(handle.Png(), nullptr);
    return out;
}

}  // namespace pngbench
