#pragma once
// The preview picture as the program writes it to a file, the same bytes from the window and
// from the command line.

#include <QByteArray>
#include <QImage>

namespace tintwave::png {

// Whether a picture of that size may be written: one our own decoder reads back. BMP files keep
// the same limit, though the format itself would take some larger ones.
bool PictureFileFits(qint64 width, qint64 height);

// PNG through TGLDPNG: maximum compression, adaptive row filters, not interlaced, the text
// "Comment" "Tintwave". Raises EGLDPNG.
QByteArray EncodePicturePNG(const QImage& image);

// A Windows bitmap file of 32 bits a pixel; empty for an image too large for the format.
QByteArray EncodePictureBMP(const QImage& image);

}  // namespace tintwave::png
