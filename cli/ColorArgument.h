#pragma once

#include <QString>
#include <optional>

#include "engine/Color.h"

namespace tintwave::cli {

// "#RRGGBB", "RRGGBB" or a CSS colour name in any letter case.
std::optional<TColor> ParseColorArgument(const QString& text);

}  // namespace tintwave::cli
