// The stored settings: loaded once at start, saved once at close.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "app/MainFrm.h"
#include "app/SettingsKey.h"
#include "app/ToolWindowPositions.h"
#include "app/VersionInfo.h"
#include "controls/TB97Tlwn.h"
#include "engine/Color.h"
#include "engine/qt/SystemColors.h"
#include "ui_IEView.h"
#include "ui_MainFrm.h"

using namespace tintwave;

namespace {

// The load goes on only when the stored number equals this one exactly; any other value, older or
// newer, leaves every default in place.
constexpr std::int32_t SettingsVersion = 300;

// The font dialog's own font before the user or the store changes it.
FontSpec FontDialogLayoutFont() {
    FontSpec font;
    font.Face = "ＭＳ Ｐゴシック";
    font.PointSize = 12;  // 16 pixels at 96 dots per inch
    font.Charset = 128;   // Shift-JIS
    return font;
}

// Italic is the lowest bit, bold the second.
std::int32_t PackFontStyle(const FontSpec& font) {
    // Underline is 4 and strike-out 8, so the packed value runs 0 to 15; a bold italic font packs
    // to 1 | 2 = 3.
    return (font.Italic ? 1 : 0) | (font.Bold ? 2 : 0) | (font.Underline ? 4 : 0) |
           (font.StrikeOut ? 8 : 0);
}

void UnpackFontStyle(std::int32_t style, FontSpec& font) {
    // A value outside 0 to 15 gives a plain font rather than keeping its low bits: a stored 16
    // unpacks to no style at all.
    if (style < 0 || style > 15) style = 0;
    font.Italic = (style & 1) != 0;
    font.Bold = (style & 2) != 0;
    font.Underline = (style & 4) != 0;
    font.StrikeOut = (style & 8) != 0;
}

// Stored 1 or 2 is state 0 or 1; other numbers leave the state alone.
template <class Choice>
void ReadChoice(const TSettingsKey& key, const char* name, Choice& state) {
    const std::int32_t stored = key.ReadInteger(QLatin1StringView(name));
    if (stored == 1 || stored == 2) state = static_cast<Choice>(stored - 1);
}

template <class Choice>
std::int32_t StoredChoice(Choice state) {
    // The inverse of ReadChoice: state 0 is stored as 1 and state 1 as 2, so a stored 0 is never
    // taken as a choice.
    return static_cast<std::int32_t>(state) + 1;
}

TColor ReadColor(const TSettingsKey& key, const char* name) {
    // The integer becomes the colour as it stands; SaveSettings stores plain RGB, so what is read
    // back is an RGB colour, not a system colour.
    return static_cast<TColor>(key.ReadInteger(QLatin1StringView(name)));
}

// A window wholly outside every screen's work area comes back onto the nearest one, by the rule
// the floating tool window uses.
QPoint OntoWorkArea(const QRect& frame) {
    const QScreen* nearest = nullptr;
    qint64 best = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QPoint d = screen->availableGeometry().center() - frame.center();
        // Squared distance between the centres, in 64 bits: a difference of 50000 pixels squares
        // to 2.5 billion, past a 32-bit int.
        const qint64 distance = qint64{d.x()} * d.x() + qint64{d.y()} * d.y();
        // A frame that touches any screen's work area keeps its position, whichever screen lies
        // nearest by centre.
        if (screen->availableGeometry().intersects(frame)) return frame.topLeft();
        if (!nearest || distance < best) {
            nearest = screen;
            best = distance;
        }
    }
    // With no screen in the list, the stored position is used unchanged.
    if (!nearest) return frame.topLeft();
    return MovedOntoWorkArea(frame, nearest->availableGeometry(), true).topLeft();
}

}  // namespace

void TF_Main::LoadSaveSettings(std::uint8_t direction) {
    if (direction == 1) {
        LoadSettings();
    } else if (direction == 0) {
        SaveSettings();
    }
}

void TF_Main::LoadSettings() {
    // This call is outside the try, so an ERegistryException from it is not caught here.
    LoadToolWindowPositions(*this, {});
    // Strict: the first value that is missing or of another type ends the load; what was
    // applied stays, and the window goes back to the middle of the screen.
    try {
        const TSettingsKey key;
        // A version mismatch returns without an error: the window stays where FormCreate centred
        // it and the defaults stand.
        if (key.ReadInteger(QStringLiteral("000_Version")) != SettingsVersion) return;

        const std::int32_t top = key.ReadInteger(QStringLiteral("100_WindowTop"));
        const std::int32_t left = key.ReadInteger(QStringLiteral("100_WindowLeft"));
        // The frame size is the one known now; FStoredPos is kept so the first Expose can move the
        // window again once the real frame is known.
        FStoredPos = OntoWorkArea(QRect(QPoint(left, top), frameGeometry().size()));
        move(*FStoredPos);
        FCentredFrame = {};  // placed: not centred again once the frame is known
        // create makes the native window, so windowHandle is not null and the filter sees the
        // first Expose.
        create();
        windowHandle()->installEventFilter(this);

        FSettings.StartColor = ReadColor(key, "200_StartColor");
        FSettings.MiddleColor = ReadColor(key, "200_MiddleColor");
        FSettings.EndColor = ReadColor(key, "200_EndColor");
        FSettings.BGColor = ReadColor(key, "200_BGColor");

        ReadChoice(key, "400_GradationMode", FSettings.GradationMode);
        SetGradationMode(FSettings.GradationMode);
        ReadChoice(key, "400_CreateStyle", FSettings.CreateStyle);
        // ReadChoice only ever stores 0 or 1, the ids the constructor gave the two buttons of each
        // group.
        ui->RG_StyleItems->button(static_cast<int>(FSettings.CreateStyle))->setChecked(true);
        ReadChoice(key, "400_TagCase", FSettings.TagCase);
        ui->RG_TagCaseItems->button(static_cast<int>(FSettings.TagCase))->setChecked(true);

        FSettings.AutoEnter = key.ReadBool(QStringLiteral("400_AutoEnter"));
        ui->CB_AutoEnter->setChecked(FSettings.AutoEnter);
        uiPreview->CB_AutoPrvReDraw->setChecked(key.ReadBool(QStringLiteral("400_AutoPrvReDraw")));

        FSettings.UseFont = key.ReadBool(QStringLiteral("600_UseFont"));
        ui->CB_UseFont->setChecked(FSettings.UseFont);
        FSettings.Bold = key.ReadBool(QStringLiteral("600_Bold"));
        ui->CB_Bold->setChecked(FSettings.Bold);
        FSettings.Italic = key.ReadBool(QStringLiteral("600_Italic"));
        ui->CB_Italic->setChecked(FSettings.Italic);

        // Read into the font dialog's font, which then is the preview font.
        FontSpec font = FontDialogLayoutFont();
        // An empty stored name keeps the dialog's layout face.
        if (const QString face = key.ReadString(QStringLiteral("600_PrvFont-Name"));
            !face.isEmpty()) {
            font.Face = face.toStdString();
        }
        font.PointSize = key.ReadInteger(QStringLiteral("600_PrvFont-Size"));
        // Only the low byte is kept: a stored 384 becomes 128.
        font.Charset = key.ReadInteger(QStringLiteral("600_PrvFont-Charset")) & 0xFF;
        UnpackFontStyle(key.ReadInteger(QStringLiteral("600_PrvFont-Style")), font);
        FSettings.PrvFont = font;

        FSettings.UseFontSize = key.ReadBool(QStringLiteral("800_UseFontSize"));
        ui->CB_UseSize->setChecked(FSettings.UseFontSize);
        // With sizes off, none of the 800 size values are read, and what the store holds for them
        // stays unused.
        if (!FSettings.UseFontSize) return;
        // The lists are filled for the loaded style first, so the stored index picks from the
        // right entries.
        FillSizeLists();
        if (FSettings.CreateStyle != MarkupForm::Css) {
            ui->CB_FontSize->setCurrentIndex(key.ReadInteger(QStringLiteral("800_FNT")));
            return;
        }
        ui->CB_FontSize->setCurrentIndex(key.ReadInteger(QStringLiteral("800_CSS_1")));
        // The unit is chosen before the entry is shown, so the keyword list or the number box
        // matches it, and KeywordUnitSelected below tells which one the stored size belongs to.
        ShowSizeEntry();
        const std::int32_t size = key.ReadInteger(QStringLiteral("800_CSS_2"));
        if (KeywordUnitSelected()) {
            ui->CB_SizeDefAtr->setCurrentIndex(size);
        } else {
            ui->SB_FontSize->setPosition(size);
        }
    } catch (const ERegistryException&) {
        // Everything applied before the failure stays; CentreOnScreen also clears FStoredPos, so
        // the first Expose does not move the window back.
        CentreOnScreen();
    }
}

void TF_Main::SaveSettings() {
    SaveToolWindowPositions(*this, {});
    TSettingsKey key;
    // The key's default value holds the version text, parts separated by spaces.
    key.WriteString(TSettingsKey::DefaultValueName(), BuildVersionString(QStringLiteral(" ")));
    key.WriteInteger(QStringLiteral("000_Version"), SettingsVersion);
    key.WriteInteger(QStringLiteral("100_WindowTop"), pos().y());
    key.WriteInteger(QStringLiteral("100_WindowLeft"), pos().x());

    const auto writeColor = [&key](const char* name, TColor color) {
        // Colours are stored resolved to RGB through the system palette, so a system colour is
        // saved as the colour it showed.
        key.WriteInteger(QLatin1StringView(name),
                         static_cast<std::int32_t>(ColorToRGB(color, PaletteSystemColor)));
    };
    writeColor("200_StartColor", FSettings.StartColor);
    writeColor("200_MiddleColor", FSettings.MiddleColor);
    writeColor("200_EndColor", FSettings.EndColor);
    writeColor("200_BGColor", FSettings.BGColor);

    // Each choice is stored as 1 or 2, the only values ReadChoice accepts.
    key.WriteInteger(QStringLiteral("400_GradationMode"), StoredChoice(FSettings.GradationMode));
    key.WriteInteger(QStringLiteral("400_CreateStyle"), StoredChoice(FSettings.CreateStyle));
    key.WriteInteger(QStringLiteral("400_TagCase"), StoredChoice(FSettings.TagCase));
    key.WriteBool(QStringLiteral("400_AutoEnter"), FSettings.AutoEnter);
    key.WriteBool(QStringLiteral("400_AutoPrvReDraw"), uiPreview->CB_AutoPrvReDraw->isChecked());
    key.WriteBool(QStringLiteral("600_UseFont"), FSettings.UseFont);
    key.WriteBool(QStringLiteral("600_Bold"), FSettings.Bold);
    key.WriteBool(QStringLiteral("600_Italic"), FSettings.Italic);

    const FontSpec& font = FSettings.PrvFont;
    key.WriteString(QStringLiteral("600_PrvFont-Name"), QString::fromStdString(font.Face));
    key.WriteInteger(QStringLiteral("600_PrvFont-Size"), font.PointSize);
    // Masked as on loading, so the store only ever holds 0 to 255.
    key.WriteInteger(QStringLiteral("600_PrvFont-Charset"), font.Charset & 0xFF);
    key.WriteInteger(QStringLiteral("600_PrvFont-Style"), PackFontStyle(font));

    // Size values of the other style stay in the store as they were.
    key.WriteBool(QStringLiteral("800_UseFontSize"), FSettings.UseFontSize);
    if (FSettings.UseFontSize) {
        if (FSettings.CreateStyle != MarkupForm::Css) {
            key.WriteInteger(QStringLiteral("800_FNT"), ui->CB_FontSize->currentIndex());
        } else {
            key.WriteInteger(QStringLiteral("800_CSS_1"), ui->CB_FontSize->currentIndex());
            // One name holds either a keyword index or the number box's position; LoadSettings
            // reads it the same way, by the unit selected at that moment.
            key.WriteInteger(QStringLiteral("800_CSS_2"), KeywordUnitSelected()
                                                              ? ui->CB_SizeDefAtr->currentIndex()
                                                              : ui->SB_FontSize->position());
        }
    }
    key.Flush();
}
