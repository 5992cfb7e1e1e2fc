/*
 * Keeps a picture as one calloc'd block of rows padded to 4 bytes, together with its format,
 * palette and transparency, and converts single pixels between that storage and TColor. Reallocate
 * builds each new block and copies any kept rows into it before storing it; SetSize, Assign and
 * the copy constructor go through it, and SetPixelFormat converts into a separate bitmap first.
 * Palette formats store indices, so writes go through NearestPaletteIndex and reads look the entry
 * up. Size, format, palette, transparency and whole-picture setters end in Changed; copies and
 * moves take the picture but never the event handlers.
 */
#include "png/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace tintwave::png {

namespace {

// The 1-, 4- and 8-bit formats store palette indices; every other format stores 16 or more bits of
// colour per pixel.
bool IsPaletteFormat(TPixelFormat format) { return StorageBits(format) <= 8; }

// Widens a 5-bit channel to 8 bits by repeating its top bits in the low ones, so 31 gives 255 and
// 16 gives 128 | 4 = 132.
int Expand5(int v) { return v << 3 | v >> 2; }
// The same for 6 bits: 63 gives 252 | 3 = 255.
int Expand6(int v) { return v << 2 | v >> 4; }

// Only called for palette formats, so everything but 1 and 4 bit gets depth 8.
int DefaultPaletteDepth(TPixelFormat format) {
    return format == TPixelFormat::pf1bit ? 1 : format == TPixelFormat::pf4bit ? 4 : 8;
}

}  // namespace

// Bits are rounded up to whole bytes, then bytes up to a multiple of 4: width 10 at 4 bits is 5
// bytes, padded to 8; width 3 at 24 bits is 9 bytes, padded to 12. The int64 width keeps width *
// bits from overflowing.
std::int64_t RowStride(std::int64_t width, int bits) {
    return ((width * bits + 7) / 8 + 3) / 4 * 4;
}

TPalette MakeGreyPalette(int bitDepth) {
    const int count = bitDepth == 1 ? 2 : bitDepth == 2 ? 4 : bitDepth == 4 ? 16 : 256;
    // Evenly spaced greys from 0 to 255: depth 4 gives step 17 (0, 17, ..., 255), depth 2 gives
    // 85, depth 8 gives 1.
    const int step = 255 / (count - 1);
    TPalette palette(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint8_t>(i * step);
        // Brace order is Blue, Green, Red, Reserved, so all three channels get the same level.
        palette[static_cast<std::size_t>(i)] = {v, v, v, 0};
    }
    return palette;
}

int StorageBits(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit:
            return 1;
        case TPixelFormat::pf4bit:
            return 4;
        case TPixelFormat::pf8bit:
            return 8;
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit:
            return 16;
        case TPixelFormat::pf24bit:
            return 24;
        case TPixelFormat::pfDevice:
        case TPixelFormat::pf32bit:
            return 32;
    }
    // Reached only for a value outside the enumerators, which is treated like 32-bit.
    return 32;
}

// Assign fires Changed, but a new bitmap has no OnChange yet, and the handlers of other are not
// copied.
TBitmap::TBitmap(const TBitmap& other) { Assign(other); }

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) Assign(other);
    return *this;
}

// Only the picture moves; the handlers stay with other and this bitmap starts with none.
TBitmap::TBitmap(TBitmap&& other) noexcept { TakePicture(other); }

TBitmap& TBitmap::operator=(TBitmap&& other) {
    if (this != &other) {
        TakePicture(other);
        // Unlike the move constructor, move assignment notifies this bitmap's listener.
        Changed();
    }
    return *this;
}

// Leaves other as an empty pfDevice bitmap with no pixels, palette or transparency.
void TBitmap::TakePicture(TBitmap& other) noexcept {
    fWidth = std::exchange(other.fWidth, 0);
    fHeight = std::exchange(other.fHeight, 0);
    fFormat = std::exchange(other.fFormat, TPixelFormat::pfDevice);
    fRowBytes = std::exchange(other.fRowBytes, 0);
    fPixels = std::move(other.fPixels);
    fPalette = std::move(other.fPalette);
    // A moved-from vector is valid but not known to be empty, so it is cleared explicitly.
    other.fPalette.clear();
    fTransparent = std::exchange(other.fTransparent, false);
    fTransparentColor = std::exchange(other.fTransparentColor, clNoColor);
}

// Throws std::bad_alloc when the size overflows or calloc fails; fields are assigned only after
// the copy, so on failure they keep their old values.
void TBitmap::Reallocate(int width, int height, TPixelFormat format, const TBitmap* keep) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::int64_t rowBytes = RowStride(width, StorageBits(format));
    // Checked before multiplying, so rowBytes * height cannot overflow int64.
    if (height > 0 && rowBytes > std::numeric_limits<std::int64_t>::max() / height) {
        throw std::bad_alloc();
    }
    const std::int64_t total = rowBytes * height;
    // Where size_t is 32 bits, a total that fits int64 can still be too big to allocate.
    if (static_cast<std::uint64_t>(total) > std::numeric_limits<std::size_t>::max()) {
        throw std::bad_alloc();
    }
    // calloc leaves large zero pages untouched until a row is written.
    auto* memory = static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(total, 1), 1));
    if (!memory) throw std::bad_alloc();
    std::unique_ptr<std::uint8_t, FreeDeleter> pixels(memory);
    // Copies the overlap of each kept row, using the shorter stride and the fewer rows, so
    // shrinking cuts off the right and bottom and growing leaves the new area zero. The bytes are
    // copied unconverted; every caller that passes keep uses the same format.
    if (keep && keep->fPixels) {
        const int rows = std::min(height, keep->fHeight);
        const auto bytes = static_cast<std::size_t>(std::min(rowBytes, keep->fRowBytes));
        for (int y = 0; y < rows; ++y) {
            std::memcpy(memory + y * rowBytes, keep->ScanLine(y), bytes);
        }
    }
    fPixels = std::move(pixels);
    fWidth = width;
    fHeight = height;
    fFormat = format;
    fRowBytes = rowBytes;
}

void TBitmap::SetSize(int width, int height) {
    // A zero-size bitmap that has never been allocated still gets its one-byte block here.
    if (width == fWidth && height == fHeight && fPixels) return;
    // old carries only what ScanLine and the copy in Reallocate read: the pixels, stride and
    // height.
    TBitmap old;
    old.fPixels = std::move(fPixels);
    old.fRowBytes = fRowBytes;
    old.fHeight = fHeight;
    Reallocate(width, height, fFormat, &old);
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == fFormat) return;
    // Converts pixel by pixel through TColor, so palette targets quantise each colour to the
    // nearest entry and 15/16-bit targets drop low bits; this bitmap stays untouched until the
    // conversion is done.
    TBitmap converted;
    converted.fFormat = format;
    // The palette must be in place before SetPixel, which matches colours against it.
    if (IsPaletteFormat(format)) {
        converted.fPalette =
            fPalette.empty() ? MakeGreyPalette(DefaultPaletteDepth(format)) : fPalette;
    }
    converted.Reallocate(fWidth, fHeight, format, nullptr);
    for (int y = 0; y < fHeight; ++y) {
        for (int x = 0; x < fWidth; ++x) converted.SetPixel(x, y, Pixel(x, y));
    }
    fPixels = std::move(converted.fPixels);
    fFormat = format;
    fRowBytes = converted.fRowBytes;
    // A non-palette target has an empty palette, so leaving a palette format drops the palette.
    fPalette = std::move(converted.fPalette);
    Changed();
}

void TBitmap::SetPalette(TPalette palette) {
    // Stored indices are at most 8 bits, so entries past 256 could never be used.
    if (palette.size() > 256) palette.resize(256);
    fPalette = std::move(palette);
    Changed();
}

int TBitmap::NearestPaletteIndex(TColor color, std::size_t count) const {
    // Only the first count entries take part in the search.
    const int entries = static_cast<int>(std::min(count, fPalette.size()));
    if (entries == 0) return 0;
    // A palette-index colour that is in range returns its index unchanged; one out of range is
    // matched by its low bytes as RGB.
    if ((color & 0xFF000000) == PaletteIndexFlag) {
        const int index = color & 0xFFFF;
        if (index < entries) return index;
    }
    const int red = color & 0xFF, green = color >> 8 & 0xFF, blue = color >> 16 & 0xFF;
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // Squared RGB distance, where strict < keeps the lowest index on ties. For a black-and-white
    // palette and colour (200,200,200), black scores 120000 and white 3 * 55 * 55 = 9075, so index
    // 1 wins.
    for (int i = 0; i < entries; ++i) {
        const TPaletteEntry& e = fPalette[static_cast<std::size_t>(i)];
        const int dr = e.Red - red, dg = e.Green - green, db = e.Blue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

int TBitmap::PixelIndex(int x, int y) const {
    const std::uint8_t* row = ScanLine(y);
    switch (fFormat) {
        case TPixelFormat::pf1bit:
            // Most significant bit first: x = 10 reads byte 1, bit 7 - 2 = 5.
            return row[x >> 3] >> (7 - (x & 7)) & 1;
        case TPixelFormat::pf4bit:
            // Even x is the high nibble and odd x the low one.
            return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        default:
            return row[x];
    }
}

TColor TBitmap::Pixel(int x, int y) const {
    const std::uint8_t* row = ScanLine(y);
    switch (fFormat) {
        case TPixelFormat::pf1bit:
        case TPixelFormat::pf4bit:
        case TPixelFormat::pf8bit: {
            const auto index = static_cast<std::size_t>(PixelIndex(x, y));
            // An index past the palette's end reads as black (0) instead of reading outside the
            // vector.
            if (index >= fPalette.size()) return 0;
            const TPaletteEntry& e = fPalette[index];
            return RGBToColor(e.Red, e.Green, e.Blue);
        }
        case TPixelFormat::pf15bit: {
            // Little-endian 5-5-5 word with red in bits 10 to 14; bit 15 is not read.
            const int w = row[2 * x] | row[2 * x + 1] << 8;
            return RGBToColor(Expand5(w >> 10 & 31), Expand5(w >> 5 & 31), Expand5(w & 31));
        }
        case TPixelFormat::pf16bit: {
            const int w = row[2 * x] | row[2 * x + 1] << 8;
            return RGBToColor(Expand5(w >> 11 & 31), Expand6(w >> 5 & 63), Expand5(w & 31));
        }
        case TPixelFormat::pf24bit:
            // Stored in blue, green, red order.
            return RGBToColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        case TPixelFormat::pfDevice:
        case TPixelFormat::pf32bit:
            // The fourth byte is ignored on read.
            return RGBToColor(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
    return 0;
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    std::uint8_t* row = ScanLine(y);
    const int red = color & 0xFF, green = color >> 8 & 0xFF, blue = color >> 16 & 0xFF;
    switch (fFormat) {
        case TPixelFormat::pf1bit: {
            // Only the low bit of the nearest index is stored, so with a longer palette index 2
            // writes 0.
            const int shift = 7 - (x & 7);
            row[x >> 3] = static_cast<std::uint8_t>((row[x >> 3] & ~(1 << shift)) |
                                                    (NearestPaletteIndex(color) & 1) << shift);
            break;
        }
        case TPixelFormat::pf4bit: {
            // Likewise the index is cut to 4 bits.
            const int index = NearestPaletteIndex(color) & 0x0F;
            std::uint8_t& b = row[x >> 1];
            b = static_cast<std::uint8_t>((x & 1) ? (b & 0xF0) | index : (b & 0x0F) | index << 4);
            break;
        }
        case TPixelFormat::pf8bit:
            row[x] = static_cast<std::uint8_t>(NearestPaletteIndex(color));
            break;
        case TPixelFormat::pf15bit: {
            // Each channel loses its low 3 bits: red 100 becomes 12, which reads back as 99.
            const int w = (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
            row[2 * x] = static_cast<std::uint8_t>(w);
            row[2 * x + 1] = static_cast<std::uint8_t>(w >> 8);
            break;
        }
        case TPixelFormat::pf16bit: {
            // Green keeps 6 bits here and loses only 2.
            const int w = (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
            row[2 * x] = static_cast<std::uint8_t>(w);
            row[2 * x + 1] = static_cast<std::uint8_t>(w >> 8);
            break;
        }
        case TPixelFormat::pf24bit:
            row[3 * x] = static_cast<std::uint8_t>(blue);
            row[3 * x + 1] = static_cast<std::uint8_t>(green);
            row[3 * x + 2] = static_cast<std::uint8_t>(red);
            break;
        case TPixelFormat::pfDevice:
        case TPixelFormat::pf32bit:
            row[4 * x] = static_cast<std::uint8_t>(blue);
            row[4 * x + 1] = static_cast<std::uint8_t>(green);
            row[4 * x + 2] = static_cast<std::uint8_t>(red);
            row[4 * x + 3] = 0;
            break;
    }
}

bool TBitmap::IsTransparentPixel(int x, int y) const {
    if (!fTransparent || fTransparentColor == clNoColor) return false;
    // A palette-index colour on a palette format matches by index, so two entries with the same
    // RGB are told apart.
    if ((fTransparentColor & 0xFF000000) == PaletteIndexFlag && StorageBits(fFormat) <= 8) {
        return PixelIndex(x, y) == (fTransparentColor & 0xFFFF);
    }
    // Otherwise the pixel's RGB is compared with the colour's low three bytes.
    return Pixel(x, y) == (fTransparentColor & 0xFFFFFF);
}

void TBitmap::SetTransparent(bool transparent) {
    if (transparent == fTransparent) return;
    fTransparent = transparent;
    Changed();
}

void TBitmap::SetTransparentColor(TColor color) {
    if (color == fTransparentColor) return;
    fTransparentColor = color;
    Changed();
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    // The palette is copied first; Reallocate then copies the pixel bytes in the source's own
    // format and stride.
    fPalette = source.fPalette;
    Reallocate(source.fWidth, source.fHeight, source.fFormat, &source);
    fTransparent = source.fTransparent;
    fTransparentColor = source.fTransparentColor;
    Changed();
}

void TBitmap::Changed() {
    if (OnChange) OnChange(*this);
}

bool PaletteAlphaFromMask(const TBitmap& bitmap, const TBitmap& mask,
                          std::array<std::uint8_t, 256>& alpha) {
    // Entries that no pixel uses stay opaque at 255.
    alpha.fill(255);
    std::array<bool, 256> seen{};
    for (int y = 0; y < bitmap.Height(); ++y) {
        // The mask is read one byte per pixel, so it must be at least as wide and as tall as the
        // bitmap.
        const std::uint8_t* row = mask.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto index = static_cast<std::size_t>(bitmap.PixelIndex(x, y));
            const auto a = static_cast<std::uint8_t>(255 - row[x]);
            // A second, different alpha for an index already seen fails at once and leaves alpha
            // only partly filled.
            if (seen[index] && alpha[index] != a) return false;
            seen[index] = true;
            alpha[index] = a;
        }
    }
    return true;
}

}  // namespace tintwave::png
