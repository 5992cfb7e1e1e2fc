#include "Markup.h"

#include <optional>

#include "Gradation.h"
#include "Preview.h"
#include "ProductInfo.h"
#include "TextUnits.h"

namespace tintwave {
namespace {

std::string Cased(std::string_view text, int tagCase) { return ApplyTagCase(text, tagCase); }

// The per-character element: prefix, colour digits, "\">", the character, close. Prefix and
// middle sit in one buffer whose digits are patched for each character.
class ElementWriter {
public:
    ElementWriter(const std::string& prefix, const std::string& middle, std::string close)
        : head_(prefix + "000000" + middle), digitsAt_(prefix.size()), close_(std::move(close)) {}

    std::size_t MaxSize() const { return head_.size() + kMaxUtf8CharBytes + close_.size(); }

    void Append(std::string& out, TColor color, std::u16string_view ch) {
        WriteColorHex(head_.data() + digitsAt_, color);
        char utf8[kMaxUtf8CharBytes];
        const std::size_t length = WriteUtf8(utf8, ch);
        out.append(head_);
        out.append(utf8, length);
        out.append(close_);
    }

private:
    std::string head_;
    std::size_t digitsAt_;
    std::string close_;
};

struct Wrapper {
    std::string open;
    std::string close;
};

Wrapper FontFormWrapper(const GradationSettings& s, bool useFont, std::string_view separator) {
    Wrapper w;
    const bool fontTag = s.UseFontSize || useFont;
    if (s.Bold) w.open += Cased("<B>", s.TagCase);
    if (s.Italic) w.open += Cased("<I>", s.TagCase);
    if (fontTag) {
        w.open += Cased("<font", s.TagCase);
        if (s.UseFontSize) w.open += " size=\"" + s.SizeText + "\"";
        if (useFont) w.open += std::string(separator) + "face=\"" + s.PrvFont.Face + "\"";
        w.open += Cased(">", s.TagCase);
        w.close += Cased("</FONT>", s.TagCase);
    }
    if (s.Italic) w.close += Cased("</I>", s.TagCase);
    if (s.Bold) w.close += Cased("</B>", s.TagCase);
    return w;
}

Wrapper CssFormWrapper(const GradationSettings& s, bool useFont, std::string_view separator) {
    Wrapper w;
    if (!(s.Bold || s.Italic || s.UseFontSize || useFont)) return w;
    w.open = Cased("<span" + std::string(separator) + "style=\"", s.TagCase);
    if (s.Bold) w.open += "font-weight: bold;";
    if (s.Italic) w.open += "font-style: italic;";
    if (useFont) w.open += "font-family: " + s.PrvFont.Face + ";";
    if (s.UseFontSize) w.open += "font-size: " + s.SizeText + ";";
    w.open += Cased("\">", s.TagCase);
    w.close = Cased("</span>", s.TagCase);
    return w;
}

ElementWriter MakeElementWriter(const GradationSettings& s, std::string_view separator) {
    const std::string sep(separator);
    if (s.CreateStyle == 1) {
        return ElementWriter(Cased("<span" + sep + "style=\"color: #", s.TagCase),
                             Cased("\">", s.TagCase), Cased("</span>", s.TagCase));
    }
    return ElementWriter(Cased("<FONT" + sep + "COLOR=\"#", s.TagCase), Cased("\">", s.TagCase),
                         Cased("</FONT>", s.TagCase));
}

}  // namespace

std::string ApplyTagCase(std::string_view text, int mode) {
    std::string out(text);
    if (mode == 0) {
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    } else if (mode == 1) {
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

void GenerateGradation(GradationSettings settings, Canvas& bitmap, bool drawPreview,
                       GradationResult& result) {
    const std::u16string_view text = settings.Text;
    if (text.empty()) return;

    const int n = CountChars(text);
    const bool threeColour = settings.GradationMode == 1;
    const CharColorSequence colors(settings.GradationMode, ColorToRGB(settings.StartColor),
                                   threeColour ? ColorToRGB(settings.MiddleColor) : 0,
                                   ColorToRGB(settings.EndColor), n);

    std::optional<TextPreview> preview;
    if (drawPreview) {
        preview.emplace(bitmap, settings.PrvFont, text, n, ColorToRGB(settings.BGColor), result);
    }

    // An empty face stands for the platform's default face, which has no name a browser would
    // know, so no face is written for it.
    const bool useFont = settings.UseFont && !settings.PrvFont.Face.empty();
    const std::string_view separator = settings.AutoEnter ? "\r\n" : " ";
    const Wrapper wrapper = settings.CreateStyle == 1
                                ? CssFormWrapper(settings, useFont, separator)
                                : FontFormWrapper(settings, useFont, separator);
    ElementWriter element = MakeElementWriter(settings, separator);

    std::string& out = result.Markup;
    const std::string_view header[] = {"<!--Tintwave(", HomePageAddress, ")-->"};
    out.reserve(out.size() + 64 + wrapper.open.size() + wrapper.close.size() +
                static_cast<std::size_t>(n) * element.MaxSize());
    for (std::string_view piece : header) out += piece;
    out += wrapper.open;

    int i = 1;
    for (std::size_t pos = 0; pos < text.size(); ++i) {
        const std::u16string_view ch = text.substr(pos, CharUnits(text, pos));
        const TColor color = colors(i);
        element.Append(out, color, ch);
        if (preview) preview->Draw(ch, color);
        pos += ch.size();
    }
    out += wrapper.close;
}

}  // namespace tintwave
