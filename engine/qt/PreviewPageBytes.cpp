#include "engine/qt/PreviewPageBytes.h"

#include <QString>

#include "engine/PreviewPage.h"
#include "engine/qt/Cp932.h"

namespace tintwave {

QByteArray PreviewPageBytes(std::string_view markup, TColor background) {
    return EncodeCp932(QString::fromStdString(PreviewPageText(markup, background)));
}

}  // namespace tintwave
