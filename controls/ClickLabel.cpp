/*
 * Remembers a left-button press and reports a click only when the matching release lands inside
 * the label.
 */
#include "controls/ClickLabel.h"

#include <QMouseEvent>

void TClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FPressed = true;
    QLabel::mousePressEvent(event);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && FPressed &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) FPressed = false;
    QLabel::mouseReleaseEvent(event);
    // Run after the base handler and after the flag is cleared, so a click handler sees a finished
    // press.
    if (click) Clicked();
}
