/*
 * Two auto-repeating arrow buttons, stacked in a layout with no margins or spacing, move the
 * position by one through Step. With an associated line edit, the edit's text is the position:
 * position() reads it back and setPosition writes it. An event filter on the edit keeps the
 * control at the edit's right edge and turns the Up and Down keys into steps.
 */
#include "controls/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), FUp(new QToolButton(this)), FDown(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto* button : {FUp, FDown}) {
        button->setArrowType(button == FUp ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // Ignored size policies let the buttons take whatever height the control gets.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
    }
    connect(FUp, &QToolButton::clicked, this, [this] { Step(true); });
    connect(FDown, &QToolButton::clicked, this, [this] { Step(false); });
}

void TUpDown::setMinimum(int value) {
    FMin = value;
    // After a range change, the position is clamped again, which also rewrites the associated box.
    setPosition(position());
}

void TUpDown::setMaximum(int value) {
    FMax = value;
    setPosition(position());
}

// An inverted range acts as if the maximum equalled the minimum: with minimum 10 and maximum 5,
// every value clamps to 10.
int TUpDown::Clamped(int value) const { return std::clamp(value, FMin, std::max(FMin, FMax)); }

int TUpDown::position() const {
    if (FAssociate) {
        bool isInteger = false;
        const int typed = FAssociate->text().toInt(&isInteger);
        if (isInteger) return Clamped(typed);
    }
    return FPosition;
}

void TUpDown::setPosition(int value) {
    FPosition = Clamped(value);
    if (FAssociate) FAssociate->setText(QString::number(FPosition));
}

void TUpDown::SetAssociate(QLineEdit* edit) {
    if (FAssociate) {
        FAssociate->removeEventFilter(this);
        disconnect(FAssociate, nullptr, this, nullptr);
    }
    FAssociate = edit;
    if (FAssociate) {
        FAssociate->installEventFilter(this);
        // Keeps the last number typed for the times the box holds something else.
        connect(FAssociate, &QLineEdit::textChanged, this, [this] { FPosition = position(); });
        AlignToAssociate();
        // Writes the stored position into the newly associated box, replacing its text.
        setPosition(FPosition);
    }
}

void TUpDown::AlignToAssociate() {
    setGeometry(FAssociate->x() + FAssociate->width(), FAssociate->y(), width(),
                FAssociate->height());
}

void TUpDown::Step(bool up) {
    int next = position() + (up ? 1 : -1);
    // At 100 in a range of 0..100, an up step gives 101, which wraps to 0 with FWrap set and
    // otherwise stays at 100.
    if (next > FMax) next = FWrap ? FMin : FMax;
    if (next < FMin) next = FWrap ? FMax : FMin;
    setPosition(next);
    emit Click(up);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FAssociate) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            AlignToAssociate();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // A disabled control lets the keys through to the edit.
            if ((key == Qt::Key_Up || key == Qt::Key_Down) && isEnabled()) {
                Step(key == Qt::Key_Up);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
