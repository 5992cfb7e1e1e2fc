// Decoding the image data: passes, row conversion to the bitmap layout, and storing.

#include <cstring>
#include <vector>

#include "png/Errors.h"
#include "png/GLDPNGStreams.h"
#include "png/PixelOrder.h"

namespace tintwave::png {

namespace {

// Masks hold inverse alpha, so file alpha 255 (opaque) becomes mask 0.
inline std::uint8_t Inverse(std::uint8_t alpha) { return static_cast<std::uint8_t>(255 - alpha); }

// Bytes for a row of pixels, rounded up: 10 pixels take 5 bytes at 4 bits and 2 bytes at 1 bit.
std::size_t PackedBytes(std::int64_t pixels, int bits) {
    return static_cast<std::size_t>((pixels * bits + 7) / 8);
}

}  // namespace

void TGLDPNGReadStream::DecodePasses() {
    const bool interlaced = Interlace == 1;
    // total is every filtered byte the passes hold, one filter byte per row plus packed pixels:
    // width 10, height 3 at 24 bits gives 3 × (30 + 1) = 93.
    std::uint64_t total = 0;
    for (const TPassGeometry& pass : ImagePasses(interlaced)) {
        const std::int64_t width = pass.Width(Width);
        if (width > 0)
            total +=
                static_cast<std::uint64_t>(pass.Rows(Height)) * (PackedBytes(width, fFileBits) + 1);
    }
    const std::size_t maxRowLength = PackedBytes(Width, fFileBits) + 1;
    // A nonzero result from Start is reported as out of memory.
    if (fInflater.Start(total, maxRowLength) != 0) throw std::bad_alloc();

    // Interlaced rows convert into this scratch row before being scattered; plain rows convert
    // straight into the bitmap.
    std::vector<std::uint8_t> converted(
        interlaced ? static_cast<std::size_t>(RowStride(Width, BitsPerPixel)) : 0);
    // Without a mask target, alpha still goes somewhere: this scratch row.
    std::vector<std::uint8_t> alpha(HasAlpha ? static_cast<std::size_t>(Width) : 0);
    const bool transform = !fRowKey.empty() && OnDecodeRow;
    std::vector<std::uint8_t> transformed(transform ? maxRowLength : 0);

    std::int64_t counter = 0;
    for (const TPassGeometry& pass : ImagePasses(interlaced)) {
        const auto width = static_cast<int>(pass.Width(Width));
        const std::int64_t rows = pass.Rows(Height);
        if (width == 0 || rows == 0) continue;
        const std::size_t rowLength = PackedBytes(width, fFileBits) + 1;
        for (std::int64_t r = 0; r < rows; ++r) {
            ++counter;
            const auto y = static_cast<int>(pass.StartRow + r * pass.RowStep);
            // r == 0 flags the first row of each pass.
            if (fInflater.ReadRow(rowLength, fFileBits, r == 0) < 0) {
                throw EGLDPNG("Read Image (PNG): Read Error");
            }
            // The inflater keeps the row as filtered data needs it; a transform works on a copy.
            const std::uint8_t* data = fInflater.CurrentRow() + 1;
            if (transform) {
                std::memcpy(transformed.data(), data, rowLength - 1);
                // counter numbers rows over all passes from 0, the same index the writer gives
                // OnEncodeRow.
                OnDecodeRow(*this, transformed.data(), fRowKey, static_cast<int>(counter - 1),
                            static_cast<int>(rowLength - 1));
                data = transformed.data();
            }
            std::uint8_t* maskRow = HasAlpha && MaskTarget ? MaskTarget->ScanLine(y) : nullptr;
            if (interlaced) {
                ConvertRow(data, width, converted.data(), alpha.data());
                StoreRow(converted.data(), maskRow ? alpha.data() : nullptr, y, pass, width);
            } else {
                ConvertRow(data, width, Bitmap->ScanLine(y), maskRow ? maskRow : alpha.data());
            }
            // Progress is reported on rows 2, 6, 10 and so on, or on every row of images under 4
            // rows high.
            if (counter % 4 == 2 || Height < 4) ProgressStep(counter);
            if (Stopped) break;
        }
        if (ReadError || Stopped) break;
    }
}

void TGLDPNGReadStream::ConvertRow(const std::uint8_t* row, int width, std::uint8_t* out,
                                   std::uint8_t* alpha) const {
    switch (fConverter) {
        case RowConverter::AsIs:
            std::memcpy(out, row, PackedBytes(width, fFileBits));
            break;
        case RowConverter::TwoToFour:
            // Packs two 2-bit pixels per byte, the first in the high nibble: file byte 0b11010010
            // gives 0x31 then 0x02; an odd width leaves the last low nibble 0.
            for (int k = 0; k < width; k += 2) {
                const int high = row[k >> 2] >> (6 - 2 * (k & 3)) & 3;
                const int low =
                    k + 1 < width ? row[(k + 1) >> 2] >> (6 - 2 * ((k + 1) & 3)) & 3 : 0;
                out[k >> 1] = static_cast<std::uint8_t>(high << 4 | low);
            }
            break;
        case RowConverter::Grey16:
            // 16-bit samples are big-endian; only the high byte is kept.
            for (int k = 0; k < width; ++k) out[k] = row[2 * k];
            break;
        case RowConverter::GreyAlpha8:
            for (int k = 0; k < width; ++k) {
                out[k] = row[2 * k];
                alpha[k] = Inverse(row[2 * k + 1]);
            }
            break;
        case RowConverter::GreyAlpha16:
            for (int k = 0; k < width; ++k) {
                out[k] = row[4 * k];
                alpha[k] = Inverse(row[4 * k + 2]);
            }
            break;
        case RowConverter::RGB8:
            // File order red, green, blue is reversed for the bitmap.
            SwapRedBlue(row, out, static_cast<std::size_t>(width));
            break;
        case RowConverter::RGB16:
            for (int k = 0; k < width; ++k, row += 6, out += 3) {
                out[0] = row[4];
                out[1] = row[2];
                out[2] = row[0];
            }
            break;
        case RowConverter::RGBA8:
            for (int k = 0; k < width; ++k, row += 4, out += 3) {
                out[0] = row[2];
                out[1] = row[1];
                out[2] = row[0];
                alpha[k] = Inverse(row[3]);
            }
            break;
        case RowConverter::RGBA16:
            for (int k = 0; k < width; ++k, row += 8, out += 3) {
                out[0] = row[4];
                out[1] = row[2];
                out[2] = row[0];
                alpha[k] = Inverse(row[6]);
            }
            break;
    }
}

void TGLDPNGReadStream::StoreRow(const std::uint8_t* converted, const std::uint8_t* alpha, int y,
                                 const TPassGeometry& pass, int width) {
    std::uint8_t* row = Bitmap->ScanLine(y);
    const int step = pass.ColumnStep;
    int x = pass.StartColumn;
    // Pass pixel k lands at column StartColumn + k × ColumnStep; the other bits of each target
    // byte are kept, since other passes fill them.
    for (int k = 0; k < width; ++k, x += step) {
        switch (BitsPerPixel) {
            case 1: {
                // Bits run most significant first: x = 10 lands in byte 1 at shift 5.
                const int shift = 7 - (x & 7);
                const int bit = converted[k >> 3] >> (7 - (k & 7)) & 1;
                row[x >> 3] =
                    static_cast<std::uint8_t>((row[x >> 3] & ~(1 << shift)) | bit << shift);
                break;
            }
            case 4: {
                // Even pass pixels come from the high nibble; even columns receive the high
                // nibble.
                const int nibble = (k & 1) ? converted[k >> 1] & 0x0F : converted[k >> 1] >> 4;
                std::uint8_t& b = row[x >> 1];
                b = static_cast<std::uint8_t>((x & 1) ? (b & 0xF0) | nibble
                                                      : (b & 0x0F) | nibble << 4);
                break;
            }
            case 8:
                row[x] = converted[k];
                break;
            default:
                std::memcpy(row + 3 * static_cast<std::ptrdiff_t>(x), converted + 3 * k, 3);
                break;
        }
    }
    // alpha is null when there is no mask target.
    if (alpha) {
        std::uint8_t* mask = MaskTarget->ScanLine(y);
        x = pass.StartColumn;
        for (int k = 0; k < width; ++k, x += step) mask[x] = alpha[k];
    }
}

}  // namespace tintwave::png
