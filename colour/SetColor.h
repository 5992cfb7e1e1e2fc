#pragma once
// The modal dialog through which the user sets one of the four colours of the settings, shown
// at once as a named-colour list, hexadecimal text and a swatch panel that stay in step.

#include <QDialog>
#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/GradationSettings.h"

namespace Ui {
class TF_SetColor;
}

namespace tintwave {

class TF_SetColor : public QDialog {
    Q_OBJECT

  public:
    // OK writes into settings, which must outlive the dialog.
    explicit TF_SetColor(GradationSettings& settings, QWidget* parent = nullptr);
    ~TF_SetColor() override;

    // Which colour OK writes: 0 start, 1 middle, 2 end, 3 background; any other value none.
    std::uint8_t ColorTarget = 0;
    // The colour being edited: set by the caller, changed by every valid edit.
    TColor CurrentColor = 0;

    // Shows the dialog modally, centred over its parent, and returns when it closes. The result
    // follows QDialog::exec; callers read the target colour instead.
    int ShowModal();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void E_ColorTextChange(const QString& text);
    void CLCB_SetColorChange();
    void P_ColorClick();
    void B_OKClick();
    void UpdateColorText();
    void ShowPanelColor();
    bool IsNamedColor(TColor color) const;
    // The name of the entry that holds a colour without one.
    static QString CustomName();

    std::unique_ptr<Ui::TF_SetColor> ui;
    GradationSettings& FSettings;
};

}  // namespace tintwave
