#include "png/qt/GLDPNGQt.h"

#include <cstring>

namespace tintwave::png {

namespace {

bool UsableMask(const TBitmap& bitmap, const TBitmap* mask) {
    return mask && mask->PixelFormat() == TPixelFormat::pf8bit && mask->Width() == bitmap.Width() &&
           mask->Height() == bitmap.Height();
}

}  // namespace

QImage ToQImage(const TBitmap& bitmap, const TBitmap* mask) {
    const bool masked = UsableMask(bitmap, mask);
    const bool alpha = masked || bitmap.Transparent();
    QImage image(bitmap.Width(), bitmap.Height(),
                 alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int bits = StorageBits(bitmap.PixelFormat());
    QRgb table[256] = {};
    for (std::size_t i = 0; i < bitmap.Palette().size(); ++i) {
        const TPaletteEntry& e = bitmap.Palette()[i];
        table[i] = qRgb(e.Red, e.Green, e.Blue);
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            QRgb colour = 0;
            if (bits <= 8) {
                colour = table[bitmap.PixelIndex(x, y)];
            } else if (bits == 24) {
                colour = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                const TColor c = bitmap.Pixel(x, y);
                colour = qRgb(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
            }
            int a = 255;
            if (masked) {
                a = 255 - mask->ScanLine(y)[x];
            } else if (bitmap.IsTransparentPixel(x, y)) {
                a = 0;
            }
            out[x] = qRgba(qRed(colour), qGreen(colour), qBlue(colour), a);
        }
    }
    return image;
}

QImage ToQImage(const TGLDPNG& graphic) {
    const TBitmap* mask = graphic.AlphaSource ? graphic.AlphaSource : &graphic.AlphaBitmap;
    return ToQImage(graphic.Picture(), graphic.HasAlpha ? mask : nullptr);
}

bool FromQImage(const QImage& image, TBitmap& bitmap, TBitmap* mask) {
    const int width = image.width();
    const int height = image.height();
    if (image.hasAlphaChannel() || (image.format() != QImage::Format_Grayscale8 &&
                                    image.format() != QImage::Format_Indexed8)) {
        const bool alpha = image.hasAlphaChannel() && mask;
        const QImage argb =
            image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        bitmap.SetPixelFormat(TPixelFormat::pf32bit);
        bitmap.SetSize(width, height);
        if (alpha) {
            mask->SetPixelFormat(TPixelFormat::pf8bit);
            mask->SetPalette(MakeGreyPalette(8));
            mask->SetSize(width, height);
        }
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            std::uint8_t* out = bitmap.ScanLine(y);
            for (int x = 0; x < width; ++x) {
                out[4 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
                out[4 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
                out[4 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
                out[4 * x + 3] = 0;
                if (alpha) mask->ScanLine(y)[x] = static_cast<std::uint8_t>(255 - qAlpha(in[x]));
            }
        }
        return alpha;
    }
    bitmap.SetPixelFormat(TPixelFormat::pf8bit);
    if (image.format() == QImage::Format_Grayscale8) {
        bitmap.SetPalette(MakeGreyPalette(8));
    } else {
        TPalette palette;
        for (const QRgb c : image.colorTable()) {
            palette.push_back({static_cast<std::uint8_t>(qBlue(c)),
                               static_cast<std::uint8_t>(qGreen(c)),
                               static_cast<std::uint8_t>(qRed(c)), 0});
        }
        bitmap.SetPalette(palette);
    }
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap.ScanLine(y), image.constScanLine(y), static_cast<std::size_t>(width));
    return false;
}

void FromQImage(const QImage& image, TGLDPNG& graphic) {
    graphic.HasAlpha = FromQImage(image, graphic.Picture(),
                                  graphic.AlphaSource ? graphic.AlphaSource : &graphic.AlphaBitmap);
    graphic.Grayscale = image.format() == QImage::Format_Grayscale8;
}

}  // namespace tintwave::png
