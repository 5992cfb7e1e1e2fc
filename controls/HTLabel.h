#pragma once
// A label whose caption is a web or mail address and which acts like a link in a web page: link
// colours from the user's browser settings, its own colour and underline while hovered, a hand
// cursor, a click that opens the address, and a context menu to open or copy it.

#include <QColor>

#include "controls/ClickLabel.h"

class QMenu;

// The browser's link colours. Hover: whether only a hovered link is underlined.
struct TLinkColors {
    QColor Link{0, 0, 255};
    QColor Hover{255, 0, 0};
    QColor Visited{255, 0, 255};
    bool UseHover = false;
};

// "r,g,b" as three decimal integers taken as r + g*256 + b*65536, so a part above 255 spills
// into the next channel; any other text gives `fallback`.
QColor ParseLinkColor(const QString& text, const QColor& fallback);

// The user's settings on Windows (missing values take the defaults); the defaults elsewhere.
TLinkColors ReadLinkColors();

// Whether `caption` opens in the web browser (http:// or https://, any letter case) rather than
// in the mail program.
bool IsWebAddress(QStringView caption);

// A shell command line with its "%1" (quoted or not) and the blank before it taken out, so that
// the address can be appended after a blank.
QString RemoveCommandPlaceholder(QString commandLine);

class THTLabel : public TClickLabel {
    Q_OBJECT

  public:
    explicit THTLabel(QWidget* parent = nullptr);

    const TLinkColors& LinkColors() const { return FColors; }
    void SetLinkColors(const TLinkColors& colors);
    bool Hovered() const { return FHovered; }

  protected:
    // Shows the visited colour, raises Click, opens the caption; also the menu's "open".
    void Clicked() override;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A font or palette the owner gives keeps the link's colour and underline.
    void changeEvent(QEvent* event) override;

  private:
    void SetHovered(bool hovered);
    // Colour and underline for the present state; set as the state changes, never while painting.
    void ShowLook();

    TLinkColors FColors;
    QMenu* FMenu;
    bool FHovered = false;
    bool FVisited = false;
};
