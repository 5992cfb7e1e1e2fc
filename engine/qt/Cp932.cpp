#include "engine/qt/Cp932.h"

#include <QStringEncoder>

namespace tintwave {
namespace {

void AppendReference(QByteArray& out, char32_t codePoint) {
    out += "&#x";
    out += QByteArray::number(static_cast<uint>(codePoint), 16).toUpper();
    out += ';';
}

}  // namespace

QByteArray EncodeCp932(QStringView text) {
    // The name selects the code page's round-trip table: a character without an exact
    // counterpart (a yen sign, a wave dash) is refused rather than replaced by a look-alike.
    QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
    QByteArray out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar unit = text[pos];
        if (unit.unicode() < 0x80) {
            out += static_cast<char>(unit.unicode());
            ++pos;
            continue;
        }
        const bool pair =
            unit.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate();
        const QStringView ch = text.mid(pos, pair ? 2 : 1);
        pos += ch.size();
        if (encoder.isValid()) {
            const QByteArray bytes = encoder.encode(ch);
            if (!encoder.hasError()) {
                out += bytes;
                continue;
            }
            encoder.resetState();
        }
        AppendReference(out, pair ? QChar::surrogateToUcs4(ch[0], ch[1]) : unit.unicode());
    }
    return out;
}

}  // namespace tintwave
