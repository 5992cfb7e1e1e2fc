#pragma once
// The engine's drawing surface over a QImage (Format_RGB32) and a QPainter.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <memory>

#include "engine/Canvas.h"

class QPainter;

namespace tintwave {

class QImageCanvas final : public Canvas {
  public:
    QImageCanvas();
    QImageCanvas(int width, int height);
    ~QImageCanvas() override;

    // The picture as drawn so far. Null when the size is empty or could not be allocated.
    const QImage& Image();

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
    QPainter* Painter();  // begun on first use, nullptr while the image is null
    void EndPainting();

    QImage image_;
    QFont font_;
    QFontMetrics metrics_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace tintwave
