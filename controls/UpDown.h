#pragma once
// An up-down control: two arrow buttons that step an integer position. Associated with a text
// box it shows the position there and reads it back from the number typed there, takes the box's
// Up and Down keys and sits at the box's right edge; its owner shows and hides it.

#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(bool wrap READ wrap WRITE setWrap)

  public:
    explicit TUpDown(QWidget* parent = nullptr);

    int minimum() const { return FMin; }
    int maximum() const { return FMax; }
    // The associated box's number, clamped to the range; while the box holds no integer, the
    // last position it held.
    int position() const;
    bool wrap() const { return FWrap; }
    void setMinimum(int value);
    void setMaximum(int value);
    // Clamped to the range; writes the number into the associated text box.
    void setPosition(int value);
    void setWrap(bool value) { FWrap = value; }

    void SetAssociate(QLineEdit* edit);

  signals:
    // After a step by the user; the associated text box already shows the new position.
    void Click(bool up);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int Clamped(int value) const;
    void Step(bool up);
    void AlignToAssociate();

    QToolButton* FUp;
    QToolButton* FDown;
    QLineEdit* FAssociate = nullptr;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    bool FWrap = false;
};
