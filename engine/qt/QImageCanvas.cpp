#include "engine/qt/QImageCanvas.h"

#include <QPainter>
#include <QString>
#include <QtMath>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/TextUnits.h"
#include "engine/qt/ColorConversion.h"
#include "engine/qt/FontConversion.h"

namespace tintwave {
namespace {

// Text is measured against a device of the same resolution as every canvas image (a new
// QImage's default), so sizes agree with what is painted whatever the screen is.
const QImage& MetricsDevice() {
    static const QImage device(1, 1, QImage::Format_RGB32);
    return device;
}

}  // namespace

QImageCanvas::FontState::FontState(const QFont& font)
    : metrics(font, &MetricsDevice()),
      ascent(metrics.ascent()),
      glyphs(font, &MetricsDevice()),
      queueGlyphs(!font.underline() && !font.strikeOut()) {}

QImageCanvas::QImageCanvas() = default;

QImageCanvas::QImageCanvas(int width, int height) : QImageCanvas() { SetSize(width, height); }

QImageCanvas::~QImageCanvas() = default;

const QImage& QImageCanvas::Image() {
    EndPainting();
    return image_;
}

void QImageCanvas::SetSize(int width, int height) {
    EndPainting();
    width_ = height_ = 0;
    image_ = QImage();
    if (width <= 0 || height <= 0) return;
    image_ = QImage(qCeil(width * ratio_), qCeil(height * ratio_), QImage::Format_RGB32);
    if (image_.isNull()) return;
    // A painter on the image works in logical pixels.
    image_.setDevicePixelRatio(ratio_);
    image_.fill(Qt::black);
    width_ = width;
    height_ = height;
}

int QImageCanvas::Width() const { return width_; }

int QImageCanvas::Height() const { return height_; }

void QImageCanvas::SetFont(const FontSpec& font) {
    font_ = ToQFont(font);
    fontState_.reset();
    if (painter_) painter_->setFont(font_);
}

QImageCanvas::FontState& QImageCanvas::Font() {
    if (!fontState_) fontState_.emplace(font_);
    return *fontState_;
}

int QImageCanvas::TextWidth(std::u16string_view text) {
    // The sum of the advances the characters are drawn with, one by one: measured as a whole,
    // Qt would add fractional advances and kerning, and the picture would not fit its text.
    // Saturates rather than overflows for a text of millions of wide characters.
    CharGlyphCache& glyphs = Font().glyphs;
    std::int64_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharUnits(text, at);
        width += glyphs.Find(text.substr(at, length))->advance;
        at += length;
    }
    return static_cast<int>(std::min<std::int64_t>(width, std::numeric_limits<int>::max()));
}

int QImageCanvas::TextHeight(std::u16string_view) { return Font().metrics.height(); }

void QImageCanvas::FillRect(int left, int top, int right, int bottom, TColor color) {
    if (QPainter* painter = Painter()) {
        painter->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQColor(color));
    }
}

void QImageCanvas::DrawLine(int x0, int y0, int x1, int y1, TColor color) {
    // The end point is left out, so a line covers [min, max) or (min, max] along its axis.
    auto span = [](int from, int to) {
        return from < to ? std::pair(from, to - 1) : std::pair(to + 1, from);
    };
    if (x0 == x1 && y0 == y1) return;
    const auto [left, right] = x0 == x1 ? std::pair(x0, x0) : span(x0, x1);
    const auto [top, bottom] = y0 == y1 ? std::pair(y0, y0) : span(y0, y1);
    if (QPainter* painter = Painter()) {
        painter->fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), ToQColor(color));
    }
}

void QImageCanvas::DrawText(int x, int y, std::u16string_view text, TColor color) {
    if (image_.isNull()) return;
    FontState& state = Font();
    const QPoint origin(x, y + state.ascent);
    if (const CharGlyphs* glyphs = state.queueGlyphs ? state.glyphs.Find(text) : nullptr) {
        for (const QGlyphRun& run : glyphs->runs) QueueGlyphs(run, origin, color);
        return;
    }
    QPainter* painter = Painter();
    painter->setPen(ToQColor(color));
    painter->drawText(origin, QStringView(text).toString());
}

void QImageCanvas::QueueGlyphs(const QGlyphRun& run, QPointF origin, TColor color) {
    const QRawFont font = run.rawFont();
    if (font != queuedFont_ || color != queuedColor_) {
        DrawQueuedGlyphs();
        queuedFont_ = font;
        queuedColor_ = color;
    }
    queuedIndexes_.append(run.glyphIndexes());
    for (const QPointF& position : run.positions()) queuedPositions_.append(origin + position);
}

void QImageCanvas::DrawQueuedGlyphs() {
    if (queuedIndexes_.isEmpty()) return;
    // Glyphs are only queued while there is an image to draw them on.
    QPainter* painter = BeginPainting();
    QGlyphRun run;
    run.setRawFont(queuedFont_);
    run.setGlyphIndexes(queuedIndexes_);
    run.setPositions(queuedPositions_);
    painter->setPen(ToQColor(queuedColor_));
    painter->drawGlyphRun(QPointF(), run);
    queuedIndexes_.clear();
    queuedPositions_.clear();
}

QPainter* QImageCanvas::BeginPainting() {
    if (image_.isNull()) return nullptr;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setFont(font_);
    }
    return painter_.get();
}

QPainter* QImageCanvas::Painter() {
    DrawQueuedGlyphs();
    return BeginPainting();
}

void QImageCanvas::EndPainting() {
    DrawQueuedGlyphs();
    painter_.reset();
}

}  // namespace tintwave
