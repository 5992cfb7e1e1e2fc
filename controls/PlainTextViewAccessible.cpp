/*
 * Presents a TPlainTextView to screen readers as read-only multi-line text through Qt's accessible
 * text interface. Queries turn offsets into toPlainText() into line and column positions with the
 * view's Offset and PositionOf. Changes go through the view's Select, so the view repaints and
 * sends its own accessibility events.
 */
#include "controls/PlainTextViewAccessible.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "controls/PlainTextView.h"

class TPlainTextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TPlainTextViewAccessible(TPlainTextView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Screen readers reach the text interface through this cast; other kinds go to the
        // widget's own interfaces.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? View().toPlainText() : QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // The view has at most one selection, at index 0, and an empty one counts as none.
        if (index != 0 || selectionCount() == 0) return;
        const auto [from, to] = std::minmax(View().FAnchor, View().FCursor);
        *start = View().Offset(from);
        *end = View().Offset(to);
    }
    int selectionCount() const override { return View().FAnchor != View().FCursor ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Removing the selection collapses it at the caret.
    void removeSelection(int) override { View().Select(View().FCursor, View().FCursor); }
    // The selection index is ignored; start becomes the anchor and end the caret.
    void setSelection(int, int start, int end) override {
        View().Select(View().PositionOf(start), View().PositionOf(end));
    }

    int cursorPosition() const override { return View().Offset(View().FCursor); }
    void setCursorPosition(int offset) override {
        const TPlainTextView::TextPosition position = View().PositionOf(offset);
        View().Select(position, position);
        View().EnsureVisible(position);
    }

    QString text(int start, int end) const override {
        return View().Lines(View().PositionOf(start), View().PositionOf(end));
    }
    // This equals the length of toPlainText(), because the end offset counts each joining "\n".
    int characterCount() const override { return View().Offset(View().TextEnd()); }

    QRect characterRect(int offset) const override {
        TPlainTextView& view = View();
        const TPlainTextView::TextPosition at = view.PositionOf(offset);
        QRect rect = view.CaretRect(at);
        // The width is the distance to the next column's x, at least one pixel.
        rect.setWidth(std::max(1, view.CursorX({at.line, at.column + 1}) - view.CursorX(at)));
        return QRect(view.viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        TPlainTextView& view = View();
        return view.Offset(view.PositionAt(view.viewport()->mapFromGlobal(point), false));
    }
    void scrollToSubstring(int start, int end) override {
        // End first, then start, so the start stays in view when both cannot fit.
        View().EnsureVisible(View().PositionOf(end));
        View().EnsureVisible(View().PositionOf(start));
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    TPlainTextView& View() const { return *static_cast<TPlainTextView*>(widget()); }
};

QAccessibleInterface* AccessiblePlainTextView(const QString& className, QObject* object) {
    // The class name must match exactly, so a subclass of the view gets no interface from this
    // factory.
    if (className != QLatin1String(TPlainTextView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<TPlainTextView*>(object);
    return view ? new TPlainTextViewAccessible(view) : nullptr;
}
