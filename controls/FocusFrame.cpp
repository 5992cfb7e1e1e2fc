/*
 * Draws focus in two ways: a dotted XOR rectangle with any painter, and a two-pixel highlight
 * frame over a QFrame.
 */
#include "controls/FocusFrame.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPen>

void DrawFocusRect(QPainter& painter, const QRect& rect) {
    painter.save();
    QPen dots(Qt::white, 0);
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // XOR with white inverts each pixel beneath, so the dots show against any colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void PaintFocusFrame(QFrame& box, const QEvent& event) {
    if (event.type() != QEvent::Paint || !box.hasFocus()) return;
    QPainter painter(&box);
    painter.setPen(QPen(box.palette().color(QPalette::Highlight), 0));
    painter.setBrush(Qt::NoBrush);
    const QRect frame = box.frameRect();
    // Shrunk by one on the right and bottom because an outline reaches one pixel past the
    // rectangle's width and height; the inset second rectangle makes the frame two pixels thick.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.drawRect(frame.adjusted(1, 1, -2, -2));
}
