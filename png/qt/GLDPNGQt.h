#pragma once
// Pictures of the codec as QImage and back.

#include <QImage>

#include "png/GLDPNG.h"

namespace tintwave::png {

// The format that holds the graphic's picture without loss: Indexed8 for a palette picture
// (its alpha in the colour table), Grayscale8 for an opaque grey one, ARGB32 for any other
// picture with alpha or a transparent colour, RGB32 otherwise.
QImage::Format ImageFormatFor(const TGLDPNG& graphic);
// The same decided from a file's header, before anything is decoded.
QImage::Format ImageFormatFor(const TPNGHeader& header);
// Fills an image of the graphic's size; false when the image's format cannot hold it.
bool FillQImage(const TGLDPNG& graphic, QImage& image);
// A null image when memory runs out.
QImage ToQImage(const TGLDPNG& graphic);

// Indexed and mono images become 8-bit palette bitmaps (alpha in the colour table becomes the
// mask), grey images grey ones with Grayscale set, all others 24-bit bitmaps plus a mask when
// they have alpha. Sets HasAlpha and Grayscale.
void FromQImage(const QImage& image, TGLDPNG& graphic);

}  // namespace tintwave::png
