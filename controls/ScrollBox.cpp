#include "controls/ScrollBox.h"

#include <QEvent>
#include <QPainter>

#include "controls/FocusFrame.h"

TScrollBox::TScrollBox(QWidget* parent) : QScrollArea(parent) {}

bool TScrollBox::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, *this);
    }
    return handled;
}
