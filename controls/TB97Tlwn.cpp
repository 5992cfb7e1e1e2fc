/*
 * Builds a frameless tool window by hand: a caption strip with a title label and close button, and
 * a client widget below it, all placed by LayoutFrame from a fixed border and a caption height
 * taken from the font. Whether the window is on screen is decided in one place, UpdateShown, from
 * the wanted visibility in FVisible, the owner's state seen through an event filter on the owner,
 * and whether the application is active. Moving and resizing go to the window system where it
 * accepts them, and otherwise follow the mouse from a saved press point and geometry. While the
 * window is active it filters every application event, so F6 and Escape hand focus back to the
 * owner.
 */
#include "controls/TB97Tlwn.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr int Border = 3;

// The caption is the font height plus two pixels, never under 15: a 13-pixel font gives 15, an
// 18-pixel font gives 20.
int CaptionHeight(const QFontMetrics& metrics) { return std::max(15, metrics.height() + 2); }

QRect WorkAreaFor(const QRect& window) {
    // When the window's centre lies on no screen, the primary screen is used; with no screen at
    // all, the invalid rectangle tells MoveOntoWorkArea to leave the window where it is.
    const QScreen* screen = QGuiApplication::screenAt(window.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Only an unmodified F6 or Escape counts; matching ShortcutOverride as well as KeyPress claims the
// key before any shortcut can act on it.
bool IsWayBack(const QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->modifiers() == Qt::NoModifier &&
           (key->key() == Qt::Key_F6 || key->key() == Qt::Key_Escape);
}

// The first control inside `area` that Tab would reach, if any.
QWidget* FirstTabStop(QWidget* area) {
    // Goes once round the focus chain from `area` and skips widgets outside it, disabled, hidden,
    // or not reached by Tab.
    for (QWidget* widget = area->nextInFocusChain(); widget != area;
         widget = widget->nextInFocusChain()) {
        if (area->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isEnabled() && widget->isVisibleTo(area))
            return widget;
    }
    return nullptr;
}

}  // namespace

QRect MovedOntoWorkArea(QRect window, const QRect& workArea, bool onlyWhenOutside) {
    // With onlyWhenOutside, any overlap keeps the window in place. Otherwise, a 300-wide window at
    // left 900 on a work area spanning 0..1023 has right 1199, so moveRight brings its left edge
    // to 724.
    if (onlyWhenOutside && window.intersects(workArea)) return window;
    if (window.right() > workArea.right()) window.moveRight(workArea.right());
    if (window.bottom() > workArea.bottom()) window.moveBottom(workArea.bottom());
    if (window.left() < workArea.left()) window.moveLeft(workArea.left());
    if (window.top() < workArea.top()) window.moveTop(workArea.top());
    return window;
}

// The children are created in the initialiser list so that SetMinClientSize and LayoutFrame can
// use them; FApplicationActive is read now because the state signal reports only later changes.
TToolWindow97::TToolWindow97(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
      FCaption(new QWidget(this)),
      FTitle(new QLabel(FCaption)),
      FClose(new QToolButton(FCaption)),
      FClient(new QWidget(this)),
      FApplicationActive(QGuiApplication::applicationState() == Qt::ApplicationActive) {
    // The owner's font reaches the caption and the client controls.
    setAttribute(Qt::WA_WindowPropagation);
    // Appearing does not take activation from the owner; only TakeFocus activates the window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    FTitle->setForegroundRole(QPalette::HighlightedText);
    FClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    FClose->setAutoRaise(true);
    // The close button never takes focus, so clicking it leaves the focus where it was.
    FClose->setFocusPolicy(Qt::NoFocus);
    FClose->setObjectName(QStringLiteral("CloseButton"));
    connect(FClose, &QToolButton::clicked, this, &TToolWindow97::CloseButtonClick);
    // The owner's Show, Hide and window-state events reach eventFilter.
    if (owner) owner->installEventFilter(this);
    // A change of application state re-evaluates visibility, so with HideWhenInactive set the
    // window leaves the screen while another application is active.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                FApplicationActive = state == Qt::ApplicationActive;
                UpdateShown();
            });
    SetMinClientSize(FMinClient);
}

// This only records the wish. Whether the window is on screen then follows from UpdateShown, so a
// wanted window stays off screen while its owner is hidden.
void TToolWindow97::setVisible(bool visible) {
    FVisible = visible;
    UpdateShown();
}

void TToolWindow97::UpdateShown() {
    const QWidget* owner = parentWidget();
    const bool ownerShown = !owner || (owner->isVisible() && !owner->isMinimized());
    // For example, FVisible set, the owner shown and not minimised, HideWhenInactive set and
    // another application active gives false, so the window hides; it returns once the application
    // is active again.
    const bool shown = FVisible && ownerShown && (!FHideWhenInactive || FApplicationActive);
    // Calling the base setVisible bypasses this class's override, and doing it only on a change
    // makes repeated calls do nothing.
    if (shown != isVisible()) QWidget::setVisible(shown);
}

bool TToolWindow97::eventFilter(QObject* watched, QEvent* event) {
    if (IsWayBack(event) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        // Both event types are consumed, but the focus moves once only, on the KeyPress.
        if (event->type() == QEvent::KeyPress) GiveBackFocus();
        event->accept();
        return true;
    }
    if (watched == parentWidget()) {
        switch (event->type()) {
            case QEvent::Show:
                // Once the owner is on screen: a tool window shown with it does not hold it up.
                QTimer::singleShot(0, this, &TToolWindow97::UpdateShown);
                break;
            case QEvent::Hide:
            case QEvent::WindowStateChange:
                // Hiding or minimising the owner takes the window off screen; restoring the owner
                // brings a wanted window back.
                UpdateShown();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TToolWindow97::event(QEvent* event) {
    // While active, F6 and Escape are watched for ahead of any control here, a browser among
    // them, that would take every key, and of the owner's shortcuts, which a tool window shares.
    if (event->type() == QEvent::WindowActivate) qApp->installEventFilter(this);
    // The filter is removed on deactivation, so it runs only while this window is active.
    if (event->type() == QEvent::WindowDeactivate) qApp->removeEventFilter(this);
    if (event->type() == QEvent::WindowTitleChange) FTitle->setText(windowTitle());
    if (event->type() == QEvent::FontChange) {
        // The caption's height follows the font; the client keeps its size.
        const QSize client = FClient->size();
        SetMinClientSize(FMinClient);
        SetClientAreaSize(client);
    }
    return QWidget::event(event);
}

QSize TToolWindow97::FrameExtra() const {
    // The width gains a border on each side; the height gains both borders plus the caption, so a
    // 15-pixel caption gives 6 by 21.
    return {2 * Border, 2 * Border + CaptionHeight(fontMetrics())};
}

QSize TToolWindow97::ClientAreaSize() const { return size() - FrameExtra(); }

void TToolWindow97::SetClientAreaSize(QSize size) {
    // The request is first raised to the minimum client size: 20 by 100 against the default 32 by
    // 32 gives a client of 32 by 100.
    resize(size.expandedTo(FMinClient) + FrameExtra());
    LayoutFrame();  // a hidden window gets its resize event only when shown
}

bool TToolWindow97::CloseButton() const { return !FClose->isHidden(); }

void TToolWindow97::SetCloseButton(bool shown) { FClose->setHidden(!shown); }

void TToolWindow97::SetMinClientSize(QSize size) {
    FMinClient = size;
    // mouseMoveEvent reads this window minimum to stop a dragged left or top edge.
    setMinimumSize(size + FrameExtra());
}

void TToolWindow97::SetHideWhenInactive(bool hide) {
    FHideWhenInactive = hide;
    UpdateShown();
}

void TToolWindow97::FloatAtDesignPosition(QPoint formClientPos) {
    const QWidget* owner = parentWidget();
    // Without an owner, the point is taken as a screen position.
    move(owner ? owner->mapToGlobal(formClientPos) : formClientPos);
    // The window is always pulled wholly onto the work area, unlike in FloatAt.
    MoveOntoWorkArea(false);
}

TToolWindowPlacement TToolWindow97::Placement() const {
    TToolWindowPlacement placement;
    placement.Name = objectName();
    placement.Visible = FVisible;
    // Only a floating state is ever recorded; the dock row and position pass through unchanged
    // from the last FloatAt.
    placement.DockedTo = QStringLiteral("+");
    placement.DockRow = FDockRow;
    placement.DockPos = FDockPos;
    placement.FloatLeft = x();
    placement.FloatTop = y();
    placement.ClientWidth = ClientAreaSize().width();
    placement.ClientHeight = ClientAreaSize().height();
    placement.Resizable = FResizable;
    return placement;
}

void TToolWindow97::FloatAt(const TToolWindowPlacement& placement) {
    FDockRow = placement.DockRow;
    FDockPos = placement.DockPos;
    // This window's own Resizable setting decides whether the size is restored, not the stored
    // flag; a fixed window keeps its current size.
    if (FResizable) SetClientAreaSize({placement.ClientWidth, placement.ClientHeight});
    move(placement.FloatLeft, placement.FloatTop);
    // Only a window that misses the work area entirely is moved, so a placement that is partly off
    // screen is kept.
    MoveOntoWorkArea(true);
}

void TToolWindow97::MoveOntoWorkArea(bool onlyWhenOutside) {
    const QRect workArea = WorkAreaFor(geometry());
    if (workArea.isValid())
        move(MovedOntoWorkArea(geometry(), workArea, onlyWhenOutside).topLeft());
}

void TToolWindow97::CloseButtonClick() {
    // Hiding goes through setVisible, so the window stays off screen even when its owner is shown
    // again, until it is made visible.
    setVisible(false);
    emit Closed();
}

bool TToolWindow97::TakeFocus() {
    QWidget* first = FirstTabStop(FClient);
    // Nothing happens when the window is off screen or the client holds no control that Tab could
    // reach.
    if (!isVisible() || !first) return false;
    QWidget* focused = QApplication::focusWidget();
    // Focus is remembered only when it comes from another window, so a second call does not make
    // this window's own control the return target.
    if (focused && focused->window() != this) FReturnFocus = focused;
    // The frame shows as after a Tab, however the activation arrives.
    setAttribute(Qt::WA_KeyboardFocusChange);
    raise();
    activateWindow();
    first->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TToolWindow97::GiveBackFocus() {
    // FReturnFocus reads null once its control is deleted; the owner window is then activated with
    // no particular control focused.
    QWidget* owner = FReturnFocus ? FReturnFocus.data() : parentWidget();
    if (!owner) return;
    owner = owner->window();
    owner->setAttribute(Qt::WA_KeyboardFocusChange);
    owner->activateWindow();
    if (FReturnFocus) FReturnFocus->setFocus(Qt::ShortcutFocusReason);
}

void TToolWindow97::resizeEvent(QResizeEvent*) { LayoutFrame(); }

// For a 200 by 150 window with a 15-pixel caption: the caption is at (3,3), 194 by 15; the square
// close button is at x 179; the title runs from x 2 to 179; the client is at (3,18), 194 by 129.
void TToolWindow97::LayoutFrame() {
    const int caption = CaptionHeight(fontMetrics());
    FCaption->setGeometry(Border, Border, width() - 2 * Border, caption);
    FClose->setGeometry(FCaption->width() - caption, 0, caption, caption);
    FTitle->setGeometry(2, 0, FClose->x() - 2, caption);
    FClient->setGeometry(QRect(QPoint(Border, Border + caption), ClientAreaSize()));
}

void TToolWindow97::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // The adjustment keeps the one-pixel outline inside the widget, since drawRect with this pen
    // reaches one pixel past the rectangle.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(FCaption->geometry(), palette().color(QPalette::Highlight));
}

// Each border band is Border pixels wide, so in a 200-wide window x 0..2 is the left edge and
// 197..199 the right; a point in both a side band and the top or bottom band is a corner. A fixed
// window has no edges.
Qt::Edges TToolWindow97::EdgesAt(QPoint pos) const {
    Qt::Edges edges;
    if (!FResizable) return edges;
    if (pos.x() < Border) edges |= Qt::LeftEdge;
    if (pos.x() >= width() - Border) edges |= Qt::RightEdge;
    if (pos.y() < Border) edges |= Qt::TopEdge;
    if (pos.y() >= height() - Border) edges |= Qt::BottomEdge;
    return edges;
}

void TToolWindow97::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const Qt::Edges edges = EdgesAt(pos);
    // Other buttons, and presses on neither a border nor the caption, go to the base class.
    if (event->button() != Qt::LeftButton || (!edges && !FCaption->geometry().contains(pos))) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWindow* window = windowHandle();
    // The window system's own move or resize comes first; only when it refuses, or there is no
    // native window, does this window track the drag itself.
    if (window && (edges ? window->startSystemResize(edges) : window->startSystemMove())) return;
    FDragging = true;
    FDragEdges = edges;
    FDragStart = event->globalPosition().toPoint();
    FDragGeometry = geometry();
}

void TToolWindow97::mouseMoveEvent(QMouseEvent* event) {
    if (!FDragging) {
        const Qt::Edges edges = EdgesAt(event->position().toPoint());
        const bool corner =
            (edges & (Qt::LeftEdge | Qt::RightEdge)) && (edges & (Qt::TopEdge | Qt::BottomEdge));
        // Top-left and bottom-right corners share one diagonal cursor; the other two corners use
        // the opposite one.
        if (corner)
            setCursor(edges == (Qt::LeftEdge | Qt::TopEdge) ||
                              edges == (Qt::RightEdge | Qt::BottomEdge)
                          ? Qt::SizeFDiagCursor
                          : Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            setCursor(Qt::SizeHorCursor);
        else if (edges)
            setCursor(Qt::SizeVerCursor);
        else
            setCursor(Qt::ArrowCursor);
        return;
    }
    // Each move is worked out afresh from the press point and the saved geometry, so offsets do
    // not accumulate.
    const QPoint delta = event->globalPosition().toPoint() - FDragStart;
    if (!FDragEdges) {
        move(FDragGeometry.topLeft() + delta);
        return;
    }
    QRect bounds = FDragGeometry;
    const QSize least = minimumSize();
    // A dragged left or top edge stops where the window would fall below its minimum: with left
    // 100, right 299 and a minimum width of 38, the left edge is capped at 262.
    if (FDragEdges & Qt::LeftEdge)
        bounds.setLeft(std::min(bounds.left() + delta.x(), bounds.right() + 1 - least.width()));
    // Right and bottom edges are left to setGeometry, which holds the widget to its minimum size.
    if (FDragEdges & Qt::RightEdge) bounds.setRight(bounds.right() + delta.x());
    if (FDragEdges & Qt::TopEdge)
        bounds.setTop(std::min(bounds.top() + delta.y(), bounds.bottom() + 1 - least.height()));
    if (FDragEdges & Qt::BottomEdge) bounds.setBottom(bounds.bottom() + delta.y());
    setGeometry(bounds);
}

void TToolWindow97::mouseReleaseEvent(QMouseEvent* event) {
    // This ends any hand drag; a native move or resize never sets FDragging.
    FDragging = false;
    QWidget::mouseReleaseEvent(event);
}
