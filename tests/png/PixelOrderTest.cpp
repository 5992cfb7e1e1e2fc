// Pixel order conversions over every length around the width of the vector steps: buffers of
// exactly the pixels' size, so that the sanitizer build also sees any access past them.

#include <gtest/gtest.h>

#include "png/PixelOrder.h"
#include "tests/png/PngTestSupport.h"

using namespace tintwave::png;
using pngtest::Bytes;

namespace {

Bytes Sequence(std::size_t size, int seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + seed);
    return bytes;
}

TEST(PixelOrder, SwapsRedAndBlueOfEveryPixel) {
    for (std::size_t pixels = 0; pixels <= 40; ++pixels) {
        const Bytes in = Sequence(3 * pixels, 1);
        Bytes out(3 * pixels);
        SwapRedBlue(in.data(), out.data(), pixels);
        for (std::size_t k = 0; k < pixels; ++k) {
            ASSERT_EQ((Bytes{out[3 * k], out[3 * k + 1], out[3 * k + 2]}),
                      (Bytes{in[3 * k + 2], in[3 * k + 1], in[3 * k]}))
                << pixels << " pixels, pixel " << k;
        }
    }
}

TEST(PixelOrder, InterleavesTheMasksAlphaBehindRedGreenBlue) {
    for (std::size_t pixels = 0; pixels <= 40; ++pixels) {
        const Bytes bgr = Sequence(3 * pixels, 2);
        const Bytes mask = Sequence(pixels, 3);
        Bytes out(4 * pixels);
        InterleaveMaskAlpha(bgr.data(), mask.data(), out.data(), pixels);
        for (std::size_t k = 0; k < pixels; ++k) {
            ASSERT_EQ((Bytes{out[4 * k], out[4 * k + 1], out[4 * k + 2], out[4 * k + 3]}),
                      (Bytes{bgr[3 * k + 2], bgr[3 * k + 1], bgr[3 * k],
                             static_cast<std::uint8_t>(255 - mask[k])}))
                << pixels << " pixels, pixel " << k;
        }
    }
}

}  // namespace
