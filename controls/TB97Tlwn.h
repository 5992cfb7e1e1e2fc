#pragma once
// A floating palette window owned by a form: a small caption bar with a close button that hides
// it, resizable borders, and a client area for the owner's controls. It is on screen only while
// it is meant to be visible, its owner is shown and not minimised and, with HideWhenInactive,
// the application is the active one. Docking is not provided: it always floats.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

// What the settings store keeps of a tool window between runs.
struct TToolWindowPlacement {
    QString Name;
    bool Visible = false;
    QString DockedTo;  // "+" while floating
    int DockRow = 0;
    int DockPos = -1;
    int FloatLeft = 0;  // screen position of the floating window
    int FloatTop = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool Resizable = true;  // the client size is restored only when set
};

// `window` moved onto `workArea`: right and bottom edges first, then left and top, so a window
// larger than the work area keeps its top left corner on it. With `onlyWhenOutside`, a window
// that overlaps the work area at all stays where it is.
QRect MovedOntoWorkArea(QRect window, const QRect& workArea, bool onlyWhenOutside);

class TToolWindow97 : public QWidget {
    Q_OBJECT

  public:
    explicit TToolWindow97(QWidget* owner);

    // The owner puts its controls here.
    QWidget* ClientArea() const { return FClient; }

    // Whether the window is meant to be shown; isVisible() tells whether it is on screen now.
    bool Visible() const { return FVisible; }
    void setVisible(bool visible) override;

    QSize ClientAreaSize() const;
    void SetClientAreaSize(QSize size);
    bool CloseButton() const;
    void SetCloseButton(bool shown);
    bool Resizable() const { return FResizable; }
    void SetResizable(bool resizable) { FResizable = resizable; }
    QSize MinClientSize() const { return FMinClient; }
    void SetMinClientSize(QSize size);
    bool HideWhenInactive() const { return FHideWhenInactive; }
    void SetHideWhenInactive(bool hide);
    int DockRow() const { return FDockRow; }
    int DockPos() const { return FDockPos; }

    // Floats at `formClientPos` in the owner's client area, then moves onto the work area.
    void FloatAtDesignPosition(QPoint formClientPos);
    TToolWindowPlacement Placement() const;
    // The keyboard's way in, as the window is left out of window switching: when on screen, it
    // becomes active with its first focusable control focused and framed, and F6 or Escape
    // give the focus back to the control of the owner that had it. False when not on screen.
    bool TakeFocus();
    // Takes a restored floating placement: dock row and position, the client size when
    // resizable, the screen position; a window wholly off the work area is brought back onto it.
    void FloatAt(const TToolWindowPlacement& placement);

  signals:
    // After the close button hid the window.
    void Closed();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void UpdateShown();
    void LayoutFrame();
    void MoveOntoWorkArea(bool onlyWhenOutside);
    QSize FrameExtra() const;
    Qt::Edges EdgesAt(QPoint pos) const;
    void CloseButtonClick();
    void GiveBackFocus();

    QWidget* FCaption;
    QLabel* FTitle;
    QToolButton* FClose;
    QWidget* FClient;
    bool FVisible = true;
    bool FResizable = true;
    bool FHideWhenInactive = true;
    bool FApplicationActive;
    QSize FMinClient{32, 32};
    int FDockRow = 0;
    int FDockPos = -1;
    // A move (no edges) or resize by hand, where the window system does not do it.
    Qt::Edges FDragEdges;
    bool FDragging = false;
    QPoint FDragStart;
    QRect FDragGeometry;
    QPointer<QWidget> FReturnFocus;
};
