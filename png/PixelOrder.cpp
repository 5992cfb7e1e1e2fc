/*
 * Converts colour bytes between blue-green-red and red-green-blue order, and builds
 * red-green-blue-alpha pixels from colour plus an inverted mask. Each public function first runs
 * an SSSE3 shuffle loop, but only on GCC or Clang x86 builds where the running processor reports
 * SSSE3. That loop returns the pixel index where it stopped, and a byte-by-byte loop finishes from
 * there. On other builds, or without SSSE3, the byte loop does all the work from pixel 0. The
 * vector loops stop early enough that no 16-byte load or store runs past the rows.
 */
#include "png/PixelOrder.h"

#include <cstring>

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <tmmintrin.h>
#define TINTWAVE_PNG_SSSE3 1
#endif

namespace tintwave::png {

namespace {

// Whatever the vector loops leave over, byte by byte.
void SwapRedBlueFrom(std::size_t k, const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
    // Starts at k, the first pixel the vector loop left undone; the middle byte is copied because
    // out is a separate buffer.
    for (; k < pixels; ++k) {
        out[3 * k] = in[3 * k + 2];
        out[3 * k + 1] = in[3 * k + 1];
        out[3 * k + 2] = in[3 * k];
    }
}

void InterleaveMaskAlphaFrom(std::size_t k, const std::uint8_t* bgr, const std::uint8_t* mask,
                             std::uint8_t* out, std::size_t pixels) {
    for (; k < pixels; ++k) {
        out[4 * k] = bgr[3 * k + 2];
        out[4 * k + 1] = bgr[3 * k + 1];
        out[4 * k + 2] = bgr[3 * k];
        // Mask v becomes alpha 255 - v, so mask 0 gives an opaque pixel.
        out[4 * k + 3] = static_cast<std::uint8_t>(255 - mask[k]);
    }
}

#ifdef TINTWAVE_PNG_SSSE3
bool HasSsse3() {
    // The function-local static asks the processor once; later calls reuse the cached answer.
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Five pixels per 16-byte load; the load and the store stay inside the rows as long as a sixth
// pixel follows.
__attribute__((target("ssse3"))) std::size_t SwapRedBlueSsse3(const std::uint8_t* in,
                                                              std::uint8_t* out,
                                                              std::size_t pixels) {
    // Each three-byte group is reversed; index 15 copies the sixth pixel's first byte unchanged,
    // and the next step or the tail loop overwrites it with the swapped value.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    std::size_t k = 0;
    // With 7 pixels, k=0 runs (0+6 <= 7) and k=5 stops (11 > 7), so 5 is returned and the byte
    // loop does pixels 5 and 6.
    for (; k + 6 <= pixels; k += 5) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * k), _mm_shuffle_epi8(v, order));
    }
    return k;
}

// Four pixels per step: twelve colour bytes (of a 16-byte load, so two more pixels must
// follow) and four mask bytes, inverted.
__attribute__((target("ssse3"))) std::size_t InterleaveMaskAlphaSsse3(const std::uint8_t* bgr,
                                                                      const std::uint8_t* mask,
                                                                      std::uint8_t* out,
                                                                      std::size_t pixels) {
    // Entries of -1 have the high bit set, so the shuffle writes zero there, leaving room for the
    // alpha bytes OR-ed in below.
    const __m128i colourOrder = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i alphaOrder =
        _mm_setr_epi8(-1, -1, -1, 0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3);
    const __m128i invert = _mm_set1_epi8(-1);
    std::size_t k = 0;
    // Only twelve of the sixteen loaded bytes are used, but the load reaches the first byte of
    // pixel k+5, hence the same k + 6 bound with a four-pixel step.
    for (; k + 6 <= pixels; k += 4) {
        const __m128i colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * k));
        std::int32_t four;
        std::memcpy(&four, mask + k, 4);
        // XOR with all ones gives 255 - v in each byte; the alpha shuffle then places mask byte i
        // at position 4i+3.
        const __m128i alpha = _mm_xor_si128(_mm_cvtsi32_si128(four), invert);
        const __m128i rgba = _mm_or_si128(_mm_shuffle_epi8(colour, colourOrder),
                                          _mm_shuffle_epi8(alpha, alphaOrder));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k), rgba);
    }
    return k;
}
#endif

}  // namespace

void SwapRedBlue(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels) {
    std::size_t k = 0;
#ifdef TINTWAVE_PNG_SSSE3
    // When SSSE3 is absent, k stays 0 and the byte loop converts every pixel.
    if (HasSsse3()) k = SwapRedBlueSsse3(in, out, pixels);
#endif
    SwapRedBlueFrom(k, in, out, pixels);
}

void InterleaveMaskAlpha(const std::uint8_t* bgr, const std::uint8_t* mask, std::uint8_t* out,
                         std::size_t pixels) {
    std::size_t k = 0;
#ifdef TINTWAVE_PNG_SSSE3
    if (HasSsse3()) k = InterleaveMaskAlphaSsse3(bgr, mask, out, pixels);
#endif
    InterleaveMaskAlphaFrom(k, bgr, mask, out, pixels);
}

}  // namespace tintwave::png
