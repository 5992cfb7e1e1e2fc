#include "colour/SetColor.h"

#include <QShowEvent>
#include <algorithm>
#include <array>
#include <optional>

#include "colour/ColorDialogs.h"
#include "controls/FormFont.h"
#include "controls/MessageBoxes.h"
#include "engine/qt/ColorConversion.h"
#include "engine/qt/SystemColors.h"
#include "ui_SetColor.h"

namespace tintwave {

namespace {

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Exactly six hexadecimal digits read as three byte values, in the order written.
std::optional<std::array<int, 3>> ReadDigitPairs(QStringView digits) {
    if (digits.size() != 6) {
        return std::nullopt;
    }
    std::array<int, 3> pairs{};
    for (int i = 0; i < 3; ++i) {
        const QStringView pair = digits.mid(i * 2, 2);
        if (!IsHexDigit(pair[0]) || !IsHexDigit(pair[1])) {
            return std::nullopt;
        }
        pairs[i] = pair.toInt(nullptr, 16);
    }
    return pairs;
}

// "#RRGGBB" in upper case, a system colour by its present value.
QString ColorText(TColor color) {
    const TColor rgb = ColorToRGB(color, PaletteSystemColor);
    return QLatin1Char('#') + QString::fromStdString(ColorHexText(0, rgb, rgb));
}

}  // namespace

TF_SetColor::TF_SetColor(GradationSettings& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TF_SetColor>()), FSettings(settings) {
    ui->setupUi(this);
    setFont(FormFont());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The hint's line as high as the face draws it, and inside the dialog.
    QLabel* hint = ui->Label1;
    hint->resize(hint->width(), std::max(hint->height(), hint->fontMetrics().height()));
    setFixedSize(width(), std::max(height(), hint->geometry().bottom() + 2));
    connect(ui->P_Color, &TColorPanel::Click, this, &TF_SetColor::P_ColorClick);
    connect(ui->E_ColorText, &QLineEdit::textChanged, this, &TF_SetColor::E_ColorTextChange);
    connect(ui->CLCB_SetColor, &TColorLookupComboBox::OnChange, this,
            &TF_SetColor::CLCB_SetColorChange);
    connect(ui->B_OK, &QPushButton::clicked, this, &TF_SetColor::B_OKClick);
    connect(ui->B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TF_SetColor::~TF_SetColor() = default;

int TF_SetColor::ShowModal() {
    // Let the dialog centre itself over its parent again, however it was moved last time.
    setAttribute(Qt::WA_Moved, false);
    return exec();
}

void TF_SetColor::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        FormShow();
    }
    QDialog::showEvent(event);
}

void TF_SetColor::FormShow() {
    TColorLookupComboBox* combo = ui->CLCB_SetColor;
    combo->setDefaultColor(CurrentColor);  // rebuilds: named entries only, nothing selected
    if (!IsNamedColor(CurrentColor)) {
        combo->AddCustomColor(CustomName(), CurrentColor);
    }
    combo->setSelectedColor(CurrentColor);
    UpdateColorText();
    // Six digits and Enter set a colour: the text takes the keys and replaces what it shows.
    ui->E_ColorText->setFocus(Qt::OtherFocusReason);
    ui->E_ColorText->selectAll();
}

void TF_SetColor::E_ColorTextChange(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsHexDigit(text[i]) && !(i == 0 && text[i] == u'#')) {
            MessageBoxRequest refusal;
            refusal.Parent = this;
            refusal.Text = i == 0 ? tr("使用できる文字は数字とA～F、#のみです")
                                  : tr("使用できる文字は数字とA～Fのみです");
            refusal.Icon = QMessageBox::Warning;
            ShowMessageBox(refusal);
            ui->E_ColorText->clear();
            return;
        }
    }
    const bool hash = text.startsWith(u'#');
    if (text.size() != (hash ? 7 : 6)) {
        return;
    }
    const std::optional<std::array<int, 3>> rgb =
        ReadDigitPairs(QStringView(text).mid(hash ? 1 : 0));
    CurrentColor = RGBColor((*rgb)[0], (*rgb)[1], (*rgb)[2]);
    ShowPanelColor();
    if (!IsNamedColor(CurrentColor)) {
        ui->CLCB_SetColor->AddCustomColor(CustomName(), CurrentColor);
    }
    // Stepping through the list in place moves on from an entry that already holds the colour,
    // rather than back to the first entry of that colour.
    TColorLookupComboBox* combo = ui->CLCB_SetColor;
    if (!combo->Stepping() || combo->SelectedColor() != CurrentColor) {
        combo->setSelectedColor(CurrentColor);
    }
}

QString TF_SetColor::CustomName() { return tr("カスタム"); }

void TF_SetColor::CLCB_SetColorChange() {
    CurrentColor = ui->CLCB_SetColor->SelectedColor();
    UpdateColorText();
}

void TF_SetColor::P_ColorClick() {
    if (const std::optional<TColor> chosen = ChooseColor(this, CurrentColor)) {
        CurrentColor = *chosen;
        UpdateColorText();
    }
}

void TF_SetColor::B_OKClick() {
    switch (ColorTarget) {
        case 0:
            FSettings.StartColor = CurrentColor;
            break;
        case 1:
            FSettings.MiddleColor = CurrentColor;
            break;
        case 2:
            FSettings.EndColor = CurrentColor;
            break;
        case 3:
            FSettings.BGColor = CurrentColor;
            break;
        default:
            break;
    }
    accept();
}

void TF_SetColor::UpdateColorText() {
    // Rewriting the text it already holds must not start another round of the change handler.
    const QString text = ColorText(CurrentColor);
    if (ui->E_ColorText->text() != text) {
        ui->E_ColorText->setText(text);
    }
}

void TF_SetColor::ShowPanelColor() { ui->P_Color->SetColor(ToQColor(CurrentColor)); }

// A colour is named when some line of the list carries the same value after its "$", written
// blue, green, red.
bool TF_SetColor::IsNamedColor(TColor color) const {
    const TColor rgb = ColorToRGB(color, PaletteSystemColor);
    for (const QString& line : ui->CLCB_SetColor->ExtendedColors()) {
        const qsizetype dollar = line.indexOf(u'$');
        if (dollar < 0) {
            continue;
        }
        const std::optional<std::array<int, 3>> bgr =
            ReadDigitPairs(QStringView(line).mid(dollar + 1).trimmed());
        if (bgr && RGBColor((*bgr)[2], (*bgr)[1], (*bgr)[0]) == rgb) {
            return true;
        }
    }
    return false;
}

}  // namespace tintwave
