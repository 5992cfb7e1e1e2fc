#include "cli/ColorArgument.h"

#include <QColor>
#include <QRegularExpression>

#include "engine/qt/ColorConversion.h"

namespace tintwave::cli {
namespace {

// CSS colour names that browsers know and Qt's list lacks.
struct NamedColor {
    const char* name;
    TColor color;
};
constexpr NamedColor kNamesQtLacks[] = {{"rebeccapurple", RGBColor(0x66, 0x33, 0x99)}};

}  // namespace

std::optional<TColor> ParseColorArgument(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    if (const QRegularExpressionMatch match = hex.match(text); match.hasMatch()) {
        const uint rgb = match.captured(1).toUInt(nullptr, 16);
        return RGBColor(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                        static_cast<int>(rgb & 0xFF));
    }
    // Qt knows the CSS colour keywords; "transparent" is one of them but has no colour.
    if (!name.match(text).hasMatch() || text.compare(u"transparent", Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    for (const NamedColor& named : kNamesQtLacks) {
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) return named.color;
    }
    const QColor color = QColor::fromString(text);
    if (!color.isValid()) return std::nullopt;
    return ToTColor(color);
}

}  // namespace tintwave::cli
