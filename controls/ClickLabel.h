#pragma once
// A label that clicks as a button does: on a left-button release over it after a press that
// began on it.

#include <QLabel>

class TClickLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void Click();

  protected:
    // What a click does; raises Click.
    virtual void Clicked() { emit Click(); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool FPressed = false;
};
