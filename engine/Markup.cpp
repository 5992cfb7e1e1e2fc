/*
 * Builds the HTML colour markup: a header comment, an outer wrapper for bold, italic, size and
 * face, and one FONT or SPAN element per character, cased by TagCase. GenerateGradation measures
 * the text, sets up the colour sequence and the optional preview, and reserves the whole output.
 * AppendElements then writes the elements with fixed-size block stores and draws each character on
 * the preview as it goes.
 */
#include "engine/Markup.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/Gradation.h"
#include "engine/Preview.h"
#include "engine/ProductInfo.h"
#include "engine/TextUnits.h"

namespace tintwave {
namespace {

struct Wrapper {
    std::string open;
    std::string close;
};

Wrapper FontFormWrapper(const GradationSettings& s, std::string_view separator) {
    Wrapper w;
    // A FONT tag opens when either the size or the face is asked for. The size attribute follows a
    // space, and the face follows the separator, which is a line break when AutoEnter is on.
    const bool fontTag = s.UseFontSize || s.UseFont;
    if (s.Bold) w.open += ApplyTagCase("<B>", s.TagCase);
    if (s.Italic) w.open += ApplyTagCase("<I>", s.TagCase);
    if (fontTag) {
        w.open += ApplyTagCase("<font", s.TagCase);
        if (s.UseFontSize) w.open += " size=\"" + s.SizeText + "\"";
        if (s.UseFont) w.open += std::string(separator) + "face=\"" + s.PrvFont.Face + "\"";
        w.open += ApplyTagCase(">", s.TagCase);
        w.close += ApplyTagCase("</FONT>", s.TagCase);
    }
    if (s.Italic) w.close += ApplyTagCase("</I>", s.TagCase);
    if (s.Bold) w.close += ApplyTagCase("</B>", s.TagCase);
    return w;
}

Wrapper CssFormWrapper(const GradationSettings& s, std::string_view separator) {
    Wrapper w;
    // With no style asked for, the wrapper stays empty and no SPAN is written.
    if (!(s.Bold || s.Italic || s.UseFontSize || s.UseFont)) return w;
    // The casing covers the tag and the style attribute name; the declarations, the face and
    // SizeText go in as they stand.
    w.open = ApplyTagCase("<span" + std::string(separator) + "style=\"", s.TagCase);
    if (s.Bold) w.open += "font-weight: bold;";
    if (s.Italic) w.open += "font-style: italic;";
    if (s.UseFont) w.open += "font-family: " + s.PrvFont.Face + ";";
    if (s.UseFontSize) w.open += "font-size: " + s.SizeText + ";";
    w.open += ApplyTagCase("\">", s.TagCase);
    w.close = ApplyTagCase("</span>", s.TagCase);
    return w;
}

// The per-character element: prefix, colour digits, middle ("\">"), the character, close.
struct ElementPieces {
    std::string prefix;
    std::string middle;
    std::string close;

    std::size_t HeadLength() const { return prefix.size() + 6 + middle.size(); }
    // The bytes of all elements of a text.
    std::size_t Length(const TextSize& size) const {
        // For example, the FONT form with a space separator gives a prefix of 14 bytes, 6 digits,
        // a middle of 2 and a close of 7, so each character costs 29 bytes plus its own UTF-8
        // bytes.
        return static_cast<std::size_t>(size.chars) * (HeadLength() + close.size()) +
               size.utf8Bytes;
    }
};

// Whole blocks are stored for the head and the close of an element.
constexpr std::size_t kHeadBlock = 32;
// The longest pieces fit: a CSS head with a CRLF separator is 30 bytes, and every close is 7.
constexpr std::size_t kCloseBlock = 8;

ElementPieces MakeElementPieces(const GradationSettings& s, std::string_view separator) {
    const std::string sep(separator);
    if (s.CreateStyle == MarkupForm::Css) {
        return {ApplyTagCase("<span" + sep + "style=\"color: #", s.TagCase),
                ApplyTagCase("\">", s.TagCase), ApplyTagCase("</span>", s.TagCase)};
    }
    return {ApplyTagCase("<FONT" + sep + "COLOR=\"#", s.TagCase), ApplyTagCase("\">", s.TagCase),
            ApplyTagCase("</FONT>", s.TagCase)};
}

std::uint64_t Load64(const char* p) {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void Store64(char* p, std::uint64_t value) { std::memcpy(p, &value, sizeof value); }

// Appends one element per character straight into the markup, sized once for all of them.
// Prefix, digits and middle sit in one 32-byte block whose digits change only from one span of
// equal colour to the next. Blocks are stored whole from registers and the write position moves
// on by their real lengths, which the slack at the end allows.
void AppendElements(std::string& out, const ElementPieces& pieces, std::u16string_view text,
                    const TextSize& size, CharColorSequence& colors, TextPreview* preview) {
    char head[kHeadBlock] = {};
    char close[kCloseBlock] = {};
    const std::size_t digitsAt = pieces.prefix.size();
    const std::size_t headLength = pieces.HeadLength();
    const std::size_t closeLength = pieces.close.size();
    assert(headLength <= sizeof head && closeLength <= sizeof close);
    (pieces.prefix + "000000" + pieces.middle).copy(head, sizeof head);
    pieces.close.copy(close, sizeof close);
    const std::uint64_t close0 = Load64(close);

    const std::size_t start = out.size();
    const std::size_t length = pieces.Length(size);
    // Every element stores a full 32-byte head and 8-byte close wherever it ends, so the last
    // element can write past the computed length; the added slack covers this and is cut off at
    // the end.
    out.resize(start + length + kHeadBlock + kCloseBlock);
    char* end = out.data() + start;
    const char16_t* const data = text.data();
    for (std::size_t pos = 0; pos < text.size();) {
        const ColorSpan span = colors.Next();
        assert(span.count > 0);
        WriteColorHex(head + digitsAt, span.color);
        const std::uint64_t head0 = Load64(head), head1 = Load64(head + 8),
                            head2 = Load64(head + 16), head3 = Load64(head + 24);
        for (int i = 0; i < span.count; ++i) {
            Store64(end, head0);
            Store64(end + 8, head1);
            Store64(end + 16, head2);
            Store64(end + 24, head3);
            // Moving on by the real length lets the next store overwrite the unused tail of the
            // head block.
            end += headLength;
            std::size_t unitCount = 1;
            if (data[pos] < 0x80) {
                *end++ = static_cast<char>(data[pos]);
            } else {
                unitCount = CharUnits(text, pos);
                end += WriteUtf8(end, text.substr(pos, unitCount));
            }
            Store64(end, close0);
            end += closeLength;
            // The preview gets the same code units as the markup, one code point at a time.
            if (preview) preview->Draw(text.substr(pos, unitCount), span.color);
            pos += unitCount;
        }
    }
    // The write position must land exactly on the length that Length computed; otherwise the
    // measured sizes and the bytes written disagree.
    assert(end == out.data() + start + length);
    out.resize(start + length);
}

}  // namespace

std::string ApplyTagCase(std::string_view text, LetterCase mode) {
    std::string out(text);
    if (mode == LetterCase::Upper) {
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    } else if (mode == LetterCase::Lower) {
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

void GenerateGradation(GradationSettings settings, SystemColorLookup systemColors, Canvas& bitmap,
                       bool drawPreview, GradationResult& result) {
    // The settings are taken by value, and their colours become a per-channel gradient before the
    // shared path runs.
    GenerateGradation(settings, GradientOf(settings, systemColors), systemColors, bitmap,
                      drawPreview, result);
}

void GenerateGradation(const GradationSettings& settings, const Gradient& gradient,
                       SystemColorLookup systemColors, Canvas& bitmap, bool drawPreview,
                       GradationResult& result) {
    const std::u16string_view text = settings.Text;
    // An empty text leaves the result and the bitmap untouched.
    if (text.empty()) return;

    const TextSize size = MeasureText(text);
    const int n = size.chars;
    CharColorSequence colors(gradient, n);

    std::optional<TextPreview> preview;
    if (drawPreview) {
        // The preview sizes the canvas before any character is drawn, so it must exist before
        // AppendElements runs.
        preview.emplace(bitmap, settings.PrvFont, text, n,
                        ColorToRGB(settings.BGColor, systemColors), result);
    }

    const std::string_view separator = settings.AutoEnter ? "\r\n" : " ";
    const Wrapper wrapper = settings.CreateStyle == MarkupForm::Css
                                ? CssFormWrapper(settings, separator)
                                : FontFormWrapper(settings, separator);
    const ElementPieces pieces = MakeElementPieces(settings, separator);

    std::string& out = result.Markup;
    const std::string_view header[] = {"<!--Tintwave(", HomePageAddress, ")-->"};
    // The reserve covers the header, the wrapper, the elements and the block slack, so the resize
    // in AppendElements stays within it; the 32 bytes allow for the header's fixed parts, which
    // take 17.
    out.reserve(out.size() + HomePageAddress.size() + 32 + wrapper.open.size() +
                pieces.Length(size) + kHeadBlock + kCloseBlock + wrapper.close.size());
    for (std::string_view piece : header) out += piece;
    out += wrapper.open;
    AppendElements(out, pieces, text, size, colors, preview ? &*preview : nullptr);
    out += wrapper.close;
}

}  // namespace tintwave
