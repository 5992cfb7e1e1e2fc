#pragma once
// How a control shows that it has the keyboard focus.

#include <QRect>

class QEvent;
class QFrame;
class QPainter;

// A dotted frame that inverts what lies under it, so that it shows on a colour bar, a swatch or a
// picture of any colour; its lines run along the inside edge of rect.
void DrawFocusRect(QPainter& painter, const QRect& rect);

// Called after a box has handled `event`: when that was a paint event and the box has the focus,
// draws a frame in the highlight colour over the box's own.
void PaintFocusFrame(QFrame& box, const QEvent& event);
