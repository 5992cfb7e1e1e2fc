#pragma once
// Characters shaped one at a time, once per font: the preview draws thousands of characters
// from a few dozen distinct ones, and shaping is what costs.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace tintwave {

// One character as QPainter::drawText and QFontMetrics::horizontalAdvance see it on its own.
struct CharGlyphs {
    int advance = 0;
    // Glyph positions are relative to the character's origin on the baseline.
    std::vector<QGlyphRun> runs;
};

class CharGlyphCache {
  public:
    // `device` gives the resolution and must outlive the cache.
    CharGlyphCache(const QFont& font, const QPaintDevice* device);

    // Nullptr unless `text` is one code point; a lone surrogate counts as one.
    const CharGlyphs* Find(std::u16string_view text);

  private:
    CharGlyphs Shape(const QString& text) const;

    QFont font_;
    const QPaintDevice* device_;
    QFontMetrics metrics_;
    std::unordered_map<char32_t, CharGlyphs> entries_;
};

}  // namespace tintwave
