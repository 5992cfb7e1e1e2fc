// Every source pixel format, filter, interlace, grey and mask setting decodes back to the same
// pixels, through our decoder and through libpng.

#include <gtest/gtest.h>

#include "png/Errors.h"
#include "tests/png/PngTestSupport.h"

using namespace tintwave::png;
using namespace pngtest;

namespace {

// For each source pixel format, encodes a 13 × 11 picture under every filter, interlace, grey and
// mask setting. The bytes are decoded with the codec and with libpng, and both must give the RGBA
// computed from the source before encoding. Neither side is a multiple of 8, so rows end in partly
// used bytes at low depths and interlace passes are only partly filled. A last test runs
// conformance files through DecodePNG and EncodePNG and compares libpng's reading of both files.
constexpr int Width = 13;
constexpr int Height = 11;

bool IsPalette(TPixelFormat format) { return StorageBits(format) <= 8; }

void Fill(TBitmap& bitmap, TPixelFormat format, bool grey) {
    bitmap.SetPixelFormat(format);
    if (IsPalette(format)) {
        // There are 2^bits entries, for example 16 for a 4-bit format. The grey palette is
        // replaced by distinct colours unless grey is asked for.
        const int count = 1 << StorageBits(format);
        TPalette palette = MakeGreyPalette(StorageBits(format));
        if (!grey) {
            for (int i = 0; i < count; ++i) {
                palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 37),
                                                        static_cast<std::uint8_t>(255 - i),
                                                        static_cast<std::uint8_t>(i * 11 + 3), 0};
            }
        }
        bitmap.SetPalette(palette);
    }
    bitmap.SetSize(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (IsPalette(format)) {
                // The index cycles through the whole palette. At 4 bits, x = 2 and y = 1 give (14
                // + 3 + 2) % 16 = 3, and the pixel is set to that entry's colour.
                const int index = (x * 7 + y * 3 + x * y) % (1 << StorageBits(format));
                const TPaletteEntry& e = bitmap.Palette()[static_cast<std::size_t>(index)];
                bitmap.SetPixel(x, y, RGBToColor(e.Red, e.Green, e.Blue));
            } else {
                // For example, x = 3 and y = 2 give red 59, green 46 ^ 3 = 45 and blue 30.
                bitmap.SetPixel(x, y, RGBToColor(x * 19 + y, y * 23 ^ x, (x * y * 5) & 0xFF));
            }
        }
    }
}

Rgba Expected(const TGLDPNG& graphic, bool alphaOut) {
    Rgba out{Width, Height, {}};
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const TColor c = graphic.Picture().Pixel(x, y);
            // Mask byte 0 is opaque and 255 is clear. Without a mask, every pixel is expected to
            // be opaque.
            const int alpha = alphaOut ? 255 - graphic.AlphaBitmap.ScanLine(y)[x] : 255;
            out.Pixels.insert(
                out.Pixels.end(),
                {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8 & 0xFF),
                 static_cast<std::uint8_t>(c >> 16 & 0xFF), static_cast<std::uint8_t>(alpha)});
        }
    }
    return out;
}

std::string FormatName(const testing::TestParamInfo<TPixelFormat>& info) {
    static const char* const names[] = {"Device", "1bit",  "4bit",  "8bit",
                                        "15bit",  "16bit", "24bit", "32bit"};
    // Indexed by the enumerator's numeric value, so the names must follow TPixelFormat's order.
    return names[static_cast<int>(info.param)];
}

class RoundTrip : public testing::TestWithParam<TPixelFormat> {};

TEST_P(RoundTrip, EverySettingDecodesToTheSamePixels) {
    const TPixelFormat format = GetParam();
    for (int filter = 0; filter <= 5; ++filter) {
        for (const bool interlaced : {false, true}) {
            for (const bool grey : {false, true}) {
                for (const bool mask : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "filter " << filter << " interlaced " << interlaced << " grey "
                                 << grey << " mask " << mask);
                    TGLDPNG graphic;
                    Fill(graphic.Picture(), format, grey);
                    graphic.FilterType = filter;
                    graphic.Interlaced = interlaced;
                    graphic.Grayscale = grey;
                    // The compression level cycles from 0 to 3 with the filter, so each level is
                    // covered.
                    graphic.CompressionLevel = filter % 4;
                    graphic.HasAlpha = mask;
                    if (mask) {
                        graphic.AlphaBitmap.SetPixelFormat(TPixelFormat::pf8bit);
                        graphic.AlphaBitmap.SetSize(Width, Height);
                        for (int y = 0; y < Height; ++y) {
                            // The value is at most 12 × 20 + 10 = 250, so the byte never wraps.
                            for (int x = 0; x < Width; ++x)
                                graphic.AlphaBitmap.ScanLine(y)[x] =
                                    static_cast<std::uint8_t>(x * 20 + y);
                        }
                    }
                    // A mask always goes out: palette pictures carry it as tRNS or as RGBA,
                    // low-depth grey as 8-bit grey with alpha.
                    const bool alphaOut = mask;
                    // Taken from the source picture before encoding, so both decoders are checked
                    // against the input and not only against each other.
                    const Rgba expected = Expected(graphic, alphaOut);
                    const Bytes png = Encode(graphic);

                    TGLDPNG back;
                    Decode(png, back);
                    EXPECT_EQ(ToRgba(back), expected);
                    EXPECT_EQ(DecodeWithLibpng(png), expected);
                    EXPECT_EQ(back.Interlaced, interlaced);
                    // The decoded picture must report alpha exactly when a mask was written.
                    EXPECT_EQ(back.HasAlpha, alphaOut);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         testing::Values(TPixelFormat::pf1bit, TPixelFormat::pf4bit,
                                         TPixelFormat::pf8bit, TPixelFormat::pf15bit,
                                         TPixelFormat::pf16bit, TPixelFormat::pf24bit,
                                         TPixelFormat::pf32bit, TPixelFormat::pfDevice),
                         FormatName);

TEST(PlainEntryPoints, DecodeAndEncodeKeepPixelsAndMetadata) {
    for (const char* name : {"tm3n3p02.png", "basn0g02.png", "ctzn0g04.png", "cdun2c08.png"}) {
        SCOPED_TRACE(name);
        const Bytes png = ReadFile(SuitePath(name));
        const TPNGPicture picture = DecodePNG(png.data(), png.size());
        const Bytes saved = EncodePNG(picture, {3, 0, 1024, TDeflateStrategy::dsFiltered});
        // libpng reads both files, so the pixels are compared by a decoder other than the one
        // under test.
        EXPECT_EQ(DecodeWithLibpng(saved), DecodeWithLibpng(png));
        const TPNGPicture again = DecodePNG(saved.data(), saved.size());
        EXPECT_EQ(again.Texts, picture.Texts);
        EXPECT_EQ(again.PixelsPerUnitX, picture.PixelsPerUnitX);
        EXPECT_EQ(again.Grayscale, picture.Grayscale);
    }
    // A null buffer of size zero is refused with the codec's exception.
    EXPECT_THROW(DecodePNG(nullptr, 0), EGLDPNG);
}

}  // namespace
