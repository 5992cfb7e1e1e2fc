/*
 * Each event reaches the scroll area first, then PaintFocusFrame; the area's result is returned.
 */
#include "controls/ScrollBox.h"

#include "controls/FocusFrame.h"

TScrollBox::TScrollBox(QWidget* parent) : QScrollArea(parent) {}

bool TScrollBox::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    PaintFocusFrame(*this, *event);
    return handled;
}
