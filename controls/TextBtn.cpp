/*
 * Keeps three font-and-colour pairs and applies one of them on each mouse event through Switch:
 * the link face on leaving and release, the hover face on entering and moving, the pressed face on
 * press. Switch does nothing while Link is off. ShowFont writes a font and the palette's
 * WindowText colour, and ShownFont reads them back.
 */
#include "controls/TextBtn.h"

namespace {

TTextBtnFont Underlined(QColor color) {
    QFont font;
    font.setUnderline(true);
    return {font, color};
}

}  // namespace

TTextBtn::TTextBtn(QWidget* parent)
    : TClickLabel(parent),
      FHoverFont(Underlined(Qt::blue)),
      FMouseDownFont(Underlined(Qt::red)),
      FLinkFont(Underlined(palette().color(QPalette::WindowText))) {
    setMouseTracking(true);
}

void TTextBtn::SetLink(bool link) {
    // Turning Link off leaves whichever face was showing.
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
    TClickLabel::enterEvent(event);
}

void TTextBtn::leaveEvent(QEvent* event) {
    Switch(FLinkFont);
    TClickLabel::leaveEvent(event);
}

void TTextBtn::mousePressEvent(QMouseEvent* event) {
    Switch(FMouseDownFont);
    TClickLabel::mousePressEvent(event);
}

void TTextBtn::mouseMoveEvent(QMouseEvent* event) {
    Switch(FHoverFont);
    TClickLabel::mouseMoveEvent(event);
}

void TTextBtn::mouseReleaseEvent(QMouseEvent* event) {
    Switch(FLinkFont);
    TClickLabel::mouseReleaseEvent(event);
}
