/*
 * Registers the library's compiled-in resources once, then builds the program icon from its four
 * sized pictures and renders it at whatever size and pixel ratio a caller asks.
 */
#include "app/AppIcon.h"

// Resources of a static library stay unregistered until something names them.
static void RegisterResources() { Q_INIT_RESOURCE(tintwave); }

void InitAppResources() {
    // A function-local static: the comma expression runs the registration on the first call only.
    static const bool registered = (RegisterResources(), true);
    (void)registered;
}

QIcon AppIcon() {
    InitAppResources();
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/tintwave%1.png").arg(size), QSize(size, size));
    return icon;
}

QImage AppIconImage(int size, qreal devicePixelRatio) {
    return AppIcon().pixmap(QSize(size, size), devicePixelRatio).toImage();
}
