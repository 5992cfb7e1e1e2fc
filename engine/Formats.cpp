/*
 * Writes the gradation as forum markup, terminal text and JSON. Each form walks the text's
 * characters with ForEachCharacter, which draws colours span by span from a CharColorSequence and
 * hands each code point and its colour to a per-format writer. The BBCode and ANSI forms wrap the
 * characters in style codes taken from the settings.
 */
#include "engine/Formats.h"

#include <cstdio>
#include <string_view>

#include "engine/TextUnits.h"

namespace tintwave {
namespace {

// Calls write(codePoint, colour) for each character of the text in order.
template <class Write>
void ForEachCharacter(std::u16string_view text, const Gradient& gradient, Write write) {
    // An empty text returns before a colour sequence is built for zero characters.
    if (text.empty()) return;
    CharColorSequence colors(gradient, MeasureText(text).chars);
    for (std::size_t pos = 0; pos < text.size();) {
        const ColorSpan span = colors.Next();
        // The span counts add up to the character count, so pos reaches the end of the text
        // exactly as the spans run out; pos moves by each character's code units, not by one.
        for (int i = 0; i < span.count; ++i) {
            const std::size_t units = CharUnits(text, pos);
            write(CodePointOf(text.substr(pos, units)), span.color);
            pos += units;
        }
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, WriteUtf8(bytes, cp));
}

void AppendHex(std::string& out, TColor color) {
    char digits[6];
    WriteColorHex(digits, color);
    out.append(digits, sizeof digits);
}

// What a terminal shows for a code point without acting on it.
char32_t Harmless(char32_t cp) {
    // C0 controls map to their control pictures, so ESC (0x1B) becomes U+241B; tab and line feed
    // are replaced as well.
    if (cp < 0x20) return 0x2400 + cp;
    if (cp == 0x7F) return 0x2421;
    if (cp >= 0x80 && cp <= 0x9F) return 0xFFFD;
    return cp;
}

void AppendJsonString(std::string& out, char32_t cp) {
    if (cp == '"' || cp == '\\') {
        out += '\\';
        out += static_cast<char>(cp);
    } else if (cp < 0x20) {
        char escape[7];
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(cp));
        out += escape;
    } else {
        AppendUtf8(out, cp);
    }
}

}  // namespace

std::string GenerateBbcode(const GradationSettings& settings, const Gradient& gradient) {
    std::string out;
    if (settings.Text.empty()) return out;
    if (settings.Bold) out += "[b]";
    if (settings.Italic) out += "[i]";
    if (settings.UseFontSize) out += "[size=" + settings.SizeText + "]";
    ForEachCharacter(settings.Text, gradient, [&out](char32_t cp, TColor color) {
        out += "[color=#";
        AppendHex(out, color);
        out += ']';
        AppendUtf8(out, cp);
        out += "[/color]";
    });
    if (settings.UseFontSize) out += "[/size]";
    if (settings.Italic) out += "[/i]";
    if (settings.Bold) out += "[/b]";
    return out;
}

std::string GenerateAnsi(const GradationSettings& settings, const Gradient& gradient) {
    std::string out;
    if (settings.Text.empty()) return out;
    if (settings.Bold) out += "\x1B[1m";
    if (settings.Italic) out += "\x1B[3m";
    ForEachCharacter(settings.Text, gradient, [&out](char32_t cp, TColor color) {
        char sequence[24];
        // The longest sequence, with every channel at 255, is 19 characters plus the terminating
        // zero, which fits in the 24 bytes.
        std::snprintf(sequence, sizeof sequence, "\x1B[38;2;%d;%d;%dm", RedOf(color),
                      GreenOf(color), BlueOf(color));
        out += sequence;
        AppendUtf8(out, Harmless(cp));
    });
    // The reset is written whatever the settings, after the last character's colour.
    out += "\x1B[0m\n";
    return out;
}

std::string GenerateJson(const GradationSettings& settings, const Gradient& gradient) {
    std::string out = "[";
    std::string_view separator;
    ForEachCharacter(settings.Text, gradient, [&](char32_t cp, TColor color) {
        out += separator;
        out += "{\"char\": \"";
        AppendJsonString(out, cp);
        out += "\", \"color\": \"#";
        AppendHex(out, color);
        out += "\"}";
        separator = ", ";
    });
    out += "]\n";
    return out;
}

}  // namespace tintwave
