/*
 * Encodes a bitmap, with an optional 8-bit alpha mask, as a PNG file. WriteImage settles what goes
 * out. A source the rows cannot carry is swapped for a converted copy, and the colour type, depth
 * and per-pixel bit counts are chosen. These settings live in fields that the later steps read.
 * WriteHeaderChunks writes IHDR and the ancillary chunks. WriteImageData then feeds each pass row
 * built by ConvertRow, with MapGreyLevels for grey output, to the deflater. The deflater's flush
 * callback emits IDAT chunks, and IEND closes the file.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "png/Errors.h"
#include "png/GLDPNGStreams.h"
#include "png/PNGText.h"
#include "png/PixelOrder.h"

namespace tintwave::png {

namespace {

constexpr std::uint32_t Sbit555 = 0x05050505;  // red, green, blue, alpha from the low byte
constexpr std::uint32_t Sbit565 = 0x05050605;

// Big-endian 16 bits; bits of value above 16 are dropped.
void PutWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutLong(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes the colour's low, middle and high byte each as a 16-bit word, the three samples of an RGB
// bKGD or tRNS.
void PutColourWords(std::vector<std::uint8_t>& out, TColor color) {
    PutWord(out, color & 0xFF);
    PutWord(out, color >> 8 & 0xFF);
    PutWord(out, color >> 16 & 0xFF);
}

// 0 gives level 0, 2 gives 1, 3 gives 9; anything else gives the zlib default.
int ZlibLevel(int compressionLevel) {
    switch (compressionLevel) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 3:
            return 9;
        default:
            return Z_DEFAULT_COMPRESSION;
    }
}

// gAMA values outside this range are refused by readers.
constexpr double MinGamma = 16;
constexpr double MaxGamma = 625000000;

[[noreturn]] void WriteFailed() { throw EGLDPNG("Write Image (PNG): Write Error"); }

// Weighted grey rounded to nearest: pure red (255, 0, 0) gives (76245 + 500) / 1000 = 76.
int GreyLevel(const TPaletteEntry& e) {
    return (e.Red * 299 + e.Green * 587 + e.Blue * 114 + 500) / 1000;
}

// Formats ConvertRow reads as they are; any other is first copied to 24-bit.
bool IsNativeFormat(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit:
        case TPixelFormat::pf4bit:
        case TPixelFormat::pf8bit:
        case TPixelFormat::pf24bit:
        case TPixelFormat::pf32bit:
            return true;
        default:
            return false;
    }
}

}  // namespace

TGLDPNGWriteStream::TGLDPNGWriteStream() {
    // Whatever the deflater hands over goes out as one IDAT chunk; its buffer size comes from
    // fIDATSize through Init.
    fDeflater.OnFlush = [this](TRowDeflater& deflater) {
        WriteChunk("IDAT", deflater.Buffer(), deflater.FilledBytes());
        return 0;
    };
}

void TGLDPNGWriteStream::SetIDATSize(int size) {
    if (size < 256 || size > 100000) {
        throw EGLDPNG("Write PNG Param: Err IDAT Size(min:256  max:100000)");
    }
    fIDATSize = size;
}

// The length counts data only; the CRC covers type and data.
void TGLDPNGWriteStream::WriteChunk(const char* type, const void* data, std::size_t length) {
    WriteLongBE(static_cast<std::uint32_t>(length));
    const auto* typeBytes = reinterpret_cast<const Bytef*>(type);
    WriteBytes(typeBytes, 4);
    uLong crc = crc32(0, typeBytes, 4);
    if (length > 0) {
        WriteBytes(data, static_cast<std::int64_t>(length));
        crc = crc32_z(crc, static_cast<const Bytef*>(data), length);
    }
    WriteLongBE(static_cast<std::uint32_t>(crc));
}

void TGLDPNGWriteStream::WriteImage() {
    // Formats the rows cannot carry as they are go out as copies: 15- and 16-bit sources as
    // 24-bit saying through sBIT how many bits were real; a masked palette picture whose
    // entries do not each have one alpha as 24-bit, low-depth grey with a mask as 8-bit.
    TBitmap converted;
    TBitmap* const source = Bitmap;
    // Bitmap may be pointed at a local copy below; this puts the caller's bitmap back on every
    // exit, exceptions included.
    struct RestoreBitmap {
        TGLDPNGWriteStream& self;
        TBitmap* source;
        ~RestoreBitmap() { self.Bitmap = source; }
    } restore{*this, source};
    auto useCopy = [&](TPixelFormat format) {
        converted.Assign(*source);
        converted.SetPixelFormat(format);
        converted.OnProgress = source->OnProgress;
        Bitmap = &converted;
    };
    if (!IsNativeFormat(source->PixelFormat())) {
        if (source->PixelFormat() == TPixelFormat::pf15bit) SignificantBits = Sbit555;
        if (source->PixelFormat() == TPixelFormat::pf16bit) SignificantBits = Sbit565;
        useCopy(TPixelFormat::pf24bit);
    }
    // A PNG has at least one pixel; no reader could take the file back.
    if (Bitmap->Empty()) WriteFailed();

    // A mask counts only if it is another non-empty 8-bit bitmap of the same size.
    const bool maskUsable = AlphaSource && AlphaSource != source && !AlphaSource->Empty() &&
                            AlphaSource->Width() == Bitmap->Width() &&
                            AlphaSource->Height() == Bitmap->Height() &&
                            AlphaSource->PixelFormat() == TPixelFormat::pf8bit;
    fPaletteAlpha.clear();
    const int bits = BitsFromPixelFormat(Bitmap->PixelFormat());
    // A palette picture with a mask keeps its palette when each entry has one alpha, written as
    // tRNS; otherwise it is copied. 8-bit grey is excluded, since it goes out as grey with alpha.
    if (maskUsable && bits <= 8 && !(Grayscale && bits == 8)) {
        std::array<std::uint8_t, 256> alpha{};
        if (!Grayscale && PaletteAlphaFromMask(*Bitmap, *AlphaSource, alpha)) {
            const std::size_t used = std::min<std::size_t>(
                {Bitmap->Palette().size(), std::size_t{1} << bits, alpha.size()});
            std::size_t count = used;
            while (count > 0 && alpha[count - 1] == 255) --count;
            fPaletteAlpha.assign(alpha.begin(), alpha.begin() + static_cast<std::ptrdiff_t>(count));
        } else {
            useCopy(Grayscale ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
        }
    }
    const TBitmap& bitmap = *Bitmap;

    fMask = nullptr;
    fAlphaOut = fGreyOut = false;
    fSourceBits = BitsFromPixelFormat(bitmap.PixelFormat());
    // Rows address only 2^bits entries, so any more are not written: 256 entries at 4 bits give
    // 16.
    fPaletteCount = std::min<std::size_t>(bitmap.Palette().size(), std::size_t{1} << fSourceBits);

    // Up to 8 bits go out as palette at the source depth, or as grey (grey with alpha for 8 bits
    // with a mask); deeper sources as 8-bit RGB, or RGBA with a mask. fFilterBits is the file's
    // bits per pixel.
    int bitDepth = 8;
    int colourType = 2;
    fFilterBits = 24;
    if (fSourceBits <= 8) {
        bitDepth = fSourceBits;
        fFilterBits = fSourceBits;
        colourType = 3;
        if (Grayscale) {
            fGreyOut = true;
            colourType = 0;
            if (fSourceBits == 8 && maskUsable) {
                colourType = 4;
                fFilterBits = 16;
                fAlphaOut = true;
            }
        }
    } else if (maskUsable) {
        colourType = 6;
        fFilterBits = 32;
        fAlphaOut = true;
    }
    if (fAlphaOut) fMask = AlphaSource;
    // Palette rows without a palette mean nothing to any reader.
    if (colourType == 3 && fPaletteCount == 0) WriteFailed();
    if (fGreyOut) PrepareGreyLevels();

    ProgressStart();
    ProgressStage(1, 10, 30);
    WriteBytes(PNGSignature, sizeof PNGSignature);
    WriteHeaderChunks(bitDepth, colourType);
    ProgressStep(10);
    // A stop leaves the file without IEND.
    if (Stopped) return;
    WriteImageData();
    if (Stopped) return;
    WriteChunk("IEND", nullptr, 0);
    ProgressEnd();
}

void TGLDPNGWriteStream::PrepareGreyLevels() {
    const TPalette& palette = Bitmap->Palette();
    // Scales each entry's grey to the output depth: at 4 bits, grey 128 gives (1920 + 127) / 255 =
    // 8 and 255 gives 15. fGreyMapped stays false only when every index already equals its level,
    // so rows then skip remapping.
    const int top = (1 << fSourceBits) - 1;
    fGreyMapped = false;
    for (int i = 0; i <= top; ++i) {
        // An index without an entry goes out as it is.
        const int level = static_cast<std::size_t>(i) < fPaletteCount
                              ? (GreyLevel(palette[static_cast<std::size_t>(i)]) * top + 127) / 255
                              : i;
        fGreyLevels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(level);
        fGreyMapped = fGreyMapped || level != i;
    }
}

// Rewrites a converted row in place, index to grey level, for fPassWidth pixels.
void TGLDPNGWriteStream::MapGreyLevels(std::uint8_t* row) const {
    const std::int64_t width = fPassWidth;
    switch (fSourceBits) {
        case 1:
            for (std::int64_t k = 0; k < width; ++k) {
                const int shift = 7 - static_cast<int>(k & 7);
                std::uint8_t& b = row[k >> 3];
                const int level = fGreyLevels[static_cast<std::size_t>(b >> shift & 1)];
                b = static_cast<std::uint8_t>((b & ~(1 << shift)) | level << shift);
            }
            break;
        case 4:
            for (std::int64_t k = 0; k < width / 2; ++k) {
                row[k] = static_cast<std::uint8_t>(fGreyLevels[row[k] >> 4] << 4 |
                                                   fGreyLevels[row[k] & 0x0F]);
            }
            // The padding half of a last byte stays zero.
            if (width & 1)
                row[width / 2] = static_cast<std::uint8_t>(fGreyLevels[row[width / 2] >> 4] << 4);
            break;
        default: {
            // Grey with alpha interleaves alpha bytes, which are stepped over.
            const int step = fAlphaOut ? 2 : 1;
            for (std::int64_t k = 0; k < width; ++k) row[k * step] = fGreyLevels[row[k * step]];
            break;
        }
    }
}

void TGLDPNGWriteStream::WriteHeaderChunks(int bitDepth, int colourType) {
    const TBitmap& bitmap = *Bitmap;
    std::vector<std::uint8_t> data;

    // IHDR: width, height, depth, colour type, compression and filter method 0, interlace flag.
    PutLong(data, static_cast<std::uint32_t>(bitmap.Width()));
    PutLong(data, static_cast<std::uint32_t>(bitmap.Height()));
    data.insert(data.end(),
                {static_cast<std::uint8_t>(bitDepth), static_cast<std::uint8_t>(colourType), 0, 0,
                 static_cast<std::uint8_t>(Interlaced ? 1 : 0)});
    WriteChunk("IHDR", data.data(), data.size());

    if (!Comment.empty()) {
        // Comment goes out as a tEXt chunk with keyword Comment.
        data.assign({'C', 'o', 'm', 'm', 'e', 'n', 't', 0});
        data.insert(data.end(), Comment.begin(), Comment.end());
        WriteChunk("tEXt", data.data(), data.size());
    }
    for (const TPNGText& text : Texts) {
        const TTextChunk chunk = BuildTextChunk(text);
        WriteChunk(chunk.Type, chunk.Data.data(), chunk.Data.size());
    }

    // The private chunk is 32 bytes: the tag, then a flag that rows went through OnEncodeRow,
    // which the reader checks before calling its row event; the rest stays zero.
    data.assign(32, 0);
    std::memcpy(data.data(), "VAD3", 4);
    data[4] = !RowKey.empty() && OnEncodeRow ? 1 : 0;
    WriteChunk("tpNg", data.data(), data.size());

    // gAMA holds gamma times 100000, truncated: 0.45455 gives 45455; a Gamma of 0 writes none.
    const double gamma = std::trunc(Gamma * 100000);
    if (gamma >= MinGamma && gamma <= MaxGamma) {
        data.clear();
        PutLong(data, static_cast<std::uint32_t>(gamma));
        WriteChunk("gAMA", data.data(), data.size());
    }

    // Not written for grey output. Sbit565 writes 5, 6, 5, plus 5 for alpha when alpha goes out.
    if (SignificantBits > 0 && !fGreyOut) {
        // Palette entries and colour samples are 8 bits here; 0 or more bits than that mean
        // nothing to a reader, so they say "all bits".
        data.clear();
        for (int i = 0; i < (fAlphaOut ? 4 : 3); ++i) {
            const int significant = SignificantBits >> (8 * i) & 0xFF;
            data.push_back(
                static_cast<std::uint8_t>(significant == 0 ? 8 : std::min(significant, 8)));
        }
        WriteChunk("sBIT", data.data(), data.size());
    }

    const TPalette& palette = bitmap.Palette();
    // Grey output has no PLTE; palette output lists fPaletteCount RGB triples.
    if (!fGreyOut && fSourceBits <= 8) {
        data.clear();
        for (std::size_t i = 0; i < fPaletteCount; ++i) {
            data.insert(data.end(), {palette[i].Red, palette[i].Green, palette[i].Blue});
        }
        WriteChunk("PLTE", data.data(), data.size());
    }

    if (BackgroundColor != clNoColor) {
        data.clear();
        if (fSourceBits <= 8) {
            // Low-bit output writes the nearest entry, as its grey level for grey output or else
            // as its index.
            const int index = bitmap.NearestPaletteIndex(BackgroundColor & 0xFFFFFF, fPaletteCount);
            if (fGreyOut) {
                PutWord(data, fGreyLevels[static_cast<std::size_t>(index)]);
            } else {
                data.push_back(static_cast<std::uint8_t>(index));
            }
        } else {
            PutColourWords(data, BackgroundColor);
        }
        WriteChunk("bKGD", data.data(), data.size());
    }

    WriteTransparency(data);

    // pHYs only when both densities are at least 1; PhysUnit 2 means per inch and is converted, so
    // units 1 and 2 both write unit 1.
    if (PixelsPerUnitX >= 1 && PixelsPerUnitY >= 1) {
        // Per inch to per metre; a density beyond the largest the file can hold becomes that.
        auto perMetre = [this](std::int32_t v) {
            // 72 per inch gives trunc(72 × 100 / 254 × 100) = 2834 per metre.
            return PhysUnit == 2 ? static_cast<std::uint32_t>(
                                       std::min(std::trunc(v * 100.0 / 254 * 100), 2147483647.0))
                                 : static_cast<std::uint32_t>(v);
        };
        data.clear();
        PutLong(data, perMetre(PixelsPerUnitX));
        PutLong(data, perMetre(PixelsPerUnitY));
        data.push_back(PhysUnit == 1 || PhysUnit == 2 ? 1 : 0);
        WriteChunk("pHYs", data.data(), data.size());
    }
}

void TGLDPNGWriteStream::WriteTransparency(std::vector<std::uint8_t>& data) {
    const TBitmap& bitmap = *Bitmap;
    // Palette alphas from the mask take precedence over any single transparent colour.
    if (!fPaletteAlpha.empty()) {
        WriteChunk("tRNS", fPaletteAlpha.data(), fPaletteAlpha.size());
        return;
    }
    // The bitmap's own transparent colour wins over TransparentColor; output with alpha writes no
    // tRNS.
    const TColor transparent = bitmap.Transparent() ? bitmap.TransparentColor() : TransparentColor;
    if (fAlphaOut || transparent == clNoColor) return;
    data.clear();
    if (fSourceBits <= 8) {
        const int index = bitmap.NearestPaletteIndex(transparent, fPaletteCount);
        if (fGreyOut) {
            PutWord(data, fGreyLevels[static_cast<std::size_t>(index)]);
        } else {
            // Palette tRNS lists entries up to the transparent one, all opaque but it: index 2
            // gives 255, 255, 0.
            data.assign(static_cast<std::size_t>(index) + 1, 255);
            data[static_cast<std::size_t>(index)] = 0;
        }
    } else {
        PutColourWords(data, transparent);
    }
    WriteChunk("tRNS", data.data(), data.size());
}

void TGLDPNGWriteStream::WriteImageData() {
    const TBitmap& bitmap = *Bitmap;
    // Both rows are sized for a full-width row, so every pass fits.
    const auto rowCapacity = static_cast<std::size_t>(RowStride(bitmap.Width(), fFilterBits) + 4);
    std::vector<std::uint8_t> current(rowCapacity);
    std::vector<std::uint8_t> previous(rowCapacity);

    fDeflater.Init(
        ZlibLevel(CompressionLevel), fIDATSize,
        DeflateStrategy == TDeflateStrategy::dsFiltered ? Z_FILTERED : Z_DEFAULT_STRATEGY);
    struct FreeDeflater {
        TRowDeflater& deflater;
        ~FreeDeflater() { deflater.Free(); }
    } freeDeflater{fDeflater};
    fDeflater.FilterMode = FilterType;
    fDeflater.SourceBits = fSourceBits;
    fDeflater.BitsPerPixel = fFilterBits;
    fDeflater.PrepareRows(rowCapacity);

    ProgressStage(1, InterlacedRowCount(Interlaced ? 1 : 0, bitmap.Height()), 0);
    std::int64_t counter = 0;
    for (const TPassGeometry& pass : ImagePasses(Interlaced)) {
        fPassWidth = static_cast<int>(pass.Width(bitmap.Width()));
        const std::int64_t rows = pass.Rows(bitmap.Height());
        if (fPassWidth == 0 || rows == 0) continue;
        const std::size_t rowLength =
            static_cast<std::size_t>((static_cast<std::int64_t>(fPassWidth) * fFilterBits + 7) /
                                     8) +
            1;
        // The previous row is zeroed at each pass start, so filters on a pass's first row see
        // zeros above.
        std::fill_n(previous.begin(), rowLength, 0);
        for (std::int64_t r = 0; r < rows; ++r) {
            ++counter;
            ConvertRow(static_cast<int>(pass.StartRow + r * pass.RowStep), pass, current.data());
            // Rows are transformed before filtering; the index counts rows over all passes from 0.
            if (!RowKey.empty() && OnEncodeRow) {
                OnEncodeRow(*this, current.data(), RowKey, static_cast<int>(counter - 1),
                            static_cast<int>(rowLength - 1));
            }
            fDeflater.CurrentRow = current.data();
            fDeflater.PreviousRow = previous.data();
            fDeflater.RowLength = rowLength;
            if (fDeflater.WriteRow() < 0) WriteFailed();
            // The row just sent becomes the previous row for the next one.
            current.swap(previous);
            if (counter % 4 == 2 || bitmap.Height() < 4) ProgressStep(counter);
            if (Stopped) break;
        }
        if (Stopped) break;
    }
    // A failure completing the compressed stream is a write error.
    if (fDeflater.Finish() < 0) WriteFailed();
}

// Builds one file row from pass pixels at columns StartColumn + k × ColumnStep.
void TGLDPNGWriteStream::ConvertRow(int y, const TPassGeometry& pass, std::uint8_t* out) const {
    const std::uint8_t* src = Bitmap->ScanLine(y);
    const std::uint8_t* mask = fMask ? fMask->ScanLine(y) : nullptr;
    std::uint8_t* const start = out;
    const int width = fPassWidth;
    const int step = pass.ColumnStep;
    int x = pass.StartColumn;
    switch (fSourceBits) {
        case 1:
        case 4: {
            const std::size_t bytes = (static_cast<std::size_t>(width) * fSourceBits + 7) / 8;
            // Contiguous low-bit rows are copied whole; interlaced ones are repacked pixel by
            // pixel into a zeroed row.
            if (step == 1) {
                std::memcpy(out, src, bytes);
                break;
            }
            std::memset(out, 0, bytes);
            for (int k = 0; k < width; ++k, x += step) {
                if (fSourceBits == 1) {
                    const int bit = src[x >> 3] >> (7 - (x & 7)) & 1;
                    out[k >> 3] = static_cast<std::uint8_t>(out[k >> 3] | bit << (7 - (k & 7)));
                } else {
                    const int nibble = (x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4;
                    out[k >> 1] =
                        static_cast<std::uint8_t>(out[k >> 1] | nibble << ((k & 1) ? 0 : 4));
                }
            }
            break;
        }
        case 8:
            // Grey with alpha: the mask holds inverse alpha, so mask 0 writes alpha 255.
            if (mask) {
                for (int k = 0; k < width; ++k, x += step) {
                    *out++ = src[x];
                    *out++ = static_cast<std::uint8_t>(255 - mask[x]);
                }
            } else if (step == 1) {
                std::memcpy(out, src, static_cast<std::size_t>(width));
            } else {
                for (int k = 0; k < width; ++k, x += step) *out++ = src[x];
            }
            break;
        default: {
            // Contiguous 24-bit rows use the bulk helpers; other cases go pixel by pixel, and
            // 32-bit sources lose their fourth byte.
            if (fSourceBits == 24 && step == 1) {
                if (mask) {
                    InterleaveMaskAlpha(src + 3 * x, mask + x, out,
                                        static_cast<std::size_t>(width));
                } else {
                    SwapRedBlue(src + 3 * x, out, static_cast<std::size_t>(width));
                }
                break;
            }
            const int bytesPerPixel = fSourceBits / 8;
            for (int k = 0; k < width; ++k, x += step) {
                const std::uint8_t* p = src + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
                *out++ = p[2];
                *out++ = p[1];
                *out++ = p[0];
                if (mask) *out++ = static_cast<std::uint8_t>(255 - mask[x]);
            }
            break;
        }
    }
    // The grey remap runs after packing, on the file row.
    if (fGreyMapped) MapGreyLevels(start);
}

}  // namespace tintwave::png
