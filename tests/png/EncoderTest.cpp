// The encoder's chunks and options, seen in the bytes it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "png/Errors.h"
#include "tests/png/PngTestSupport.h"

using namespace tintwave::png;
using namespace pngtest;

namespace {

using Types = std::vector<std::string>;

void Paint(TBitmap& bitmap, int width, int height, TPixelFormat format) {
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, RGBToColor(x * 40, y * 30, (x ^ y) * 20));
    }
}

const Chunk& Find(const std::vector<Chunk>& chunks, const std::string& type) {
    for (const Chunk& chunk : chunks) {
        if (chunk.Type == type) return chunk;
    }
    throw std::runtime_error("no " + type);
}

// With only a 24-bit picture set, the expected stream is IHDR with bit depth 8 and colour type 2
// (truecolour in PNG), a tpNg chunk, the image data and an empty IEND, and libpng must read the
// same pixels back.
TEST(Encoder, WritesOnlyTheNeededChunksByDefault) {
    TGLDPNG graphic;
    Paint(graphic.Picture(), 5, 4, TPixelFormat::pf24bit);
    const Bytes png = Encode(graphic);
    const auto chunks = ParseChunks(png);
    EXPECT_EQ(ChunkTypes(png), (Types{"IHDR", "tpNg", "IDAT", "IEND"}));
    EXPECT_EQ(Find(chunks, "IHDR").Data, Ihdr(5, 4, 8, 2).Data);
    // The expected tpNg body is 32 bytes: "VAD3" followed by 28 zero bytes, since no option that
    // sets them is used here.
    Bytes tpng(32, 0);
    std::memcpy(tpng.data(), "VAD3", 4);
    EXPECT_EQ(Find(chunks, "tpNg").Data, tpng);
    EXPECT_TRUE(Find(chunks, "IEND").Data.empty());
    EXPECT_EQ(DecodeWithLibpng(png), ToRgba(graphic));
}

// Every option that adds a chunk is set at once, so the test pins down both the order of the
// chunks and each one's bytes.
TEST(Encoder, WritesTheAncillaryChunksInOrder) {
    TGLDPNG graphic;
    TBitmap& bitmap = graphic.Picture();
    bitmap.SetPixelFormat(TPixelFormat::pf4bit);
    // MakeGreyPalette(4) gives 16 greys in steps of 17, so the transparent grey 34 is entry 2 and
    // PLTE holds 16 * 3 = 48 bytes.
    bitmap.SetPalette(MakeGreyPalette(4));
    bitmap.SetSize(6, 3);
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(RGBToColor(34, 34, 34));
    graphic.Comment = "abc";
    graphic.Gamma = 0.45455;
    graphic.SignificantBits = 0x00040404;
    graphic.BackgroundColor = RGBToColor(255, 250, 255);
    graphic.PhysUnit = 2;
    graphic.PixelsPerUnitX = 72;
    graphic.PixelsPerUnitY = 96;
    const auto chunks = ParseChunks(Encode(graphic));
    Types types;
    for (const Chunk& c : chunks) types.push_back(c.Type);
    EXPECT_EQ(types, (Types{"IHDR", "tEXt", "tpNg", "gAMA", "sBIT", "PLTE", "bKGD", "tRNS", "pHYs",
                            "IDAT", "IEND"}));
    const std::string text(Find(chunks, "tEXt").Data.begin(), Find(chunks, "tEXt").Data.end());
    EXPECT_EQ(text, std::string("Comment\0abc", 11));
    EXPECT_EQ(Find(chunks, "gAMA").Data, (Bytes{0, 0, 0xB1, 0x8F}));  // 45455
    EXPECT_EQ(Find(chunks, "sBIT").Data, (Bytes{4, 4, 4}));
    EXPECT_EQ(Find(chunks, "PLTE").Data.size(), 48u);
    // The near-white background is written as palette index 15, the white entry.
    EXPECT_EQ(Find(chunks, "bKGD").Data, (Bytes{15}));
    // Entries 0 and 1 stay opaque, entry 2 (grey 34) is fully clear, and the entries after it are
    // left out of tRNS.
    EXPECT_EQ(Find(chunks, "tRNS").Data, (Bytes{255, 255, 0}));
    // 72 and 96 per inch: trunc(v * 100 / 254 * 100) per metre.
    EXPECT_EQ(Find(chunks, "pHYs").Data, (Bytes{0, 0, 0x0B, 0x12, 0, 0, 0x0E, 0xC3, 1}));
}

// 2147483647 per inch is far beyond a 32-bit value once converted, so it is written as 0x7FFFFFFF,
// while 254 per inch converts exactly to 10000 (0x2710).
TEST(Encoder, ADensityPerInchBeyondTheFilesRangeIsWrittenAsItsLargestValue) {
    TGLDPNG graphic;
    Paint(graphic.Picture(), 1, 1, TPixelFormat::pf24bit);
    graphic.PhysUnit = 2;
    graphic.PixelsPerUnitX = 2147483647;
    graphic.PixelsPerUnitY = 254;
    EXPECT_EQ(Find(ParseChunks(Encode(graphic)), "pHYs").Data,
              (Bytes{0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0x27, 0x10, 1}));
}

// A black TransparentColor on a 24-bit picture comes back with the picture marked transparent.
TEST(Encoder, OptionsSurviveARoundTrip) {
    TGLDPNG graphic;
    Paint(graphic.Picture(), 3, 3, TPixelFormat::pf24bit);
    graphic.Gamma = 2.2;
    graphic.SignificantBits = 0x00060708;
    graphic.BackgroundColor = RGBToColor(1, 2, 3);
    graphic.TransparentColor = RGBToColor(0, 0, 0);
    graphic.PhysUnit = 1;
    graphic.PixelsPerUnitX = 3780;
    graphic.PixelsPerUnitY = 3781;
    graphic.Comment = "x";
    TGLDPNG back;
    Decode(Encode(graphic), back);
    EXPECT_DOUBLE_EQ(back.Gamma, 2.2);
    EXPECT_EQ(back.SignificantBits, 0x00060708u);
    EXPECT_EQ(back.BackgroundColor, RGBToColor(1, 2, 3));
    EXPECT_EQ(back.TransparentColor, RGBToColor(0, 0, 0));
    EXPECT_TRUE(back.Picture().Transparent());
    EXPECT_EQ(back.PhysUnit, 1);
    EXPECT_EQ(back.PixelsPerUnitX, 3780);
    EXPECT_EQ(back.PixelsPerUnitY, 3781);
    // The decoder rebuilds Comment from the tEXt keyword and text, each followed by CRLF.
    EXPECT_EQ(back.Comment, "Comment\r\nx\r\n");
    EXPECT_EQ(back.SourceBits(), 24);
}

// 16-bit and 15-bit pixels are written as 8-bit RGB, and sBIT records the 5-6-5 or 5-5-5 source
// depths.
TEST(Encoder, SixteenBitSourcesGoOutAsRgbWithTheirSignificantBits) {
    for (const auto& [format, sbit] : {std::pair{TPixelFormat::pf16bit, Bytes{5, 6, 5}},
                                       std::pair{TPixelFormat::pf15bit, Bytes{5, 5, 5}}}) {
        TGLDPNG graphic;
        Paint(graphic.Picture(), 7, 5, format);
        const Bytes png = Encode(graphic);
        const auto chunks = ParseChunks(png);
        EXPECT_EQ(Find(chunks, "IHDR").Data, Ihdr(7, 5, 8, 2).Data);
        EXPECT_EQ(Find(chunks, "sBIT").Data, sbit);
        EXPECT_EQ(graphic.Picture().PixelFormat(), format);  // the picture itself is untouched
        EXPECT_EQ(DecodeWithLibpng(png), ToRgba(graphic));
    }
}

// An 8-bit picture with Grayscale set writes its index bytes as grey samples (colour type 0), so
// no PLTE is written.
TEST(Encoder, GrayscaleWritesIndicesAsGreyAndUsesAMatchingMask) {
    TGLDPNG graphic;
    Paint(graphic.Picture(), 4, 4, TPixelFormat::pf8bit);
    graphic.Grayscale = true;
    EXPECT_EQ(ChunkTypes(Encode(graphic)), (Types{"IHDR", "tpNg", "IDAT", "IEND"}));
    EXPECT_EQ(Find(ParseChunks(Encode(graphic)), "IHDR").Data, Ihdr(4, 4, 8, 0).Data);

    // An 8-bit alpha bitmap of the picture's size turns the output into grey plus alpha (colour
    // type 4).
    graphic.HasAlpha = true;
    graphic.AlphaBitmap.SetPixelFormat(TPixelFormat::pf8bit);
    graphic.AlphaBitmap.SetSize(4, 4);
    graphic.AlphaBitmap.ScanLine(1)[2] = 200;
    const Bytes withMask = Encode(graphic);
    EXPECT_EQ(Find(ParseChunks(withMask), "IHDR").Data, Ihdr(4, 4, 8, 4).Data);
    const Rgba rgba = DecodeWithLibpng(withMask);
    // The mask value 200 is read back as alpha 55, so the written alpha is 255 minus the mask
    // byte.
    EXPECT_EQ(rgba.Pixels[(1 * 4 + 2) * 4 + 3], 55);
    EXPECT_EQ(rgba.Pixels[(1 * 4 + 2) * 4], graphic.Picture().ScanLine(1)[2]);

    graphic.AlphaBitmap.SetSize(4, 5);  // not the picture's size: ignored
    EXPECT_EQ(Find(ParseChunks(Encode(graphic)), "IHDR").Data, Ihdr(4, 4, 8, 0).Data);
}

// The transparent colour matches palette entry 1, so tRNS marks entry 0 opaque and entry 1 clear.
TEST(Encoder, ATransparentPaletteBitmapMarksItsEntry) {
    TGLDPNG graphic;
    TBitmap& bitmap = graphic.Picture();
    bitmap.SetPixelFormat(TPixelFormat::pf1bit);
    bitmap.SetPalette({{0, 0, 255, 0}, {0, 255, 0, 0}});
    bitmap.SetSize(9, 2);
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(RGBToColor(0, 255, 0));
    const auto chunks = ParseChunks(Encode(graphic));
    EXPECT_EQ(Find(chunks, "tRNS").Data, (Bytes{255, 0}));
    // The first entry, initialised as {0, 0, 255, 0}, goes out as red 255, so the initialiser's
    // third value lands in PLTE's red byte.
    EXPECT_EQ(Find(chunks, "PLTE").Data, (Bytes{255, 0, 0, 0, 255, 0}));
}

// OnEncodeRow gets each stored row's byte count: a 1x1 image has only pass 1 (one 3-byte row), and
// 8x8 gives rows of 1, 1, 2, 2, 2, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8 pixels across the seven passes.
TEST(Encoder, InterlacingWritesTheRowsOfEachNonEmptyPass) {
    for (const auto& [size, expected] :
         {std::pair{1, std::vector<int>{3}},
          std::pair{8, std::vector<int>{3, 3, 6, 6, 6, 12, 12, 12, 12, 12, 12, 24, 24, 24, 24}}}) {
        TGLDPNG graphic;
        Paint(graphic.Picture(), size, size, TPixelFormat::pf24bit);
        graphic.Interlaced = true;
        graphic.RowKey = "k";
        std::vector<int> counts;
        std::vector<int> numbers;
        graphic.OnEncodeRow = [&](TGLDImageStream&, std::uint8_t*, const std::string& key,
                                  int number, int count) {
            EXPECT_EQ(key, "k");
            numbers.push_back(number);
            counts.push_back(count);
        };
        const Bytes png = Encode(graphic);
        EXPECT_EQ(counts, expected);
        // Row numbers run on across passes, so the last one is the total row count minus one.
        EXPECT_EQ(numbers.back(), static_cast<int>(expected.size()) - 1);
        // Byte 4 of tpNg is 1 when the image is interlaced.
        EXPECT_EQ(Find(ParseChunks(png), "tpNg").Data[4], 1);
        EXPECT_EQ(DecodeWithLibpng(png), ToRgba(graphic));
    }
}

TEST(Encoder, RowTransformsAreUndoneByTheMatchingDecoderHook) {
    // XORing with the key's first byte and the row number is its own inverse, so the same function
    // serves as the encoder and the decoder hook.
    auto scramble = [](TGLDImageStream&, std::uint8_t* row, const std::string& key, int number,
                       int count) {
        for (int i = 0; i < count; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] ^ key[0] ^ number);
    };
    TGLDPNG graphic;
    Paint(graphic.Picture(), 11, 6, TPixelFormat::pf24bit);
    graphic.Interlaced = true;
    graphic.FilterType = 0;
    graphic.RowKey = "q";
    graphic.OnEncodeRow = scramble;
    const Bytes png = Encode(graphic);

    // A decoder with no row hook gets the scrambled rows, so its pixels differ from the picture.
    TGLDPNG plain;
    Decode(png, plain);
    EXPECT_NE(ToRgba(plain), ToRgba(graphic));

    TGLDPNG keyed;
    keyed.RowKey = "wrong";
    // The key handed back by OnQueryRowKey replaces RowKey; with "wrong" the XOR byte would be
    // 'w', and the pixels would not come back.
    keyed.OnQueryRowKey = [](TGLDPNGReadStream&, std::string& key) { key = "q"; };
    keyed.OnDecodeRow = scramble;
    Decode(png, keyed);
    EXPECT_EQ(ToRgba(keyed), ToRgba(graphic));
}

TEST(Encoder, SplitsTheImageDataIntoChunksOfIDATSize) {
    TGLDPNG graphic;
    Paint(graphic.Picture(), 64, 64, TPixelFormat::pf24bit);
    graphic.IDATSize = 256;
    // With no compression, 64 * 64 * 3 bytes of pixels need far more than 40 chunks of 256 bytes,
    // so every IDAT but the last must be exactly full.
    graphic.CompressionLevel = 0;
    const Bytes png = Encode(graphic);
    std::vector<std::size_t> sizes;
    for (const Chunk& chunk : ParseChunks(png)) {
        if (chunk.Type == "IDAT") sizes.push_back(chunk.Data.size());
    }
    ASSERT_GT(sizes.size(), 40u);
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 256u);
    EXPECT_LE(sizes.back(), 256u);
    EXPECT_EQ(DecodeWithLibpng(png), ToRgba(graphic));
}

TEST(Encoder, RefusesBadParametersAndEmptyPicturesBeforeWriting) {
    TGLDPNG graphic;
    Paint(graphic.Picture(), 2, 2, TPixelFormat::pf24bit);
    // 255 and 100001 lie just outside the accepted 256 to 100000 range, and the check fires before
    // any byte reaches the stream.
    for (const int size : {255, 100001}) {
        graphic.IDATSize = size;
        TMemoryStream stream;
        try {
            graphic.SaveToStream(stream);
            ADD_FAILURE();
        } catch (const EGLDPNG& e) {
            EXPECT_STREQ(e.what(), "Write PNG Param: Err IDAT Size(min:256  max:100000)");
        }
        EXPECT_TRUE(stream.Bytes().empty());
    }
    // No picture, palette rows without a palette, and keys or texts no reader takes.
    TGLDPNG empty;
    TGLDPNG noPalette;
    noPalette.Picture().SetPixelFormat(TPixelFormat::pf8bit);
    noPalette.Picture().SetPalette({});
    noPalette.Picture().SetSize(2, 2);
    std::vector<TGLDPNG> refused = {empty, noPalette};
    // Refused keys: empty, a leading space, a double space, 80 characters, and a character outside
    // Latin-1; the last entry has a valid key but a NUL inside its text.
    for (const TPNGText& text : {TPNGText{"", "x"}, TPNGText{" lead", "x"}, TPNGText{"a  b", "x"},
                                 TPNGText{std::string(80, 'k'), "x"}, TPNGText{"\u263a", "x"},
                                 TPNGText{"k", std::string("a\0b", 3)}}) {
        refused.push_back(graphic);
        // The copies need a valid IDATSize again, because the loop above left 100001 in graphic,
        // and only the text should cause the refusal.
        refused.back().IDATSize = 32768;
        refused.back().Texts = {text};
    }
    for (TGLDPNG& picture : refused) {
        TMemoryStream stream;
        EXPECT_THROW(picture.SaveToStream(stream), EGLDPNG);
        EXPECT_TRUE(stream.Bytes().empty());
    }
}

// Gammas up to 0.00015 and the value 7000 give no gAMA chunk, while 0.00016 and 0.45455 do.
TEST(Encoder, LeavesOutAGammaNoReaderTakes) {
    for (const auto& [gamma, written] : std::vector<std::pair<double, bool>>{
             {1e-6, false}, {0.00015, false}, {0.00016, true}, {0.45455, true}, {7000.0, false}}) {
        TGLDPNG graphic;
        Paint(graphic.Picture(), 2, 2, TPixelFormat::pf24bit);
        graphic.Gamma = gamma;
        const Types types = ChunkTypes(Encode(graphic));
        EXPECT_EQ(std::count(types.begin(), types.end(), "gAMA"), written ? 1 : 0) << gamma;
    }
}

TEST(Encoder, TextKeysGoOutAsLatin1TextOrAsUtf8) {
    TGLDPNG graphic;
    Paint(graphic.Picture(), 2, 2, TPixelFormat::pf24bit);
    graphic.Comment = "c";
    graphic.Texts = {{"Title", "Gr\u00fc\u00dfe"}, {"Author", "\u2603 snow"}};
    const Bytes png = Encode(graphic);
    // Comment and the Latin-1 Title become tEXt chunks, while the snowman in Author forces iTXt;
    // all three come before tpNg.
    EXPECT_EQ(ChunkTypes(png), (Types{"IHDR", "tEXt", "tEXt", "iTXt", "tpNg", "IDAT", "IEND"}));
    const auto chunks = ParseChunks(png);
    // chunks[2] is the Title chunk (IHDR and the Comment chunk come first), with ü and ß stored as
    // the single Latin-1 bytes 0xFC and 0xDF.
    EXPECT_EQ(chunks[2].Data, (Bytes{'T', 'i', 't', 'l', 'e', 0, 'G', 'r', 0xFC, 0xDF, 'e'}));
    TGLDPNG back;
    Decode(png, back);
    const std::vector<TPNGText> expected = {{"Comment", "c"}, graphic.Texts[0], graphic.Texts[1]};
    EXPECT_EQ(back.Texts, expected);
    // The iTXt entry is not folded into Comment, only the tEXt ones, separated by an empty CRLF
    // line; the literal is split after \xdf so that the e is not read as part of the hex escape.
    EXPECT_EQ(back.Comment,
              "Comment\r\nc\r\n\r\nTitle\r\nGr\xfc\xdf"
              "e\r\n");
}

TEST(Encoder, ReportsProgressUpToTheEndAndGivesTheBitmapItsHandlerBack) {
    TGLDPNG graphic;
    Paint(graphic.Picture(), 3, 40, TPixelFormat::pf24bit);
    std::vector<int> percents;
    graphic.OnProgress = [&](TBitmap&, TProgressStage, int percent, bool, const TRect&,
                             const std::string&) { percents.push_back(percent); };
    Encode(graphic);
    ASSERT_GE(percents.size(), 5u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // The handler was set on graphic, not the bitmap, so the bitmap must be left with no handler
    // once encoding ends.
    EXPECT_FALSE(graphic.Picture().OnProgress);
}

}  // namespace
