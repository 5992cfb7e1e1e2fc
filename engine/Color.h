#pragma once
// Colour values, red in the low byte, and the straight per-channel blend.

#include <cstdint>
#include <string>

namespace tintwave {

// Bits 0-7 red, 8-15 green, 16-23 blue; a non-zero top byte names a system colour.
using TColor = std::uint32_t;

// "No colour" of the colour controls.
inline constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor RGBColor(int red, int green, int blue) {
    return static_cast<TColor>(red & 0xFF) | static_cast<TColor>(green & 0xFF) << 8 |
           static_cast<TColor>(blue & 0xFF) << 16;
}
constexpr int RedOf(TColor color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(TColor color) { return static_cast<int>(color >> 8 & 0xFF); }
constexpr int BlueOf(TColor color) { return static_cast<int>(color >> 16 & 0xFF); }

// The present RGB value of a system colour (top byte set, index in the low byte). The caller of
// every engine call that reads colours says where system colours come from.
using SystemColorLookup = TColor (*)(TColor systemColor);

// The classic desktop scheme's system colours: what a stored system colour reads as where no
// live palette is asked, as in the command-line tool.
TColor ClassicSystemColor(TColor systemColor);

// System colours (top bit set) go through `systemColors`; any other value keeps its low three
// bytes. The result is always a plain colour with a zero top byte.
TColor ColorToRGB(TColor color, SystemColorLookup systemColors);

// floor(from + (to - from) * t / 256) for channels 0..255 and t 0..256.
int BlendChannel(int from, int to, int t);
TColor BlendColor(int t, TColor fromColor, TColor toColor);

// Six upper-case hexadecimal digits, red first, of BlendColor(t, fromColor, toColor).
std::string ColorHexText(int t, TColor fromColor, TColor toColor);

// Writes the six digits of a plain colour to out[0..5].
void WriteColorHex(char* out, TColor color);

}  // namespace tintwave
