#pragma once
// Qt's colour dialog is opened through ChooseColor, so that tests can answer it without a
// person.

#include <functional>
#include <optional>

#include "engine/Color.h"

class QWidget;

namespace tintwave {

// The chosen colour, or nothing when the user cancels.
using ColorDialogHandler = std::function<std::optional<TColor>(QWidget* parent, TColor initial)>;

// Opens the colour dialog modally over parent, starting at initial (system colours resolved).
std::optional<TColor> ChooseColor(QWidget* parent, TColor initial);

// Installs a handler in place of the real dialog (an empty one restores it); returns the
// previous.
ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler);

}  // namespace tintwave
