/*
 * Builds the preview page as UTF-8 text, reads it into a QString and encodes that as code page
 * 932.
 */
#include "engine/qt/PreviewPageBytes.h"

#include <QString>

#include "engine/PreviewPage.h"
#include "engine/qt/Cp932.h"

namespace tintwave {

QByteArray PreviewPageBytes(std::string_view markup, TColor background,
                            SystemColorLookup systemColors) {
    return EncodeCp932(QString::fromStdString(PreviewPageText(markup, background, systemColors)));
}

}  // namespace tintwave
