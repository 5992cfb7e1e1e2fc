#include "controls/TextBtn.h"

#include <QMouseEvent>

namespace {

TTextBtnFont Underlined(QColor color) {
    QFont font;
    font.setUnderline(true);
    return {font, color};
}

}  // namespace

TTextBtn::TTextBtn(QWidget* parent)
    : QLabel(parent),
      FHoverFont(Underlined(Qt::blue)),
      FMouseDownFont(Underlined(Qt::red)),
      FLinkFont(Underlined(palette().color(QPalette::WindowText))) {
    setMouseTracking(true);
}

void TTextBtn::SetLink(bool link) {
    if (link == FLink) return;
    FLink = link;
    if (FLink) ShowFont(FLinkFont);
    update();
}

TTextBtnFont TTextBtn::ShownFont() const { return {font(), palette().color(QPalette::WindowText)}; }

void TTextBtn::ShowFont(const TTextBtnFont& font) {
    setFont(font.Font);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, font.Color);
    setPalette(colors);
}

void TTextBtn::Switch(const TTextBtnFont& font) {
    if (FLink) ShowFont(font);
}

void TTextBtn::enterEvent(QEnterEvent* event) {
    Switch(FHoverFont);
    QLabel::enterEvent(event);
}

void TTextBtn::leaveEvent(QEvent* event) {
    Switch(FLinkFont);
    QLabel::leaveEvent(event);
}

void TTextBtn::mousePressEvent(QMouseEvent* event) {
    Switch(FMouseDownFont);
    if (event->button() == Qt::LeftButton) FPressed = true;
    QLabel::mousePressEvent(event);
}

void TTextBtn::mouseMoveEvent(QMouseEvent* event) {
    Switch(FHoverFont);
    QLabel::mouseMoveEvent(event);
}

void TTextBtn::mouseReleaseEvent(QMouseEvent* event) {
    Switch(FLinkFont);
    const bool click = event->button() == Qt::LeftButton && FPressed &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) FPressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit Click();
}
