#pragma once
// A caption-only button that looks like a hyperlink: a label whose font follows the mouse, one
// while the pointer is away, one while it hovers, one while a mouse button is held on it. It
// clicks on a left-button release over itself after a press that began on it.

#include <QColor>
#include <QFont>

#include "controls/ClickLabel.h"

// A face with the colour it is drawn in.
struct TTextBtnFont {
    QFont Font;
    QColor Color;
};

class TTextBtn : public TClickLabel {
    Q_OBJECT

  public:
    explicit TTextBtn(QWidget* parent = nullptr);

    // Setting one of the three takes effect at the next mouse event.
    const TTextBtnFont& HoverFont() const { return FHoverFont; }
    const TTextBtnFont& MouseDownFont() const { return FMouseDownFont; }
    const TTextBtnFont& LinkFont() const { return FLinkFont; }
    void SetHoverFont(const TTextBtnFont& font) { FHoverFont = font; }
    void SetMouseDownFont(const TTextBtnFont& font) { FMouseDownFont = font; }
    void SetLinkFont(const TTextBtnFont& font) { FLinkFont = font; }

    // Whether the button switches fonts at all; off, it is a plain label that still clicks.
    bool Link() const { return FLink; }
    void SetLink(bool link);

    // The font and colour on show.
    TTextBtnFont ShownFont() const;
    void ShowFont(const TTextBtnFont& font);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Switch(const TTextBtnFont& font);

    TTextBtnFont FHoverFont;
    TTextBtnFont FMouseDownFont;
    TTextBtnFont FLinkFont;
    bool FLink = true;
};
