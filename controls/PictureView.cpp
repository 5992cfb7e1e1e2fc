#include "controls/PictureView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "controls/FocusFrame.h"

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
    // Moves are reported with no button held too, so the owner can set the cursor.
    setMouseTracking(true);
}

void TPictureView::SetPicture(const QImage& picture) {
    FPicture = picture;
    update();
}

void TPictureView::SetFocusRect(const QRect& rect) {
    FFocusRect = rect;
    update();
}

void TPictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!FPicture.isNull()) {
        // Only the exposed part: a long preview is far wider than what shows of it. The picture
        // may hold more pixels than logical ones.
        const qreal ratio = FPicture.devicePixelRatio();
        const QRectF shown =
            QRectF(event->rect()) & QRectF(QPointF(), FPicture.deviceIndependentSize());
        if (!shown.isEmpty()) {
            painter.drawImage(shown, FPicture,
                              QRectF(shown.topLeft() * ratio, shown.size() * ratio));
        }
    }
    if (hasFocus() && !FFocusRect.isEmpty()) DrawFocusRect(painter, FFocusRect);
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

void TPictureView::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    emit KeyDown(event);
    if (!event->isAccepted()) QWidget::keyPressEvent(event);
}
