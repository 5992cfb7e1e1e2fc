/*
 * Makes a label behave as a link: it takes its colours and underline rule from the browser link
 * settings the Windows registry holds, shows hover and visited states, and on a click opens its
 * text as a web page or a mail address. A right-click menu offers open and copy. Opening asks the
 * desktop's handler first and, on Windows, falls back to the command registered for the address's
 * kind.
 */
#include "controls/HTLabel.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

#ifdef Q_OS_WIN
#include <QProcess>
#include <QSettings>
#endif

// Reads "R,G,B" as three decimal numbers weighted 1, 256 and 65536, then splits the sum back into
// bytes: "0,128,255" gives red 0, green 128, blue 255. Anything but three integer parts returns
// fallback.
QColor ParseLinkColor(const QString& text, const QColor& fallback) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 3) return fallback;
    qint64 value = 0;
    qint64 scale = 1;
    for (const QString& part : parts) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (!ok) return fallback;
        value += number * scale;
        scale *= 256;
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Off Windows, and for each value the registry lacks, the TLinkColors defaults stay.
TLinkColors ReadLinkColors() {
    TLinkColors colors;
#ifdef Q_OS_WIN
    const QSettings browser(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Settings"),
        QSettings::NativeFormat);
    auto color = [&browser](const char* name, const QColor& fallback) {
        const QVariant text = browser.value(QLatin1String(name));
        return text.isValid() ? ParseLinkColor(text.toString(), fallback) : fallback;
    };
    colors.Link = color("Anchor Color", colors.Link);
    colors.Hover = color("Anchor Color Hover", colors.Hover);
    colors.Visited = color("Anchor Color Visited", colors.Visited);
    // The hover switch is on only when the value is exactly the text "yes".
    colors.UseHover =
        browser.value(QStringLiteral("Use Anchor Hover Color")).toString() == QLatin1String("yes");
#endif
    return colors;
}

bool IsWebAddress(QStringView caption) {
    return caption.startsWith(u"http://", Qt::CaseInsensitive) ||
           caption.startsWith(u"https://", Qt::CaseInsensitive);
}

// Removes the first placeholder, the quoted form tried first, along with one space before it:
// `prog -u "%1"` becomes `prog -u`, ready for the address to be appended.
QString RemoveCommandPlaceholder(QString commandLine) {
    for (const QString& placeholder : {QStringLiteral("\"%1\""), QStringLiteral("%1")}) {
        qsizetype at = commandLine.indexOf(placeholder);
        if (at < 0) continue;
        qsizetype length = placeholder.size();
        if (at > 0 && commandLine[at - 1] == u' ') {
            --at;
            ++length;
        }
        commandLine.remove(at, length);
        break;
    }
    return commandLine;
}

namespace {

#ifdef Q_OS_WIN
// The classes key's command for "open", started with the address appended.
void StartRegisteredCommand(const QString& classesKey, const QString& address) {
    const QSettings command(QStringLiteral("HKEY_CLASSES_ROOT\\") + classesKey +
                                QStringLiteral("\\shell\\open\\command"),
                            QSettings::NativeFormat);
    const QString line = command.value(QStringLiteral("Default")).toString();
    if (line.isEmpty()) return;
    QStringList arguments = QProcess::splitCommand(RemoveCommandPlaceholder(line) + u' ' + address);
    const QString program = arguments.takeFirst();
    QProcess::startDetached(program, arguments);
}
#endif

void Open(const QString& address) {
    if (IsWebAddress(address)) {
        if (QDesktopServices::openUrl(QUrl(address))) return;
#ifdef Q_OS_WIN
        const QSettings htm(QStringLiteral("HKEY_CLASSES_ROOT\\.htm"), QSettings::NativeFormat);
        const QString fileType = htm.value(QStringLiteral("Default")).toString();
        // Falls back to the open command of the file type registered for .htm pages.
        if (!fileType.isEmpty()) StartRegisteredCommand(fileType, address);
#endif
        return;
    }
    if (QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address))) return;
#ifdef Q_OS_WIN
    StartRegisteredCommand(QStringLiteral("mailto"), address);
#endif
}

}  // namespace

THTLabel::THTLabel(QWidget* parent)
    : TClickLabel(parent), FColors(ReadLinkColors()), FMenu(new QMenu(this)) {
    setCursor(Qt::PointingHandCursor);
    // The default action shows in bold and opens the link just as a left click does.
    QAction* open = FMenu->addAction(tr("開く(&O)"), this, &THTLabel::Clicked);
    FMenu->setDefaultAction(open);
    FMenu->addAction(tr("コピー(&C)"), this,
                     [this] { QGuiApplication::clipboard()->setText(text()); });
    ShowLook();
}

void THTLabel::SetLinkColors(const TLinkColors& colors) {
    FColors = colors;
    ShowLook();
}

void THTLabel::SetHovered(bool hovered) {
    FHovered = hovered;
    ShowLook();
}

void THTLabel::enterEvent(QEnterEvent* event) {
    SetHovered(true);
    TClickLabel::enterEvent(event);
}

void THTLabel::leaveEvent(QEvent* event) {
    SetHovered(false);
    TClickLabel::leaveEvent(event);
}

void THTLabel::mousePressEvent(QMouseEvent* event) {
    TClickLabel::mousePressEvent(event);
    if (event->button() == Qt::RightButton) FMenu->popup(event->globalPosition().toPoint());
    // Accepted so the press does not travel on to the parent widget.
    event->accept();
}

// Replaces the base behaviour: marks the link visited and recolours it before emitting Click, then
// opens the text.
void THTLabel::Clicked() {
    FVisited = true;
    ShowLook();
    emit Click();
    Open(text());
}

void THTLabel::changeEvent(QEvent* event) {
    TClickLabel::changeEvent(event);
    // Set only when different, so the change this makes ends here.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) ShowLook();
}

void THTLabel::ShowLook() {
    // Hover wins over visited, and visited over the plain link colour.
    const QColor color = FHovered ? FColors.Hover : FVisited ? FColors.Visited : FColors.Link;
    if (palette().color(QPalette::WindowText) != color) {
        QPalette colors = palette();
        colors.setColor(QPalette::WindowText, color);
        setPalette(colors);
    }
    // Hovered without the switch, the underline stays as it was.
    const bool underline = FHovered ? (FColors.UseHover || font().underline()) : !FColors.UseHover;
    if (font().underline() != underline) {
        QFont face = font();
        face.setUnderline(underline);
        setFont(face);
    }
}
