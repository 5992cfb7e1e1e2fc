/*
 * Checks the colour dialog's named-colour list against Qt's colour table. Each line must read
 * name=$ followed by six hex digits. The names must be sorted and must equal Qt's names less one
 * grey spelling each, transparent and rebeccapurple.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QRegularExpression>

#include "colour/CLCBox.h"
#include "colour/SetColor.h"

namespace tintwave {
namespace {

// The dialog's list holds the CSS colour keywords with one spelling per grey, each with its
// standard value written blue, green, red.
TEST(NamedColourList, HoldsEveryCssKeywordOnceWithItsStandardValue) {
    GradationSettings settings;
    TF_SetColor dialog(settings);
    const QStringList lines =
        dialog.findChild<TColorLookupComboBox*>("CLCB_SetColor")->ExtendedColors();
    ASSERT_EQ(lines.size(), 140);
    EXPECT_EQ(lines.front(), "aliceblue=$FFF8F0");
    EXPECT_EQ(lines[138], "yellow=$00FFFF");
    EXPECT_EQ(lines[139], "yellowgreen=$32CD9A");
    EXPECT_TRUE(lines.contains("crimson=$3C14DC"));

    // Captures 2, 3 and 4 are blue, green and red, so crimson=$3C14DC reads as blue 0x3C, green
    // 0x14, red 0xDC, which is QColor's crimson.
    const QRegularExpression form("^([a-z]+)=\\$([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})$");
    QStringList names;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const QColor standard = QColor::fromString(match.captured(1));
        ASSERT_TRUE(standard.isValid()) << line.toStdString();
        EXPECT_EQ(match.captured(4).toInt(nullptr, 16), standard.red()) << line.toStdString();
        EXPECT_EQ(match.captured(3).toInt(nullptr, 16), standard.green()) << line.toStdString();
        EXPECT_EQ(match.captured(2).toInt(nullptr, 16), standard.blue()) << line.toStdString();
        names << match.captured(1);
    }
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);

    // Qt spells most greys both ways and has keywords the list leaves out; once these are removed,
    // the sorted remainder must match the list name for name.
    QStringList expected = QColor::colorNames();
    for (const char* left : {"grey", "darkgrey", "darkslategrey", "dimgrey", "lightgray",
                             "lightslategrey", "slategrey", "transparent", "rebeccapurple"}) {
        expected.removeAll(QString::fromLatin1(left));
    }
    expected.sort();
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace tintwave
