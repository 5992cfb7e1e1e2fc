/*
 * Routes every colour request through one process-wide handler: an installed handler answers it,
 * and with none installed Qt's colour dialog opens.
 */
#include "colour/ColorDialogs.h"

#include <QColor>
#include <QColorDialog>
#include <utility>

#include "engine/qt/ColorConversion.h"

namespace tintwave {

namespace {

// A function-local static, so the handler starts empty and exists before any caller first asks for
// it.
ColorDialogHandler& InstalledHandler() {
    static ColorDialogHandler handler;
    return handler;
}

std::optional<TColor> ChooseRealColor(QWidget* parent, TColor initial) {
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
    // An invalid colour is how the dialog reports a cancel, so it becomes an empty result.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return ToTColor(chosen);
}

}  // namespace

std::optional<TColor> ChooseColor(QWidget* parent, TColor initial) {
    const ColorDialogHandler& handler = InstalledHandler();
    return handler ? handler(parent, initial) : ChooseRealColor(parent, initial);
}

ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler) {
    return std::exchange(InstalledHandler(), std::move(handler));
}

}  // namespace tintwave
