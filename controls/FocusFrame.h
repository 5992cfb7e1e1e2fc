#pragma once
// How a control shows that it has the keyboard focus.

#include <QRect>

class QFrame;
class QPainter;

// A dotted frame that inverts what lies under it, so that it shows on a colour bar, a swatch or a
// picture of any colour; its lines run along the inside edge of rect.
void DrawFocusRect(QPainter& painter, const QRect& rect);

// A frame around a box that has the focus, in the highlight colour, over the box's own frame.
void DrawFocusFrame(QPainter& painter, const QFrame& box);
