#pragma once
// The HTML page the browser preview shows around the markup.

#include <string>
#include <string_view>

#include "engine/Color.h"

namespace tintwave {

// The page as UTF-8 text, every line ended by CR LF: a fixed head whose body style carries
// `background`, then each line of `markup` (split at CR LF, CR or LF), then the closing lines.
// An empty markup gives an empty body.
std::string PreviewPageText(std::string_view markup, TColor background,
                            SystemColorLookup systemColors);

}  // namespace tintwave
