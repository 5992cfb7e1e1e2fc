#include "cli/ColorArgument.h"

#include <QColor>
#include <QRegularExpression>

#include "engine/qt/ColorConversion.h"

namespace tintwave::cli {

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
    const QColor color = QColor::fromString(text);
    if (!color.isValid()) return std::nullopt;
    return ToTColor(color);
}

}  // namespace tintwave::cli
