#pragma once
// The preview page as it is written to its file.

#include <QByteArray>
#include <string_view>

#include "engine/Color.h"

namespace tintwave {

// The page around `markup` (UTF-8) in code page 932 with CR LF line ends.
QByteArray PreviewPageBytes(std::string_view markup, TColor background,
                            SystemColorLookup systemColors);

}  // namespace tintwave
