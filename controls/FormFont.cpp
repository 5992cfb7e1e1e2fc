#include "controls/FormFont.h"

#include <QStringList>

namespace tintwave {

namespace {

const QString kFormFace = QStringLiteral("ＭＳ Ｐゴシック");

}  // namespace

QFont FormFont() {
    QFont font(kFormFace);
    font.setPixelSize(12);
    return font;
}

void InstallFormFontSubstitutes() {
    // IPAPGothic shares the designed face's widths and height; the next one only covers the
    // characters.
    QFont::insertSubstitutions(kFormFace,
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}

}  // namespace tintwave
