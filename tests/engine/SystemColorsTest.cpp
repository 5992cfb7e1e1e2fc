// Colours between the engine and Qt, and system colours read from the application's palette.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "engine/qt/ColorConversion.h"
#include "engine/qt/SystemColors.h"

namespace tintwave {
namespace {

TEST(ColorConversion, PlainColoursRoundTrip) {
    for (const TColor color : {0x000000u, 0x0000FFu, 0x00FF00u, 0xFF0000u, 0x123456u}) {
        const QColor qt = ToQColor(color);
        EXPECT_EQ(qt, QColor(RedOf(color), GreenOf(color), BlueOf(color))) << std::hex << color;
        EXPECT_EQ(ToTColor(qt), color) << std::hex << color;
    }
    // Qt's alpha has no place in a colour value.
    EXPECT_EQ(ToTColor(QColor(0x12, 0x34, 0x56, 0x78)), RGBColor(0x12, 0x34, 0x56));
}

class PaletteColors : public ::testing::Test {
  protected:
    void SetUp() override {
        QPalette palette = original_;
        palette.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x65, 0x43, 0x21));
        palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(0xAB, 0xCD, 0xEF));
        QGuiApplication::setPalette(palette);
    }
    void TearDown() override { QGuiApplication::setPalette(original_); }

  private:
    const QPalette original_ = QGuiApplication::palette();
};

TEST_F(PaletteColors, SystemColoursAreThePalettesOfTheirPart) {
    struct Case {
        TColor value, expected;
    };
    for (const Case& c : {
             Case{0x8000000F, RGBColor(0x12, 0x34, 0x56)},  // button face
             Case{0xFF00000F, RGBColor(0x12, 0x34, 0x56)},  // the same, new-style top byte
             Case{0x80000011, RGBColor(0x65, 0x43, 0x21)},  // grey text
             Case{0x80000018, RGBColor(0xAB, 0xCD, 0xEF)},  // tooltip background
             Case{0x80000019, 0},                           // index 25 names no colour
             Case{0x8000001F, 0},                           // no such index
         }) {
        EXPECT_EQ(PaletteSystemColor(c.value), c.expected) << std::hex << c.value;
        EXPECT_EQ(ToQColor(c.value), ToQColor(c.expected)) << std::hex << c.value;
    }
}

}  // namespace
}  // namespace tintwave
