#pragma once
// Private to png/.
// Moving colour pixels between the bitmap's blue-green-red order and the PNG's red-green-blue
// order. These loops carry the whole picture, so they use byte shuffles where the processor has
// them. `out` never overlaps the input.

#include <cstddef>
#include <cstdint>

namespace tintwave::png {

// Three-byte pixels with their first and third bytes exchanged (either direction).
void SwapRedBlue(const std::uint8_t* in, std::uint8_t* out, std::size_t pixels);
// Blue-green-red pixels and a mask (byte v is alpha 255 - v) to red-green-blue-alpha.
void InterleaveMaskAlpha(const std::uint8_t* bgr, const std::uint8_t* mask, std::uint8_t* out,
                         std::size_t pixels);

}  // namespace tintwave::png
