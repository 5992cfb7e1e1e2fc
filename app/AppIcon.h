#pragma once
// The program's icon and the compiled-in resources that hold it.

#include <QIcon>
#include <QImage>

// Makes the resources of this library reachable; safe to call more than once.
void InitAppResources();

QIcon AppIcon();
// The icon `size` logical pixels square, with the pixels of a screen of that ratio.
QImage AppIconImage(int size, qreal devicePixelRatio);
