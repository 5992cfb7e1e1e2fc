/*
 * Keeps its colour in the palette's Window role, which the auto-filled background paints, and
 * draws a dotted focus frame over the sunken face.
 */
#include "controls/ColorPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/FocusFrame.h"

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

QColor TColorPanel::Color() const { return palette().color(QPalette::Window); }

void TColorPanel::SetColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

void TColorPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        // Inset two pixels inside the contents so the dotted focus lines lie on the colour, clear
        // of the bevel.
        DrawFocusRect(painter, contentsRect().adjusted(2, 2, -2, -2));
    }
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Any left release inside the panel counts, wherever the press began, and it is not passed on
    // to the base handler.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Click();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void TColorPanel::keyPressEvent(QKeyEvent* event) {
    // Only plain Space clicks; Space with Shift or another modifier goes to the base handler.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit Click();
        return;
    }
    QFrame::keyPressEvent(event);
}
