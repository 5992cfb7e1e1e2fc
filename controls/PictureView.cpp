#include "controls/PictureView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
    // Moves are reported with no button held too, so the owner can set the cursor.
    setMouseTracking(true);
}

void TPictureView::SetPicture(const QImage& picture) {
    FPicture = picture;
    update();
}

void TPictureView::paintEvent(QPaintEvent* event) {
    if (FPicture.isNull()) return;
    // Only the exposed part: a long preview is far wider than what shows of it.
    const QRect area = event->rect() & FPicture.rect();
    QPainter painter(this);
    painter.drawImage(area.topLeft(), FPicture, area);
}

void TPictureView::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->position().toPoint());
}

void TPictureView::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->position().toPoint());
}

void TPictureView::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button(), event->position().toPoint());
}

void TPictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is still a press.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit DblClick();
}
