#include "engine/Color.h"

#include <array>

namespace tintwave {
namespace {

// The classic system colours by index in the low byte (scroll bar 0 ... menu bar 30): the grey
// desktop scheme, for system colours read where no live palette is asked.
constexpr std::array<TColor, 31> kClassicSystemColors = {
    RGBColor(192, 192, 192),  // scroll bar
    RGBColor(0, 128, 128),    // desktop
    RGBColor(0, 0, 128),      // active caption
    RGBColor(128, 128, 128),  // inactive caption
    RGBColor(192, 192, 192),  // menu
    RGBColor(255, 255, 255),  // window
    RGBColor(0, 0, 0),        // window frame
    RGBColor(0, 0, 0),        // menu text
    RGBColor(0, 0, 0),        // window text
    RGBColor(255, 255, 255),  // caption text
    RGBColor(192, 192, 192),  // active border
    RGBColor(192, 192, 192),  // inactive border
    RGBColor(128, 128, 128),  // application workspace
    RGBColor(0, 0, 128),      // highlight
    RGBColor(255, 255, 255),  // highlight text
    RGBColor(192, 192, 192),  // button face
    RGBColor(128, 128, 128),  // button shadow
    RGBColor(128, 128, 128),  // grey text
    RGBColor(0, 0, 0),        // button text
    RGBColor(192, 192, 192),  // inactive caption text
    RGBColor(255, 255, 255),  // button highlight
    RGBColor(0, 0, 0),        // 3D dark shadow
    RGBColor(192, 192, 192),  // 3D light
    RGBColor(0, 0, 0),        // tooltip text
    RGBColor(255, 255, 225),  // tooltip background
    RGBColor(0, 0, 0),        // (unassigned)
    RGBColor(0, 0, 128),      // hot-tracked item
    RGBColor(16, 132, 208),   // active caption gradient
    RGBColor(181, 181, 181),  // inactive caption gradient
    RGBColor(0, 0, 128),      // menu highlight
    RGBColor(192, 192, 192),  // menu bar
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

// A system colour carries the top byte 0x80 or 0xFF and its index in the low byte; an index
// outside the table names no colour and reads as black.
TColor ClassicSystemColor(TColor systemColor) {
    const TColor index = systemColor & 0xFF;
    return index < kClassicSystemColors.size() ? kClassicSystemColors[index] : 0;
}

TColor ColorToRGB(TColor color, SystemColorLookup systemColors) {
    if ((color & 0x80000000) != 0) color = systemColors(color);
    return color & 0xFFFFFF;
}

int BlendChannel(int from, int to, int t) {
    // from * (256 - t) + to * t is never negative for t in 0..256, so the shift is the floor.
    return (from * (256 - t) + to * t) >> 8;
}

TColor BlendColor(int t, TColor fromColor, TColor toColor) {
    return RGBColor(BlendChannel(RedOf(fromColor), RedOf(toColor), t),
                    BlendChannel(GreenOf(fromColor), GreenOf(toColor), t),
                    BlendChannel(BlueOf(fromColor), BlueOf(toColor), t));
}

void WriteColorHex(char* out, TColor color) {
    const int channels[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    for (int channel : channels) {
        *out++ = kHexDigits[channel >> 4];
        *out++ = kHexDigits[channel & 0xF];
    }
}

std::string ColorHexText(int t, TColor fromColor, TColor toColor) {
    std::string text(6, '0');
    WriteColorHex(text.data(), BlendColor(t, fromColor, toColor));
    return text;
}

}  // namespace tintwave
