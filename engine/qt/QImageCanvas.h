#pragma once
// The engine's drawing surface over a QImage (Format_RGB32) and a QPainter.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRawFont>
#include <memory>
#include <optional>

#include "engine/Canvas.h"
#include "engine/qt/CharGlyphs.h"

class QPainter;

namespace tintwave {

// Text is drawn as plain QPainter::drawText would draw it, character for character; single
// characters are shaped once per font and queued, so that glyphs of one colour and font reach
// the painter together, in the order they were asked for.
class QImageCanvas final : public Canvas {
  public:
    QImageCanvas();
    QImageCanvas(int width, int height);
    ~QImageCanvas() override;

    // The picture as drawn so far. Null when the size is empty or could not be allocated.
    const QImage& Image();

    // For display on a screen of that ratio: from the next SetSize on, the picture has `ratio`
    // times the pixels each way, while sizes, positions and text metrics stay in the logical
    // pixels the engine works in. A saved picture keeps ratio 1.
    void SetDevicePixelRatio(qreal ratio) { ratio_ = ratio; }

    void SetSize(int width, int height) override;
    int Width() const override;
    int Height() const override;

    void SetFont(const FontSpec& font) override;
    int TextWidth(std::u16string_view text) override;
    int TextHeight(std::u16string_view text) override;

    void FillRect(int left, int top, int right, int bottom, TColor color) override;
    void DrawLine(int x0, int y0, int x1, int y1, TColor color) override;
    void DrawText(int x, int y, std::u16string_view text, TColor color) override;

  private:
    QPainter* BeginPainting();  // begun on first use, nullptr while the image is null
    // The painter for anything but queued glyphs, which it draws first so that what comes
    // next lands on top of them.
    QPainter* Painter();
    void EndPainting();
    void QueueGlyphs(const QGlyphRun& run, QPointF origin, TColor color);
    void DrawQueuedGlyphs();

    // What measuring and drawing in one font needs; made on first use, since a canvas that only
    // fills and draws lines must work without a font database (and so without a GUI application).
    struct FontState {
        explicit FontState(const QFont& font);
        QFontMetrics metrics;
        int ascent;
        CharGlyphCache glyphs;
        // Lines under or through the text are drawn per character, so such fonts draw text
        // directly.
        bool queueGlyphs;
    };
    FontState& Font();

    QImage image_;
    qreal ratio_ = 1;
    int width_ = 0;
    int height_ = 0;
    QFont font_;
    std::optional<FontState> fontState_;
    std::unique_ptr<QPainter> painter_;

    QRawFont queuedFont_;
    TColor queuedColor_ = 0;
    QList<quint32> queuedIndexes_;
    QList<QPointF> queuedPositions_;
};

}  // namespace tintwave
