#pragma once
// A scroll box that takes the keyboard focus, so that its arrow keys scroll it, and shows a frame
// while it has it.

#include <QScrollArea>

class TScrollBox : public QScrollArea {
    Q_OBJECT

  public:
    explicit TScrollBox(QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;
};
