#include "controls/PlainTextView.h"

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

namespace {

// Text keeps the distance from the frame that a plain-text edit's document margin gives.
constexpr int Margin = 4;
// Shaped lines beyond this many are let go before the next painting.
constexpr std::size_t KeptLayouts = 256;

bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

TPlainTextView::TPlainTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(20);
}

TPlainTextView::~TPlainTextView() = default;

void TPlainTextView::setPlainText(const QString& text) {
    FText = text;
    FLineStarts.assign(1, 0);
    FLineEnds.clear();
    const QChar* data = FText.constData();
    const qsizetype size = FText.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (!IsLineBreak(data[i].unicode())) continue;
        FLineEnds.push_back(i);
        if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n') ++i;
        FLineStarts.push_back(i + 1);
    }
    FLineEnds.push_back(size);
    FLayouts.clear();
    FWidest = 0;
    FAnchor = FCursor = {};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
    emit textChanged();
}

QString TPlainTextView::toPlainText() const {
    const int last = LineCount() - 1;
    return Lines({0, 0}, {last, static_cast<int>(Line(last).size())});
}

QString TPlainTextView::selectedText() const {
    return Lines(std::min(FAnchor, FCursor), std::max(FAnchor, FCursor));
}

void TPlainTextView::selectAll() {
    const int last = LineCount() - 1;
    Select({0, 0}, {last, static_cast<int>(Line(last).size())});
}

void TPlainTextView::copy() const {
    const QString text = selectedText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

QStringView TPlainTextView::Line(int line) const {
    const auto index = static_cast<std::size_t>(line);
    return QStringView(FText).sliced(FLineStarts[index], FLineEnds[index] - FLineStarts[index]);
}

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
        FWidest =
            std::max(FWidest, static_cast<int>(std::ceil(layout->lineAt(0).naturalTextWidth())));
    }
    return *layout;
}

int TPlainTextView::LineHeight() const { return std::max(1, fontMetrics().height()); }

TPlainTextView::TextPosition TPlainTextView::PositionAt(QPoint point, bool onCharacter) {
    const int row = static_cast<int>(std::floor((point.y() - Margin) / double(LineHeight())));
    const int line = std::clamp(verticalScrollBar()->value() + row, 0, LineCount() - 1);
    const int x = point.x() - Margin + horizontalScrollBar()->value();
    const auto mode =
        onCharacter ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters;
    return {line, Layout(line).lineAt(0).xToCursor(x, mode)};
}

void TPlainTextView::Select(TextPosition anchor, TextPosition cursor) {
    FAnchor = anchor;
    FCursor = cursor;
    viewport()->update();
}

void TPlainTextView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    const int shown = std::max(1, (area.height() - Margin) / LineHeight());
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - shown));
    verticalScrollBar()->setPageStep(shown);
    horizontalScrollBar()->setRange(0, std::max(0, FWidest + 2 * Margin - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
}

void TPlainTextView::paintEvent(QPaintEvent* event) {
    if (FLayouts.size() > KeptLayouts) FLayouts.clear();
    const int widest = FWidest;
    const int height = LineHeight();
    const int first = verticalScrollBar()->value();
    const int left = Margin - horizontalScrollBar()->value();
    const TextPosition from = std::min(FAnchor, FCursor);
    const TextPosition to = std::max(FAnchor, FCursor);
    QTextLayout::FormatRange selection;
    selection.format.setBackground(palette().brush(QPalette::Highlight));
    selection.format.setForeground(palette().brush(QPalette::HighlightedText));

    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    for (int line = first, top = Margin; line < LineCount() && top <= event->rect().bottom();
         ++line, top += height) {
        if (top + height <= event->rect().top()) continue;
        QList<QTextLayout::FormatRange> selections;
        if (from != to && from.line <= line && line <= to.line) {
            selection.start = line == from.line ? from.column : 0;
            selection.length = (line == to.line ? to.column : static_cast<int>(Line(line).size())) -
                               selection.start;
            selections.append(selection);
        }
        Layout(line).draw(&painter, QPointF(left, top), selections);
    }
    if (FWidest != widest) UpdateScrollBars();
}

void TPlainTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TPlainTextView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        FLayouts.clear();
        FWidest = 0;
        UpdateScrollBars();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

void TPlainTextView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TPlainTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const TextPosition position = PositionAt(event->position().toPoint(), false);
    Select(event->modifiers() & Qt::ShiftModifier ? FAnchor : position, position);
}

void TPlainTextView::mouseMoveEvent(QMouseEvent* event) {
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
    const TextPosition at = PositionAt(event->position().toPoint(), true);
    const QString text = Line(at.line).toString();
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(at.column);
    const qsizetype start = words.isAtBoundary() ? at.column : words.toPreviousBoundary();
    words.setPosition(at.column);
    const qsizetype end = words.toNextBoundary();
    Select({at.line, static_cast<int>(start)},
           {at.line, static_cast<int>(end < 0 ? text.size() : end)});
}

void TPlainTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("&Copy"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(FAnchor != FCursor);
    connect(copyAction, &QAction::triggered, this, &TPlainTextView::copy);
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(tr("Select All"));
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    connect(selectAllAction, &QAction::triggered, this, &TPlainTextView::selectAll);
    menu.exec(event->globalPos());
}
