/*
 * Decodes a PNG stream into the target bitmap and, when one is given, into an 8-bit mask bitmap.
 * ReadImage resets every decoded field, checks the signature and then walks the chunks. For each
 * chunk, ReadChunk dispatches by type to a handler. Handlers read through ChunkByte, ChunkWord and
 * ChunkLong, so fChunkRemaining always holds what is left for the main loop to skip. fChunkFlags
 * records which chunks were seen and decides which ones still count. The first IDAT runs
 * ReadImageData, which sets up the bitmap and decodes rows while the inflater pulls further
 * compressed input through FillFromChunks.
 */
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "png/Errors.h"
#include "png/GLDPNGStreams.h"
#include "png/PNGText.h"

namespace tintwave::png {

namespace {

// Marker put in TransparentColor when tRNS gives palette alphas; SetupBitmap replaces it by a
// single palette index, or by no colour plus a mask.
constexpr TColor PaletteAlphaTable = 0x01FFFFFF;
// Upper bound on the bytes FillFromChunks hands the inflater per call.
constexpr std::int64_t FillPieceSize = 24576;

// Packs four type letters with the first in the top byte, the order ReadLongBE yields for the
// chunk type field, so types can serve as switch labels.
constexpr std::uint32_t ChunkId(const char (&name)[5]) {
    return static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
           static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
}

[[noreturn]] void ReadFailed() { throw EGLDPNG("Read Image (PNG): Read Error"); }

}  // namespace

TGLDPNGReadStream::TGLDPNGReadStream() {
    // The inflater asks for more compressed input through this callback whenever it runs dry
    // during DecodePasses.
    fInflater.OnFill = [this](TRowInflater& inflater) { return FillFromChunks(inflater); };
}

void TGLDPNGReadStream::ReadImage() {
    if (MaskTarget == Bitmap) MaskTarget = nullptr;  // a mask cannot be its own picture
    ProgressStart();
    ProgressStage(0, 0, 30);
    // Every decoded field is reset so a reused stream keeps nothing from the last image; the alpha
    // table starts all opaque so entries past a short tRNS stay opaque.
    HasAlpha = Grey = fBuildMask = false;
    Interlace = 0;
    fColourType = -1;
    fRowKey.clear();
    BackgroundColor = TransparentColor = clNoColor;
    SignificantBits = 0;
    Gamma = 0;
    Texts.clear();
    fAlphaTable.fill(255);
    fChunkFlags = 0;

    std::uint8_t signature[8] = {};
    ReadBytes(signature, sizeof signature);
    if (std::memcmp(signature, PNGSignature, sizeof signature) != 0) {
        throw EGLDPNG("PNG LoadStream: Not PNG Format");
    }
    if (fInflater.Init() != 0) throw EGLDPNG("PNG LoadStream: Error ZLIB");
    // Releases the inflater on every exit from here on, exceptions from chunk handlers included.
    struct FreeInflater {
        TRowInflater& inflater;
        ~FreeInflater() {
            inflater.Reset();
            inflater.Free();
        }
    } freeInflater{fInflater};

    // Each pass reads length and type, lets the handler take what it understands, skips the rest
    // and discards the CRC. IDAT chunks after the first are consumed during decoding by
    // FillFromChunks, which reads the CRC of each IDAT it leaves.
    while (!ReadError && !Stopped && !(fChunkFlags & EndSeen)) {
        fChunkRemaining = ReadLongBE();
        fChunkType = ReadLongBE();
        ReadChunk();
        if (fChunkRemaining > 0) SkipBytes(fChunkRemaining);
        ReadLongBE();  // the CRC, never checked
    }

    // Nothing decoded is no picture, whatever else the file held.
    if (!ImageRead()) ReadFailed();
    // Input ending after complete image data still leaves a whole picture: give it its
    // transparency.
    if (Stopped || HasAlpha) return;
    // The bitmap gets the colour as read, palette index form included; only afterwards is the
    // public field turned into that entry's RGB.
    if (TransparentColor != clNoColor) {
        Bitmap->SetTransparent(true);
        Bitmap->SetTransparentColor(TransparentColor);
        if ((TransparentColor & 0xFF000000) == PaletteIndexFlag) {
            const TPaletteEntry& e =
                PaletteTable[static_cast<std::size_t>(TransparentColor & 0xFF)];
            TransparentColor = RGBToColor(e.Red, e.Green, e.Blue);
        }
    }
    // SetupBitmap sets fBuildMask when tRNS alphas are not a single clear index; the mask is built
    // from the stored indices once every row is in.
    if (fBuildMask && MaskTarget) {
        BuildMaskFromPalette();
        HasAlpha = true;
    }
    ProgressEnd();
}

// Each of these readers charges its size to fChunkRemaining, so the main loop skips only what no
// handler read.
std::uint8_t TGLDPNGReadStream::ChunkByte() {
    --fChunkRemaining;
    return ReadByte();
}

std::uint16_t TGLDPNGReadStream::ChunkWord() {
    fChunkRemaining -= 2;
    return ReadWordBE();
}

std::uint32_t TGLDPNGReadStream::ChunkLong() {
    fChunkRemaining -= 4;
    return ReadLongBE();
}

// PLTE, tRNS, gAMA, pHYs, sBIT and tpNg count only between IHDR and the image data; gAMA and sBIT
// are also ignored once a palette arrived, and a second PLTE is ignored.
void TGLDPNGReadStream::ReadChunk() {
    const bool header = fChunkFlags & HeaderSeen;
    const bool beforeImage = header && !(fChunkFlags & ImageDone);
    // Every handler reads only inside its chunk: one too short for its fields is skipped.
    switch (fChunkType) {
        case ChunkId("IHDR"):
            if (header) throw EGLDPNG("Read Header(PNG): appear two IHDR");
            // A header shorter than 13 bytes leaves HeaderSeen unset, so a following IDAT fails.
            if (fChunkRemaining >= 13) ReadHeader();
            break;
        case ChunkId("PLTE"):
            if (beforeImage && !(fChunkFlags & PaletteSeen)) ReadPalette();
            break;
        case ChunkId("IDAT"):
            // IDAT before IHDR fails inside ReadImageData; IDAT after decoding is skipped.
            if (!(fChunkFlags & ImageDone)) ReadImageData();
            break;
        case ChunkId("IEND"):
            fChunkFlags |= EndSeen;
            break;
        case ChunkId("tRNS"):
            // Colour types with an alpha channel ignore tRNS.
            if (beforeImage && !HasAlpha) ReadTransparency();
            break;
        case ChunkId("bKGD"):
            if (header) ReadBackground();
            break;
        case ChunkId("gAMA"):
            if (beforeImage && !(fChunkFlags & PaletteSeen) && fChunkRemaining >= 4) {
                // Stored as gamma times 100000: 45455 gives 0.45455.
                Gamma = ChunkLong() / 100000.0;
            }
            break;
        case ChunkId("pHYs"):
            if (beforeImage && fChunkRemaining >= 9) {
                PixelsPerUnitX = static_cast<std::int32_t>(ChunkLong());
                PixelsPerUnitY = static_cast<std::int32_t>(ChunkLong());
                PhysUnit = ChunkByte();
            }
            break;
        case ChunkId("sBIT"):
            if (beforeImage && !(fChunkFlags & PaletteSeen) &&
                (fColourType == 2 || fColourType == 3) && fChunkRemaining >= (HasAlpha ? 4 : 3)) {
                SignificantBits = ChunkByte();
                SignificantBits |= static_cast<std::uint32_t>(ChunkByte()) << 8;
                SignificantBits |= static_cast<std::uint32_t>(ChunkByte()) << 16;
                if (HasAlpha) SignificantBits |= static_cast<std::uint32_t>(ChunkByte()) << 24;
            }
            break;
        case ChunkId("tEXt"):
            // Empty text chunks are ignored.
            if (fChunkRemaining > 0) ReadText("tEXt");
            break;
        case ChunkId("zTXt"):
            if (fChunkRemaining > 0) ReadText("zTXt");
            break;
        case ChunkId("iTXt"):
            if (fChunkRemaining > 0) ReadText("iTXt");
            break;
        case ChunkId("tpNg"):
            if (beforeImage && !(fChunkFlags & PrivateSeen)) ReadPrivate();
            break;
        default:
            break;
    }
}

void TGLDPNGReadStream::ReadHeader() {
    const std::uint32_t width = ChunkLong();
    const std::uint32_t height = ChunkLong();
    fBitDepth = ChunkByte();
    // Bit 4 (alpha) is split off below; 1, 5 and 7 name no colour type. Example: 6 sets HasAlpha
    // and continues as 2 (RGB), 4 continues as 0 (grey).
    int colourType = ChunkByte() & 7;
    const int compression = ChunkByte();
    const int filter = ChunkByte();
    const int interlace = ChunkByte();

    // Keeping both below 2^31 lets them become int Width and Height without going negative; the
    // pixel product is formed in 64 bits so it cannot overflow.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        throw EGLDPNG("Read Header(PNG): Error ImageSize");
    }
    if (width > MaxImageWidth || std::int64_t{width} * height > MaxImagePixels) {
        throw EGLDPNG("Read Header(PNG): Image Too Large");
    }
    if (colourType == 1 || colourType == 5 || colourType == 7) {
        throw EGLDPNG("Read Header(PNG): Error ColorType");
    }
    if (colourType & 4) {
        HasAlpha = true;
        colourType -= 4;
    }
    const int depth = fBitDepth;
    const int channels = HasAlpha ? 2 : 1;
    switch (colourType) {
        case 0:
            if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) {
                throw EGLDPNG("Read Header(PNG): Error Bitdepth");
            }
            if (HasAlpha && depth < 8) throw EGLDPNG("Read Header(PNG): not Use AlphaChannel");
            Grey = true;
            // 2-bit samples are widened by TwoToFour to 4 bits a pixel, and 16-bit grey keeps only
            // its high byte in 8 bits. fFileBits is one pixel's size in the file: 16-bit grey with
            // alpha gives 32.
            BitsPerPixel = depth == 2 ? 4 : depth == 16 ? 8 : depth;
            fConverter = depth == 2 ? RowConverter::TwoToFour
                         : depth == 16
                             ? (HasAlpha ? RowConverter::GreyAlpha16 : RowConverter::Grey16)
                         : HasAlpha ? RowConverter::GreyAlpha8
                                    : RowConverter::AsIs;
            fFileBits = depth * channels;
            SourceBits = depth;
            break;
        case 2:
            if (depth != 8 && depth != 16) throw EGLDPNG("Read Header(PNG): Error BitDepth");
            BitsPerPixel = 24;
            fConverter = depth == 8 ? (HasAlpha ? RowConverter::RGBA8 : RowConverter::RGB8)
                                    : (HasAlpha ? RowConverter::RGBA16 : RowConverter::RGB16);
            // RGB pixels always land as 24 bits; in the file they take 24, 32, 48 or 64.
            fFileBits = depth * (HasAlpha ? 4 : 3);
            SourceBits = 3 * depth;
            break;
        default:
            // Palette depth also bounds the index: 4 bits address 16 entries.
            if (depth != 1 && depth != 2 && depth != 4 && depth != 8) {
                throw EGLDPNG("Read Header(PNG): Error BitDepth");
            }
            BitsPerPixel = depth == 2 ? 4 : depth;
            fConverter = depth == 2 ? RowConverter::TwoToFour : RowConverter::AsIs;
            fFileBits = depth;
            SourceBits = depth;
            break;
    }
    if (compression > 1) throw EGLDPNG("Read Header(PNG): not support Compression");
    if (filter > 1) throw EGLDPNG("Read Header(PNG): not supprt Filter");
    if (interlace > 1) throw EGLDPNG("Read Header(PNG): not interlace type");

    fColourType = colourType;
    Width = static_cast<int>(width);
    Height = static_cast<int>(height);
    Interlace = interlace;
    fChunkFlags |= HeaderSeen;
    ProgressStep(0);
}

void TGLDPNGReadStream::ReadPalette() {
    // Takes whole triples only, at most 256: a 20-byte chunk gives 6 entries and leaves 2 bytes to
    // the skip in ReadImage.
    const auto count = static_cast<int>(std::min<std::int64_t>(fChunkRemaining / 3, 256));
    std::uint8_t rgb[256 * 3];
    ReadBytes(rgb, 3 * count);
    fChunkRemaining -= 3 * count;
    for (int i = 0; i < count; ++i) {
        // The file's triple lands in the entry reversed, its third byte first.
        PaletteTable[static_cast<std::size_t>(i)] = {rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i], 0};
    }
    PaletteCount = count;
    fChunkFlags |= PaletteSeen;
}

// A tRNS or bKGD sample as an 8-bit level of this image's depth.
int TGLDPNGReadStream::SampleLevel(std::uint16_t sample) const {
    // Scales a sample to 0..255, dropping bits above the depth: 4-bit 10 gives 170, 2-bit 3 gives
    // 255, 16-bit keeps the high byte.
    switch (fBitDepth) {
        case 16:
            return sample >> 8;
        case 1:
            return (sample & 1) * 255;
        case 2:
            return (sample & 3) * 85;
        case 4:
            return (sample & 15) * 17;
        default:
            return sample & 0xFF;
    }
}

// Grey: one sample; RGB: three. Callers have checked the chunk holds them.
TColor TGLDPNGReadStream::ReadSampleColour() {
    // A grey level repeats in all three bytes: level 128 gives 0x808080.
    if (fColourType == 0) return SampleLevel(ChunkWord()) * 0x010101;
    const int red = SampleLevel(ChunkWord());
    const int green = SampleLevel(ChunkWord());
    const int blue = SampleLevel(ChunkWord());
    return RGBToColor(red, green, blue);
}

// A grey sample is one 16-bit word, an RGB sample three.
std::int64_t TGLDPNGReadStream::SampleBytes() const { return fColourType == 0 ? 2 : 6; }

void TGLDPNGReadStream::ReadTransparency() {
    if (fColourType == 3) {
        // Palette alphas need the palette first, to know how many entries count.
        if (!(fChunkFlags & PaletteSeen)) return;
        // Alphas past the palette size are left to the skip; entries without one stay at 255.
        const auto count = static_cast<int>(std::min<std::int64_t>(fChunkRemaining, PaletteCount));
        ReadBytes(fAlphaTable.data(), count);
        fChunkRemaining -= count;
        TransparentColor = PaletteAlphaTable;
    } else if (fChunkRemaining >= SampleBytes()) {
        TransparentColor = ReadSampleColour();
    }
}

void TGLDPNGReadStream::ReadBackground() {
    if (fColourType == 3) {
        // Stored as an index with PaletteIndexFlag in the top byte; SetupBitmap resolves it to RGB
        // when bKGD comes before the image data.
        if (fChunkRemaining >= 1) BackgroundColor = PaletteIndexFlag + ChunkByte();
    } else if (fChunkRemaining >= SampleBytes()) {
        BackgroundColor = ReadSampleColour();
    }
}

void TGLDPNGReadStream::ReadText(std::string_view type) {
    // Allocate only for bytes the input really holds.
    if (fChunkRemaining > DataSize - Position) {
        SkipBytes(fChunkRemaining);
        return;
    }
    std::string text(static_cast<std::size_t>(fChunkRemaining), '\0');
    ReadBytes(text.data(), fChunkRemaining);
    fChunkRemaining = 0;
    if (auto parsed =
            ParseTextChunk(type, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {
        Texts.push_back(std::move(*parsed));
    }
    // Only tEXt also feeds Comment: keyword, CRLF, text, CRLF, with a CRLF between chunks, so
    // "Title\0Sea" appends "Title\r\nSea\r\n".
    if (type != "tEXt") return;
    const std::size_t zero = text.find('\0');
    if (!Comment.empty()) Comment += "\r\n";
    Comment.append(text, 0, zero);
    Comment += "\r\n";
    if (zero != std::string::npos) Comment.append(text, zero + 1);
    Comment += "\r\n";
}

void TGLDPNGReadStream::ReadPrivate() {
    // A chunk without the expected tag is left to the skip, and a later one may still be accepted.
    if (fChunkRemaining < 4 || ChunkLong() != ChunkId("VAD3")) return;
    fChunkFlags |= PrivateSeen;
    // A nonzero flag byte means rows were transformed when written; the key comes from RowKey
    // unless OnQueryRowKey changes it, and an empty key leaves rows as stored.
    if (fChunkRemaining > 0 && ChunkByte() != 0) {
        fRowKey = RowKey;
        if (OnQueryRowKey) OnQueryRowKey(*this, fRowKey);
    }
}

void TGLDPNGReadStream::SetupBitmap() {
    // Grey images without PLTE get a grey ramp of their depth as palette.
    if (fColourType == 0 && BitsPerPixel <= 8 && !(fChunkFlags & PaletteSeen)) {
        const TPalette grey = MakeGreyPalette(fBitDepth);
        std::copy(grey.begin(), grey.end(), PaletteTable.begin());
        PaletteCount = static_cast<int>(grey.size());
    }
    // A palette picture whose palette is missing shows black everywhere; with black entries it
    // shows the same and can be saved again, which a palette without entries cannot.
    if (fColourType == 3 && !(fChunkFlags & PaletteSeen)) {
        PaletteCount = 1 << fBitDepth;
        std::fill_n(PaletteTable.begin(), PaletteCount, TPaletteEntry{});
    }
    // Exactly one fully clear entry with all others opaque becomes a single transparent index:
    // alphas 255, 0, 255 give index 1. Any other mix clears the colour and, when there is a mask
    // target, asks for a mask built after decoding.
    if (TransparentColor == PaletteAlphaTable) {
        const auto end = fAlphaTable.begin() + PaletteCount;
        const auto zeros = std::count(fAlphaTable.begin(), end, 0);
        const auto opaque = std::count(fAlphaTable.begin(), end, 255);
        if (zeros == 1 && zeros + opaque == PaletteCount) {
            TransparentColor =
                PaletteIndexFlag +
                static_cast<TColor>(std::find(fAlphaTable.begin(), end, 0) - fAlphaTable.begin());
        } else {
            TransparentColor = clNoColor;
            if (MaskTarget) fBuildMask = true;
        }
    }
    TGLDCustomReadStream::SetupBitmap();
    // A bKGD index read before the image data is resolved against the final palette.
    if ((BackgroundColor & 0xFF000000) == PaletteIndexFlag) {
        const TPaletteEntry& e = PaletteTable[static_cast<std::size_t>(BackgroundColor & 0xFF)];
        BackgroundColor = RGBToColor(e.Red, e.Green, e.Blue);
    }
    // The mask is 8-bit grey; resizing to 0 first clears it before it gets the image size.
    if ((HasAlpha || fBuildMask) && MaskTarget) {
        TBitmap& mask = *MaskTarget;
        mask.SetSize(0, 0);
        mask.SetTransparent(false);
        mask.SetPixelFormat(TPixelFormat::pf8bit);
        mask.SetPalette(MakeGreyPalette(8));
        mask.SetSize(Width, Height);
    }
}

void TGLDPNGReadStream::BuildMaskFromPalette() {
    for (int y = 0; y < Height; ++y) {
        std::uint8_t* mask = MaskTarget->ScanLine(y);
        for (int x = 0; x < Width; ++x) {
            // Mask bytes hold inverse alpha: opaque entries give 0, clear ones 255.
            mask[x] = static_cast<std::uint8_t>(
                255 - fAlphaTable[static_cast<std::size_t>(Bitmap->PixelIndex(x, y))]);
        }
    }
}

int TGLDPNGReadStream::FillFromChunks(TRowInflater& inflater) {
    // Zero-length IDAT chunks are legal: pass over them.
    while (fChunkRemaining <= 0) {
        ReadLongBE();  // CRC of the chunk used up
        fChunkRemaining = ReadLongBE();
        fChunkType = ReadLongBE();
        // A read error or any chunk other than IDAT ends the image data with -1.
        if (ReadError || fChunkType != ChunkId("IDAT")) return -1;
    }
    const std::uint8_t* data = nullptr;
    // ReadInPlace gives a pointer into the stream's own data, so nothing is copied; at most
    // FillPieceSize bytes of this chunk go out per call, and 0 bytes means the input ended.
    const std::int64_t got = ReadInPlace(&data, std::min(fChunkRemaining, FillPieceSize));
    if (got == 0) return -1;
    fChunkRemaining -= got;
    inflater.Stream().next_in = const_cast<Bytef*>(data);
    inflater.Stream().avail_in = static_cast<uInt>(got);
    return 0;
}

void TGLDPNGReadStream::ReadImageData() {
    // Image data before a valid IHDR is a read failure.
    if (!(fChunkFlags & HeaderSeen)) ReadFailed();
    SetupBitmap();
    // The stage counts rows over all interlace passes.
    ProgressStage(1, InterlacedRowCount(Interlace, Height), 98);
    // Resets the inflater however decoding ends; ImageDone then keeps later IDAT chunks away from
    // it.
    struct ResetInflater {
        TRowInflater& inflater;
        ~ResetInflater() { inflater.Reset(); }
    } resetInflater{fInflater};
    DecodePasses();
    fChunkFlags |= ImageDone;
    ProgressStage(0, 0, 0);
}

}  // namespace tintwave::png
