/*
 * Shapes a single code point once per cache and keeps the result keyed by it. Find refuses other
 * text, shapes on a miss and returns a pointer into the map, which later inserts leave valid.
 * Glyph positions come from a one-line layout, shifted so the baseline lies at y 0.
 */
#include "engine/qt/CharGlyphs.h"

#include <QTextLayout>
#include <optional>

#include "engine/TextUnits.h"

namespace tintwave {
namespace {

std::optional<char32_t> SingleCodePoint(std::u16string_view text) {
    // A pair gives CharUnits 2 and a lone surrogate 1, so both pass when they are the whole text.
    if (text.empty() || CharUnits(text, 0) != text.size()) return std::nullopt;
    return text.size() == 1 ? text[0] : QChar::surrogateToUcs4(text[0], text[1]);
}

}  // namespace

CharGlyphCache::CharGlyphCache(const QFont& font, const QPaintDevice* device)
    : font_(font), device_(device), metrics_(font, device) {}

const CharGlyphs* CharGlyphCache::Find(std::u16string_view text) {
    const std::optional<char32_t> key = SingleCodePoint(text);
    if (!key) return nullptr;
    auto found = entries_.find(*key);
    if (found == entries_.end()) {
        found = entries_.emplace(*key, Shape(QStringView(text).toString())).first;
    }
    return &found->second;
}

CharGlyphs CharGlyphCache::Shape(const QString& text) const {
    CharGlyphs glyphs{metrics_.horizontalAdvance(text), {}};
    // Left to right from x 0, as QPainter::drawText lays out a string on a left-to-right
    // painter, whatever the character's own direction.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    QTextLayout layout(text, font_, device_);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // E.g. line y 0 and ascent 12: a glyph on the baseline at y 12 is moved to y 0.
    const qreal baseline = line.y() + line.ascent();
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) position.ry() -= baseline;
        run.setPositions(positions);
        glyphs.runs.push_back(std::move(run));
    }
    return glyphs;
}

}  // namespace tintwave
