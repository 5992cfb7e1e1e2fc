#pragma once
// A sunken panel whose face shows one colour and that acts as a button: a click with the left
// button, or Space while it has the focus, raises Click. It shows the focus with a frame.

#include <QColor>
#include <QFrame>

class TColorPanel : public QFrame {
    Q_OBJECT

  public:
    explicit TColorPanel(QWidget* parent = nullptr);

    QColor Color() const;
    void SetColor(const QColor& color);

  signals:
    void Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
