/*
 * Converts pictures between the codec's TGLDPNG and QImage. ImageFormatFor picks a QImage format
 * either from a decoded graphic or from a header alone. FillQImage copies pixels into an image
 * that is already allocated, and refuses formats that cannot hold the picture, so a caller can
 * retry with ARGB32. FromQImage goes the other way, filling the picture and, for alpha, the 8-bit
 * mask, which holds inverted alpha: 0 is opaque and 255 fully clear. Conversions that run short of
 * memory throw std::bad_alloc.
 */
#include "png/qt/GLDPNGQt.h"

#include <array>
#include <cstring>
#include <new>

namespace tintwave::png {

namespace {

bool IsPaletteBitmap(const TBitmap& bitmap) { return StorageBits(bitmap.PixelFormat()) <= 8; }

// Every index a row can hold gets an entry, so that no pixel points past the table.
QList<QRgb> ColourTable(const TGLDPNG& graphic) {
    const TBitmap& bitmap = graphic.Picture();
    const TPalette& palette = bitmap.Palette();
    // Sized by the storage depth, not by the palette: a 4-bit picture gets 16 entries even with a
    // 5-colour palette, and the extra ones stay opaque black.
    QList<QRgb> table(qsizetype{1} << StorageBits(bitmap.PixelFormat()), qRgb(0, 0, 0));
    std::array<std::uint8_t, 256> alpha{};
    alpha.fill(255);
    const TBitmap* mask = graphic.AlphaMask();
    // With a mask, the per-index alpha comes from it; if it cannot be given per index, the empty
    // table makes FillQImage reject Indexed8.
    if (mask && !PaletteAlphaFromMask(bitmap, *mask, alpha)) return {};
    for (qsizetype i = 0; i < table.size() && i < static_cast<qsizetype>(palette.size()); ++i) {
        const TPaletteEntry& e = palette[static_cast<std::size_t>(i)];
        const TColor colour = RGBToColor(e.Red, e.Green, e.Blue);
        const TColor clear = bitmap.TransparentColor();
        // A transparent colour counts only without a mask. A top byte equal to PaletteIndexFlag
        // makes the low 16 bits an index; otherwise every entry of that RGB colour turns clear.
        const bool transparent =
            bitmap.Transparent() && !mask &&
            ((clear & 0xFF000000) == PaletteIndexFlag ? (clear & 0xFFFF) == i
                                                      : colour == (clear & 0xFFFFFF));
        table[i] =
            qRgba(e.Red, e.Green, e.Blue, transparent ? 0 : alpha[static_cast<std::size_t>(i)]);
    }
    return table;
}

// Qt answers a conversion it has no memory for with a null image.
QImage Converted(const QImage& image, QImage::Format format) {
    QImage converted = image.convertToFormat(format);
    // A null source gives a null result without any shortage of memory, so only a non-null source
    // throws.
    if (converted.isNull() && !image.isNull()) throw std::bad_alloc();
    return converted;
}

}  // namespace

QImage::Format ImageFormatFor(const TGLDPNG& graphic) {
    const TBitmap& bitmap = graphic.Picture();
    // A grey palette picture with alpha or a transparent colour falls through to ARGB32, as
    // Grayscale8 has no alpha.
    if (IsPaletteBitmap(bitmap) && !graphic.Grayscale) return QImage::Format_Indexed8;
    const bool alpha = graphic.AlphaMask() || bitmap.Transparent();
    if (IsPaletteBitmap(bitmap) && !alpha) return QImage::Format_Grayscale8;
    return alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

QImage::Format ImageFormatFor(const TPNGHeader& header) {
    // Standard PNG colour types: 3 is indexed, 0 grey and 2 RGB; 4 and 6 carry alpha and land in
    // ARGB32, as do grey and RGB with HasTransparency.
    switch (header.ColourType & 7) {
        case 3:
            return QImage::Format_Indexed8;
        case 0:
            return header.HasTransparency ? QImage::Format_ARGB32 : QImage::Format_Grayscale8;
        case 2:
            return header.HasTransparency ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        default:
            return QImage::Format_ARGB32;
    }
}

bool FillQImage(const TGLDPNG& graphic, QImage& image) {
    const TBitmap& bitmap = graphic.Picture();
    // A null image, which a failed allocation leaves, is rejected by this size check too.
    if (image.isNull() || image.width() != bitmap.Width() || image.height() != bitmap.Height()) {
        return false;
    }
    switch (image.format()) {
        case QImage::Format_Indexed8: {
            if (!IsPaletteBitmap(bitmap)) return false;
            const QList<QRgb> table = ColourTable(graphic);
            if (table.isEmpty()) return false;
            image.setColorTable(table);
            for (int y = 0; y < bitmap.Height(); ++y) {
                uchar* out = image.scanLine(y);
                for (int x = 0; x < bitmap.Width(); ++x)
                    out[x] = static_cast<uchar>(bitmap.PixelIndex(x, y));
            }
            return true;
        }
        case QImage::Format_Grayscale8:
            // Grey output needs an opaque palette picture; each pixel's low byte is taken as its
            // grey level.
            if (!IsPaletteBitmap(bitmap) || graphic.AlphaMask() || bitmap.Transparent())
                return false;
            for (int y = 0; y < bitmap.Height(); ++y) {
                uchar* out = image.scanLine(y);
                for (int x = 0; x < bitmap.Width(); ++x)
                    out[x] = static_cast<uchar>(bitmap.Pixel(x, y) & 0xFF);
            }
            return true;
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32: {
            const TBitmap* mask = graphic.AlphaMask();
            // RGB32 shares this path but writes alpha 255 whatever the mask says.
            const bool alpha = image.format() == QImage::Format_ARGB32;
            for (int y = 0; y < bitmap.Height(); ++y) {
                auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                const std::uint8_t* row = bitmap.ScanLine(y);
                const std::uint8_t* maskRow = mask ? mask->ScanLine(y) : nullptr;
                // 24-bit rows are read directly as blue, green, red bytes; other depths, palette
                // ones included, go through Pixel, whose TColor keeps red in its low byte.
                const bool bgr = bitmap.PixelFormat() == TPixelFormat::pf24bit;
                for (int x = 0; x < bitmap.Width(); ++x) {
                    int a = 255;
                    if (maskRow) {
                        // Mask values invert to alpha: 0 gives 255, 255 gives 0, 64 gives 191.
                        a = 255 - maskRow[x];
                    } else if (bitmap.IsTransparentPixel(x, y)) {
                        a = 0;
                    }
                    if (bgr) {
                        out[x] = qRgba(row[3 * x + 2], row[3 * x + 1], row[3 * x], alpha ? a : 255);
                    } else {
                        const TColor c = bitmap.Pixel(x, y);
                        out[x] = qRgba(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF, alpha ? a : 255);
                    }
                }
            }
            return true;
        }
        default:
            return false;
    }
}

QImage ToQImage(const TGLDPNG& graphic) {
    QImage image(graphic.Width(), graphic.Height(), ImageFormatFor(graphic));
    // A failed allocation leaves the image null, which FillQImage rejects, so the result is null
    // too.
    if (!FillQImage(graphic, image)) return {};
    return image;
}

void FromQImage(const QImage& image, TGLDPNG& graphic) {
    TBitmap& bitmap = graphic.Picture();
    TBitmap& mask = graphic.Mask();
    const int width = image.width();
    const int height = image.height();
    const QImage::Format format = image.format();
    // Both flags are cleared so that a reused graphic does not keep them; each branch sets its
    // own.
    graphic.HasAlpha = false;
    graphic.Grayscale = false;
    // Called only for alpha: it makes an 8-bit grey mask of the picture's size and sets HasAlpha.
    auto prepareMask = [&] {
        mask.SetPixelFormat(TPixelFormat::pf8bit);
        mask.SetPalette(MakeGreyPalette(8));
        mask.SetSize(width, height);
        graphic.HasAlpha = true;
    };

    if (format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16) {
        // Grayscale16 is narrowed to 8 bits; a grey image returns before any mask is made.
        const QImage grey = Converted(image, QImage::Format_Grayscale8);
        bitmap.SetPixelFormat(TPixelFormat::pf8bit);
        bitmap.SetPalette(MakeGreyPalette(8));
        bitmap.SetSize(width, height);
        for (int y = 0; y < height; ++y)
            std::memcpy(bitmap.ScanLine(y), grey.constScanLine(y), static_cast<std::size_t>(width));
        graphic.Grayscale = true;
        return;
    }
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
        format == QImage::Format_MonoLSB) {
        const QImage indexed = Converted(image, QImage::Format_Indexed8);
        const QList<QRgb> table = indexed.colorTable();
        TPalette palette;
        bool alpha = false;
        for (const QRgb c : table) {
            // Entries are filled blue, green, red, then zero, in the entry's field order; any
            // entry with alpha below 255 calls for a mask.
            palette.push_back({static_cast<std::uint8_t>(qBlue(c)),
                               static_cast<std::uint8_t>(qGreen(c)),
                               static_cast<std::uint8_t>(qRed(c)), 0});
            alpha = alpha || qAlpha(c) != 255;
        }
        bitmap.SetPixelFormat(TPixelFormat::pf8bit);
        bitmap.SetPalette(palette);
        bitmap.SetSize(width, height);
        if (alpha) prepareMask();
        for (int y = 0; y < height; ++y) {
            const uchar* in = indexed.constScanLine(y);
            std::memcpy(bitmap.ScanLine(y), in, static_cast<std::size_t>(width));
            if (!alpha) continue;
            std::uint8_t* out = mask.ScanLine(y);
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<std::uint8_t>(in[x] < table.size() ? 255 - qAlpha(table[in[x]])
                                                                        : 0);
        }
        return;
    }
    // Every other format, premultiplied ones included, becomes straight ARGB32, or RGB32 when it
    // has no alpha channel.
    const bool alpha = image.hasAlphaChannel();
    const QImage argb = Converted(image, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    if (alpha) prepareMask();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* out = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Bytes go blue, green, red, the order in which FillQImage reads 24-bit rows back.
            out[3 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
            out[3 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
            out[3 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
            if (alpha) mask.ScanLine(y)[x] = static_cast<std::uint8_t>(255 - qAlpha(in[x]));
        }
    }
}

}  // namespace tintwave::png
