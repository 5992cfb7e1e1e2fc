#include "engine/qt/Cp932.h"

#include <QStringEncoder>
#include <optional>

namespace tintwave {
namespace {

void AppendReference(QByteArray& out, char32_t codePoint) {
    out += "&#x";
    out += QByteArray::number(static_cast<uint>(codePoint), 16).toUpper();
    out += ';';
}

// The name selects the code page's round-trip table: a character without an exact counterpart
// (a yen sign, a wave dash) is refused rather than replaced by a look-alike. Made in place: the
// converter reports refusals to the address it was made at, so a moved one reports none.
void NewEncoder(std::optional<QStringEncoder>& encoder) {
    encoder.emplace("windows-31j", QStringConverter::Flag::Stateless);
}

}  // namespace

QByteArray EncodeCp932(QStringView text) {
    std::optional<QStringEncoder> encoder;
    NewEncoder(encoder);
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
        if (encoder->isValid()) {
            const QByteArray bytes = encoder->encode(ch);
            if (!encoder->hasError()) {
                out += bytes;
                continue;
            }
            // A converter that refused once refuses everything after, even when reset.
            NewEncoder(encoder);
        }
        AppendReference(out, pair ? QChar::surrogateToUcs4(ch[0], ch[1]) : unit.unicode());
    }
    return out;
}

}  // namespace tintwave
