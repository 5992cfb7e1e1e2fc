#pragma once
// An image control: shows a picture at its top left corner, at the picture's own device pixel
// ratio, and reports the mouse. It can take the keyboard focus, which it shows as a frame around
// the part of the picture the owner names, and reports the keys.

#include <QImage>
#include <QWidget>

class TPictureView : public QWidget {
    Q_OBJECT

  public:
    explicit TPictureView(QWidget* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& picture);
    // Where the focus frame is drawn while the control has the focus, in logical pixels.
    void SetFocusRect(const QRect& rect);

    // A number the owner keeps with the picture (the main window: the colour stop pressed on
    // the strip); the view itself never reads it.
    int Tag = 0;

  signals:
    void MouseDown(Qt::MouseButton button, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseUp(Qt::MouseButton button, QPoint pos);
    void DblClick();
    // A key pressed while the control has the focus; the event arrives ignored, and the owner
    // accepts it when it acts on it.
    void KeyDown(QKeyEvent* event);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QImage FPicture;
    QRect FFocusRect;
};
