#include "controls/FocusFrame.h"

#include <QPainter>
#include <QPen>

void DrawFocusRect(QPainter& painter, const QRect& rect) {
    painter.save();
    QPen dots(Qt::white, 0);
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}
