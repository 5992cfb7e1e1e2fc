#pragma once
// The two peer libraries, driven the way a program usually drives them: PNG bytes in memory to
// rows in the file's own layout and back. Failures throw std::runtime_error.

#include "bench/png_bench_pictures.h"

namespace pngbench {

// Rows in the file's own layout, no transformation asked for (the least work either library
// can do). Returns the size of the decoded image in bytes; the pixels are released.
std::size_t DecodeWithLibpng(const Bytes& png);
std::size_t DecodeWithLibspng(const Bytes& png);
// The pixels as libspng decodes them in the file's own layout, for comparing outputs.
Bytes PixelsFromLibspng(const Bytes& png);

// Rows filtered with all five filters adaptively, or with None only.
enum class PeerFilters { Adaptive, None };
// libpng's own choice of zlib strategy (filtered data for filtered rows), or zlib's default
// strategy as our encoder uses it.
enum class PeerStrategy { Library, ZlibDefault };
Bytes EncodeWithLibpng(const Raster& raster, int zlibLevel, PeerFilters filters,
                       PeerStrategy strategy = PeerStrategy::Library);

}  // namespace pngbench
