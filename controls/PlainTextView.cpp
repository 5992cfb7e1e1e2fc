/*
 * Keeps the text once and indexes where each of its lines starts and ends, shaping a line into a
 * QTextLayout only when painting, caret movement or hit testing needs it. Positions are line and
 * column pairs, and the selection runs between FAnchor and FCursor. Select sets both, resets the
 * vertical aim and tells screen readers. Scrolling goes by whole lines vertically and by pixels
 * horizontally, and the horizontal reach grows as wider lines get shaped. A new text or a new font
 * drops every shaped line.
 */
#include "controls/PlainTextView.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "controls/FocusFrame.h"
#include "controls/PlainTextViewAccessible.h"

namespace {

// Text keeps the distance from the frame that a plain-text edit's document margin gives.
constexpr int Margin = 4;
// Shaped lines beyond this many are let go before the next painting.
constexpr std::size_t KeptLayouts = 256;

// A CR is matched here on its own; setPlainText then skips the LF after it, so CR LF ends one
// line, not two.
bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

TPlainTextView::TPlainTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The static's initializer runs once per process, so only the first view built installs the
    // factory.
    static const bool accessible = (QAccessible::installFactory(AccessiblePlainTextView), true);
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(20);
    // Indexes the empty text, so there is always at least one line and Line, TextEnd and the
    // offsets are valid from the start.
    setPlainText(QString());
}

TPlainTextView::~TPlainTextView() = default;

void TPlainTextView::setPlainText(const QString& text) {
    // The old text is only needed for the accessibility update, so it is built only while a screen
    // reader listens.
    const QString before = QAccessible::isActive() ? toPlainText() : QString();
    FText = text;
    FLineStarts.assign(1, 0);
    FLineEnds.clear();
    const QChar* data = FText.constData();
    const qsizetype size = FText.size();
    // Example: "a\r\nb" gives starts {0, 3} and ends {1, 4}. A trailing break leaves an empty last
    // line, so "a\n" has two lines.
    for (qsizetype i = 0; i < size; ++i) {
        if (!IsLineBreak(data[i].unicode())) continue;
        FLineEnds.push_back(i);
        if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n') ++i;
        FLineStarts.push_back(i + 1);
    }
    // The last line ends at the text's end, so FLineEnds ends up as long as FLineStarts.
    FLineEnds.push_back(size);
    FLineOffsets.clear();
    int offset = 0;
    // Each line adds its length plus one for the "\n" that toPlainText joins with: "ab\r\ncd"
    // gives offsets {0, 3}.
    for (int line = 0; line < LineCount(); ++line) {
        FLineOffsets.push_back(offset);
        offset += static_cast<int>(Line(line).size()) + 1;
    }
    // Shaped lines belong to the old text. FWidest restarts and grows again as the new lines get
    // shaped.
    FLayouts.clear();
    FWidest = 0;
    FAnchor = FCursor = {};
    FGoalX = -1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent update(this, 0, before, toPlainText());
        QAccessible::updateAccessibility(&update);
    }
    emit textChanged();
}

QString TPlainTextView::toPlainText() const { return Lines({0, 0}, TextEnd()); }

QString TPlainTextView::selectedText() const {
    return Lines(std::min(FAnchor, FCursor), std::max(FAnchor, FCursor));
}

void TPlainTextView::selectAll() { Select({0, 0}, TextEnd()); }

void TPlainTextView::copy() const {
    const QString text = selectedText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

QStringView TPlainTextView::Line(int line) const {
    const auto index = static_cast<std::size_t>(line);
    return QStringView(FText).sliced(FLineStarts[index], FLineEnds[index] - FLineStarts[index]);
}

TPlainTextView::TextPosition TPlainTextView::TextEnd() const {
    const int last = LineCount() - 1;
    return {last, static_cast<int>(Line(last).size())};
}

// Expects from not after to. Every line after the first is preceded by one "\n", whatever break
// the source text had.
QString TPlainTextView::Lines(TextPosition from, TextPosition to) const {
    QString text;
    for (int line = from.line; line <= to.line; ++line) {
        const QStringView whole = Line(line);
        const int begin = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : static_cast<int>(whole.size());
        if (line != from.line) text += u'\n';
        text += whole.sliced(begin, end - begin);
    }
    return text;
}

// operator[] inserts an empty pointer for a line not seen before, and it is filled here. The line
// is shaped once, unwrapped, in the widget's font.
QTextLayout& TPlainTextView::Layout(int line) {
    std::unique_ptr<QTextLayout>& layout = FLayouts[line];
    if (!layout) {
        layout = std::make_unique<QTextLayout>(Line(line).toString(), font(), viewport());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        // FWidest only grows here; only a new text or a new font resets it.
        FWidest =
            std::max(FWidest, static_cast<int>(std::ceil(layout->lineAt(0).naturalTextWidth())));
    }
    return *layout;
}

// At least 1, so the divisions in PositionAt and UpdateScrollBars never divide by zero.
int TPlainTextView::LineHeight() const { return std::max(1, fontMetrics().height()); }

TPlainTextView::TextPosition TPlainTextView::PositionAt(QPoint point, bool onCharacter) {
    // floor keeps points above the first row negative. With a line height of 16, y = 3 gives row
    // -1, so a drag above the box reaches the line before the first one shown; y = 36 gives row 2.
    const int row = static_cast<int>(std::floor((point.y() - Margin) / double(LineHeight())));
    const int line = std::clamp(verticalScrollBar()->value() + row, 0, LineCount() - 1);
    // Moves x into line coordinates: the margin is taken off and the horizontal scroll added back.
    const int x = point.x() - Margin + horizontalScrollBar()->value();
    const auto mode =
        onCharacter ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters;
    return {line, Layout(line).lineAt(0).xToCursor(x, mode)};
}

void TPlainTextView::Select(TextPosition anchor, TextPosition cursor) {
    FAnchor = anchor;
    FCursor = cursor;
    // Any selection change ends a run of vertical moves; keyPressEvent puts the aim back after a
    // vertical move.
    FGoalX = -1;
    viewport()->update();
    // Screen readers get the caret and the ordered selection as offsets into toPlainText().
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, Offset(cursor));
        QAccessible::updateAccessibility(&moved);
        const auto [from, to] = std::minmax(anchor, cursor);
        QAccessibleTextSelectionEvent selected(this, Offset(from), Offset(to));
        QAccessible::updateAccessibility(&selected);
    }
}

int TPlainTextView::Offset(TextPosition position) const {
    return FLineOffsets[static_cast<std::size_t>(position.line)] + position.column;
}

TPlainTextView::TextPosition TPlainTextView::PositionOf(int offset) const {
    const auto after = std::upper_bound(FLineOffsets.begin(), FLineOffsets.end(), offset);
    const int line = std::max(0, static_cast<int>(after - FLineOffsets.begin()) - 1);
    const int length = static_cast<int>(Line(line).size());
    return {line, std::clamp(offset - FLineOffsets[static_cast<std::size_t>(line)], 0, length)};
}

TPlainTextView::TextPosition TPlainTextView::Moved(TextPosition from, Move move) {
    const int last = LineCount() - 1;
    const int length = static_cast<int>(Line(from.line).size());
    auto rowsDown = [&](int rows) {
        // The aim is taken from the caret only on the first vertical move of a run, so passing a
        // short line does not lose the column.
        if (FGoalX < 0) FGoalX = CursorX(from);
        const int line = std::clamp(from.line + rows, 0, last);
        return TextPosition{line, Layout(line).lineAt(0).xToCursor(FGoalX)};
    };
    // A page is the number of whole rows shown, at least one.
    const int page = std::max(1, verticalScrollBar()->pageStep());
    switch (move) {
        case Move::Left:
        case Move::WordLeft:
            // At a line's start, Left and WordLeft both step to the end of the line before it. At
            // the first line's start the caret stays put.
            if (from.column == 0) {
                return from.line == 0 ? from
                                      : TextPosition{from.line - 1,
                                                     static_cast<int>(Line(from.line - 1).size())};
            }
            return {from.line, Layout(from.line).previousCursorPosition(
                                   from.column, move == Move::Left ? QTextLayout::SkipCharacters
                                                                   : QTextLayout::SkipWords)};
        case Move::Right:
        case Move::WordRight:
            // At a line's end, both steps go to the start of the next line. At the last line's end
            // the caret stays put.
            if (from.column == length)
                return from.line == last ? from : TextPosition{from.line + 1, 0};
            return {from.line, Layout(from.line).nextCursorPosition(
                                   from.column, move == Move::Right ? QTextLayout::SkipCharacters
                                                                    : QTextLayout::SkipWords)};
        case Move::Up:
            return rowsDown(-1);
        case Move::Down:
            return rowsDown(1);
        case Move::PageUp:
            return rowsDown(-page);
        case Move::PageDown:
            return rowsDown(page);
        case Move::Home:
            return {from.line, 0};
        case Move::End:
            return {from.line, length};
        case Move::Top:
            return {};
        case Move::Bottom:
            return TextEnd();
    }
    return from;
}

int TPlainTextView::CursorX(TextPosition at) {
    return qRound(Layout(at.line).lineAt(0).cursorToX(at.column));
}

QRect TPlainTextView::CaretRect(TextPosition at) {
    const int x = CursorX(at);
    // The row counts from the first line shown. The caret is one pixel wide and a full line high.
    const int row = at.line - verticalScrollBar()->value();
    return {Margin - horizontalScrollBar()->value() + x, Margin + row * LineHeight(), 1,
            LineHeight()};
}

void TPlainTextView::EnsureVisible(TextPosition position) {
    QScrollBar* rows = verticalScrollBar();
    // Scrolls only as far as needed: a line above the shown rows becomes the first row, and a line
    // below them becomes the last.
    if (position.line < rows->value()) rows->setValue(position.line);
    if (position.line >= rows->value() + rows->pageStep())
        rows->setValue(position.line - rows->pageStep() + 1);
    const int x = CursorX(position);
    UpdateScrollBars();  // the line may be wider than any shaped so far
    QScrollBar* columns = horizontalScrollBar();
    const int shown = viewport()->width() - 2 * Margin;
    // setValue clamps to the scroll bar's range, so an aim beyond either end stops there.
    if (x < columns->value()) columns->setValue(x);
    if (x >= columns->value() + shown) columns->setValue(x - shown + 1);
}

void TPlainTextView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    // Counts the rows that fit whole. A height of 100 with a line height of 16 gives (100 - 4) /
    // 16 = 6 rows, so 50 lines scroll from 0 to 44.
    const int shown = std::max(1, (area.height() - Margin) / LineHeight());
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - shown));
    verticalScrollBar()->setPageStep(shown);
    // The horizontal range is in pixels: how far the widest shaped line plus both margins reaches
    // past the viewport's width.
    horizontalScrollBar()->setRange(0, std::max(0, FWidest + 2 * Margin - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
}

void TPlainTextView::paintEvent(QPaintEvent* event) {
    // Once past its limit the cache is emptied, not trimmed. The lines shown now are shaped again
    // in the loop below.
    if (FLayouts.size() > KeptLayouts) FLayouts.clear();
    // Kept to tell afterwards whether shaping during this paint widened the text.
    const int widest = FWidest;
    const int height = LineHeight();
    const int first = verticalScrollBar()->value();
    const int left = Margin - horizontalScrollBar()->value();
    const TextPosition from = std::min(FAnchor, FCursor);
    const TextPosition to = std::max(FAnchor, FCursor);
    QTextLayout::FormatRange selection;
    selection.format.setBackground(palette().brush(QPalette::Highlight));
    selection.format.setForeground(palette().brush(QPalette::HighlightedText));

    const int ascent = fontMetrics().ascent();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    // Rows start at the margin for the first line shown and stop once past the bottom of the
    // exposed area.
    for (int line = first, top = Margin; line < LineCount() && top <= event->rect().bottom();
         ++line, top += height) {
        // Rows that lie wholly above the exposed area are skipped without being shaped.
        if (top + height <= event->rect().top()) continue;
        QTextLayout& layout = Layout(line);
        QList<QTextLayout::FormatRange> selections;
        // A selection touching this line becomes a range of its columns: from the start column on
        // its first line, to the end column on its last, and the whole line in between.
        if (from != to && from.line <= line && line <= to.line) {
            selection.start = line == from.line ? from.column : 0;
            selection.length = (line == to.line ? to.column : static_cast<int>(Line(line).size())) -
                               selection.start;
            selections.append(selection);
        }
        // A character from a fallback face may raise the shaped line: every row keeps the box's
        // own baseline and height.
        painter.save();
        painter.setClipRect(QRect(0, top, viewport()->width(), height));
        layout.draw(&painter, QPointF(left, top + ascent - layout.lineAt(0).ascent()), selections);
        painter.restore();
    }
    if (hasFocus()) painter.fillRect(CaretRect(FCursor), palette().color(QPalette::Text));
    // The scroll bars are updated only when this paint shaped a line wider than any seen before.
    if (FWidest != widest) UpdateScrollBars();
}

bool TPlainTextView::event(QEvent* event) {
    // PaintFocusFrame gets every event after the base class has handled it.
    const bool handled = QAbstractScrollArea::event(event);
    PaintFocusFrame(*this, *event);
    return handled;
}

void TPlainTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repaints so that the caret, which is drawn only while the box has focus, appears or goes.
    viewport()->update();
}

void TPlainTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TPlainTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TPlainTextView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // Every shaped line and every width measured with the old font are now stale.
        FLayouts.clear();
        FWidest = 0;
        UpdateScrollBars();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

void TPlainTextView::keyPressEvent(QKeyEvent* event) {
    struct KeyMove {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        Move to;
    };
    // Each row pairs a plain move with its selecting form. The plain one collapses the selection
    // at the new caret; the selecting one keeps the anchor.
    static constexpr KeyMove kKeyMoves[] = {
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::Left},
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::Right},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::WordLeft},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::WordRight},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::Up},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::Down},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PageUp},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::PageDown},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::Home},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::End},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::Top},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::Bottom},
    };
    // Comparing a key event with a standard key uses the platform's own bindings for that key.
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    for (const KeyMove& key : kKeyMoves) {
        const bool select = event == key.select;
        if (!select && event != key.move) continue;
        const TextPosition to = Moved(FCursor, key.to);
        // Select resets the vertical aim, so it is saved first and restored for vertical moves.
        // This keeps the column across several Up or Down presses.
        const int goal = FGoalX;
        Select(select ? FAnchor : to, to);
        const bool vertical = key.to == Move::Up || key.to == Move::Down ||
                              key.to == Move::PageUp || key.to == Move::PageDown;
        if (vertical) FGoalX = goal;
        EnsureVisible(to);
        return;
    }
    // Keys that match nothing in the table go to the base class.
    QAbstractScrollArea::keyPressEvent(event);
}

void TPlainTextView::mousePressEvent(QMouseEvent* event) {
    // Only the left button moves the caret; other buttons leave the selection as it is for the
    // context menu.
    if (event->button() != Qt::LeftButton) return;
    const TextPosition position = PositionAt(event->position().toPoint(), false);
    // With Shift held, the selection grows from the existing anchor instead of starting again.
    Select(event->modifiers() & Qt::ShiftModifier ? FAnchor : position, position);
}

void TPlainTextView::mouseMoveEvent(QMouseEvent* event) {
    // Only drags with the left button held change the selection.
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls that way, a step per move.
    auto follow = [](QScrollBar* bar, int at, int size) {
        if (at < 0) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        if (at >= size) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    };
    follow(verticalScrollBar(), point.y(), viewport()->height());
    follow(horizontalScrollBar(), point.x(), viewport()->width());
    Select(FAnchor, PositionAt(point, false));
}

// As on other text boxes of the desktop, a selection made with the mouse is offered to
// middle-button pasting where the system has such a selection.
void TPlainTextView::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton && clipboard->supportsSelection() && FAnchor != FCursor)
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TPlainTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // CursorOnCharacter picks the character under the pointer rather than the nearest gap, so a
    // click on a word's second half still lands in that word.
    const TextPosition at = PositionAt(event->position().toPoint(), true);
    const QString text = Line(at.line).toString();
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(at.column);
    // A column already on a boundary is the word's start; otherwise the boundary before it is.
    // toNextBoundary gives -1 when there is none, and the line's end is used then.
    const qsizetype start = words.isAtBoundary() ? at.column : words.toPreviousBoundary();
    words.setPosition(at.column);
    const qsizetype end = words.toNextBoundary();
    Select({at.line, static_cast<int>(start)},
           {at.line, static_cast<int>(end < 0 ? text.size() : end)});
}

void TPlainTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("&Copy"));
    // The menu only shows the shortcut; the key itself is handled in keyPressEvent.
    copyAction->setShortcut(QKeySequence::Copy);
    // Copy is offered only while something is selected.
    copyAction->setEnabled(FAnchor != FCursor);
    connect(copyAction, &QAction::triggered, this, &TPlainTextView::copy);
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(tr("Select All"));
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    connect(selectAllAction, &QAction::triggered, this, &TPlainTextView::selectAll);
    menu.exec(event->globalPos());
}
