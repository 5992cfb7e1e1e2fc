#pragma once
// Pictures of the codec as QImage and back.

#include <QImage>

#include "png/Bitmap.h"
#include "png/GLDPNG.h"

namespace tintwave::png {

// ARGB32 when a mask is given (8-bit, byte v means alpha 255 - v) or the bitmap is
// transparent, RGB32 otherwise.
QImage ToQImage(const TBitmap& bitmap, const TBitmap* mask = nullptr);
QImage ToQImage(const TGLDPNG& graphic);

// An image with alpha becomes a 32-bit bitmap plus the mask (when one is given); returns
// whether the alpha was taken. 8-bit grey images become 8-bit grey-palette bitmaps, indexed
// ones 8-bit palette bitmaps, all others 32-bit bitmaps.
bool FromQImage(const QImage& image, TBitmap& bitmap, TBitmap* mask = nullptr);
// Also sets HasAlpha, and Grayscale for grey images.
void FromQImage(const QImage& image, TGLDPNG& graphic);

}  // namespace tintwave::png
