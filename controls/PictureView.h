#pragma once
// An image control: shows a picture at its top left corner, unscaled, and reports the mouse.

#include <QImage>
#include <QWidget>

class TPictureView : public QWidget {
    Q_OBJECT

  public:
    explicit TPictureView(QWidget* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& picture);

    // A number the owner keeps with the picture (the main window: the colour stop pressed on
    // the strip); the view itself never reads it.
    int Tag = 0;

  signals:
    void MouseDown(Qt::MouseButton button, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseUp(Qt::MouseButton button, QPoint pos);
    void DblClick();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QImage FPicture;
};
