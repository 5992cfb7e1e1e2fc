#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "png/Errors.h"
#include "png/GLDPNG.h"
#include "png/PixelOrder.h"

namespace tintwave::png {

namespace {

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t Sbit555 = 0x05050505;  // red, green, blue, alpha from the low byte
constexpr std::uint32_t Sbit565 = 0x05050605;

void PutWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutLong(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutColourWords(std::vector<std::uint8_t>& out, TColor color) {
    PutWord(out, color & 0xFF);
    PutWord(out, color >> 8 & 0xFF);
    PutWord(out, color >> 16 & 0xFF);
}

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
    // Formats the rows cannot carry as they are go out as 24-bit copies; 15- and 16-bit
    // sources say through sBIT how many bits were real.
    TBitmap converted;
    TBitmap* const source = Bitmap;
    struct RestoreBitmap {
        TGLDPNGWriteStream& self;
        TBitmap* source;
        ~RestoreBitmap() { self.Bitmap = source; }
    } restore{*this, source};
    if (!IsNativeFormat(source->PixelFormat())) {
        if (source->PixelFormat() == TPixelFormat::pf15bit) SignificantBits = Sbit555;
        if (source->PixelFormat() == TPixelFormat::pf16bit) SignificantBits = Sbit565;
        converted.Assign(*source);
        converted.SetPixelFormat(TPixelFormat::pf24bit);
        converted.OnProgress = source->OnProgress;
        Bitmap = &converted;
    }
    const TBitmap& bitmap = *Bitmap;
    // A PNG has at least one pixel; no reader could take the file back.
    if (bitmap.Empty()) throw EGLDPNG("Write Image (PNG): Write Error");

    fMask = nullptr;
    fAlphaOut = fGreyOut = false;
    fSourceBits = BitsFromPixelFormat(bitmap.PixelFormat());
    const bool maskUsable = AlphaSource && AlphaSource != Bitmap && !AlphaSource->Empty() &&
                            AlphaSource->Width() == bitmap.Width() &&
                            AlphaSource->Height() == bitmap.Height() &&
                            AlphaSource->PixelFormat() == TPixelFormat::pf8bit;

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

    ProgressStart();
    ProgressStage(1, 10, 30);
    WriteBytes(Signature, sizeof Signature);
    WriteHeaderChunks(bitDepth, colourType);
    ProgressStep(10);
    if (Stopped) return;
    WriteImageData();
    if (Stopped) return;
    WriteChunk("IEND", nullptr, 0);
    ProgressEnd();
}

void TGLDPNGWriteStream::WriteHeaderChunks(int bitDepth, int colourType) {
    const TBitmap& bitmap = *Bitmap;
    std::vector<std::uint8_t> data;

    PutLong(data, static_cast<std::uint32_t>(bitmap.Width()));
    PutLong(data, static_cast<std::uint32_t>(bitmap.Height()));
    data.insert(data.end(),
                {static_cast<std::uint8_t>(bitDepth), static_cast<std::uint8_t>(colourType), 0, 0,
                 static_cast<std::uint8_t>(Interlaced ? 1 : 0)});
    WriteChunk("IHDR", data.data(), data.size());

    if (!Comment.empty()) {
        data.assign({'C', 'o', 'm', 'm', 'e', 'n', 't', 0});
        data.insert(data.end(), Comment.begin(), Comment.end());
        WriteChunk("tEXt", data.data(), data.size());
    }

    data.assign(32, 0);
    std::memcpy(data.data(), "VAD3", 4);
    data[4] = !RowKey.empty() && OnEncodeRow ? 1 : 0;
    WriteChunk("tpNg", data.data(), data.size());

    if (Gamma > 0) {
        data.clear();
        PutLong(data,
                static_cast<std::uint32_t>(std::min(std::trunc(Gamma * 100000), 4294967295.0)));
        WriteChunk("gAMA", data.data(), data.size());
    }

    if (SignificantBits > 0 && !fGreyOut) {
        data.clear();
        for (int i = 0; i < (fAlphaOut ? 4 : 3); ++i) {
            data.push_back(static_cast<std::uint8_t>(SignificantBits >> (8 * i)));
        }
        WriteChunk("sBIT", data.data(), data.size());
    }

    // A palette row can only address 2^bits entries.
    const TPalette& palette = bitmap.Palette();
    if (!fGreyOut && fSourceBits <= 8) {
        const std::size_t count =
            std::min<std::size_t>(palette.size(), std::size_t{1} << fSourceBits);
        data.clear();
        for (std::size_t i = 0; i < count; ++i) {
            data.insert(data.end(), {palette[i].Red, palette[i].Green, palette[i].Blue});
        }
        if (count > 0) WriteChunk("PLTE", data.data(), data.size());
    }

    if (BackgroundColor != clNoColor) {
        data.clear();
        if (fSourceBits <= 8) {
            const int index = bitmap.NearestPaletteIndex(BackgroundColor & 0xFFFFFF);
            if (fGreyOut) {
                PutWord(data, index);
            } else {
                data.push_back(static_cast<std::uint8_t>(index));
            }
        } else {
            PutColourWords(data, BackgroundColor);
        }
        WriteChunk("bKGD", data.data(), data.size());
    }

    const TColor transparent = bitmap.Transparent() ? bitmap.TransparentColor() : TransparentColor;
    if (!fAlphaOut && transparent != clNoColor) {
        data.clear();
        if (fSourceBits <= 8) {
            const int index = bitmap.NearestPaletteIndex(transparent);
            if (fGreyOut) {
                PutWord(data, index);
            } else {
                data.assign(static_cast<std::size_t>(index) + 1, 255);
                data[static_cast<std::size_t>(index)] = 0;
            }
        } else {
            PutColourWords(data, transparent);
        }
        WriteChunk("tRNS", data.data(), data.size());
    }

    if (PixelsPerUnitX >= 1 && PixelsPerUnitY >= 1) {
        // Per inch to per metre; a density beyond the largest the file can hold becomes that.
        auto perMetre = [this](std::int32_t v) {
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

void TGLDPNGWriteStream::WriteImageData() {
    const TBitmap& bitmap = *Bitmap;
    const auto rowCapacity = static_cast<std::size_t>(RowStride(bitmap.Width(), fFilterBits) + 4);
    std::vector<std::uint8_t> current(rowCapacity);
    std::vector<std::uint8_t> previous(rowCapacity);

    fDeflater.Init(ZlibLevel(CompressionLevel), fIDATSize);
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
        std::fill_n(previous.begin(), rowLength, 0);
        for (std::int64_t r = 0; r < rows; ++r) {
            ++counter;
            ConvertRow(static_cast<int>(pass.StartRow + r * pass.RowStep), pass, current.data());
            if (!RowKey.empty() && OnEncodeRow) {
                OnEncodeRow(*this, current.data(), RowKey, static_cast<int>(counter - 1),
                            static_cast<int>(rowLength - 1));
            }
            fDeflater.CurrentRow = current.data();
            fDeflater.PreviousRow = previous.data();
            fDeflater.RowLength = rowLength;
            if (fDeflater.WriteRow() < 0) throw EGLDPNG("Write Image (PNG): Write Error");
            current.swap(previous);
            if (counter % 4 == 2 || bitmap.Height() < 4) ProgressStep(counter);
            if (Stopped) break;
        }
        if (Stopped) break;
    }
    if (fDeflater.Finish() < 0) throw EGLDPNG("Write Image (PNG): Write Error");
}

void TGLDPNGWriteStream::ConvertRow(int y, const TPassGeometry& pass, std::uint8_t* out) const {
    const std::uint8_t* src = Bitmap->ScanLine(y);
    const std::uint8_t* mask = fMask ? fMask->ScanLine(y) : nullptr;
    const int width = fPassWidth;
    const int step = pass.ColumnStep;
    int x = pass.StartColumn;
    switch (fSourceBits) {
        case 1:
        case 4: {
            const std::size_t bytes = (static_cast<std::size_t>(width) * fSourceBits + 7) / 8;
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
}

}  // namespace tintwave::png
