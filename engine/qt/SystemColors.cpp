#include "engine/qt/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

#include "engine/qt/ColorConversion.h"

namespace tintwave {
namespace {

struct PaletteEntry {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The classic system colour indices 0 to 30, each with the palette colour that plays its part.
// Index 25 names no colour.
constexpr QPalette::ColorGroup A = QPalette::Active;
constexpr QPalette::ColorGroup I = QPalette::Inactive;
constexpr QPalette::ColorGroup D = QPalette::Disabled;
constexpr std::array<PaletteEntry, 31> SystemPalette = {{
    {A, QPalette::Button},           // scroll bar
    {A, QPalette::Dark},             // desktop
    {A, QPalette::Highlight},        // active caption
    {I, QPalette::Mid},              // inactive caption
    {A, QPalette::Window},           // menu
    {A, QPalette::Base},             // window
    {A, QPalette::Shadow},           // window frame
    {A, QPalette::WindowText},       // menu text
    {A, QPalette::Text},             // window text
    {A, QPalette::HighlightedText},  // caption text
    {A, QPalette::Button},           // active border
    {I, QPalette::Button},           // inactive border
    {A, QPalette::Dark},             // application workspace
    {A, QPalette::Highlight},        // highlight
    {A, QPalette::HighlightedText},  // highlighted text
    {A, QPalette::Button},           // button face
    {A, QPalette::Dark},             // button shadow
    {D, QPalette::Text},             // grey text
    {A, QPalette::ButtonText},       // button text
    {D, QPalette::WindowText},       // inactive caption text
    {A, QPalette::Light},            // button highlight
    {A, QPalette::Shadow},           // 3D dark shadow
    {A, QPalette::Midlight},         // 3D light
    {A, QPalette::ToolTipText},      // info text
    {A, QPalette::ToolTipBase},      // info background
    {A, QPalette::NoRole},           // unused
    {A, QPalette::Link},             // hot-tracked item
    {A, QPalette::Highlight},        // active caption gradient
    {I, QPalette::Mid},              // inactive caption gradient
    {A, QPalette::Highlight},        // menu highlight
    {A, QPalette::Window},           // menu bar
}};

}  // namespace

TColor PaletteSystemColor(TColor systemColor) {
    const unsigned index = systemColor & 0xFF;
    if (index >= SystemPalette.size() || SystemPalette[index].Role == QPalette::NoRole)
        return RGBColor(0, 0, 0);
    const PaletteEntry& entry = SystemPalette[index];
    return ToTColor(QGuiApplication::palette().color(entry.Group, entry.Role));
}

}  // namespace tintwave
