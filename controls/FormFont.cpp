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
    // Faces of the designed one's widths first, then faces that only cover the characters; the
    // caption test of the windows checks what each platform ends up with.
#if defined(Q_OS_WIN)
    // Where the Japanese supplement is missing, so is the designed face (its English name
    // included); the interface faces every Windows has are narrow enough.
    const QStringList substitutes = {QStringLiteral("MS PGothic"), QStringLiteral("Yu Gothic UI"),
                                     QStringLiteral("Meiryo UI")};
#elif defined(Q_OS_MACOS)
    const QStringList substitutes = {QStringLiteral("Osaka"),
                                     QStringLiteral("Hiragino Kaku Gothic ProN"),
                                     QStringLiteral("Hiragino Sans")};
#else
    const QStringList substitutes = {QStringLiteral("IPAPGothic"),
                                     QStringLiteral("Noto Sans CJK JP")};
#endif
    QFont::insertSubstitutions(kFormFace, substitutes);
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // The about page's version line: a Latin face of its width. Left to the system, a Japanese
    // locale brings a wider Japanese face and the line loses its end.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
#endif
}

}  // namespace tintwave
