#pragma once
// A read-only plain-text box for long texts: lines are found when the text is set and shaped
// only when shown, so that ten thousand lines of markup are replaced in well under a frame.
// No word wrap; every line is as high as the box's own font makes it. Text is selected with the
// mouse or with the caret keys and copied with the keyboard or the menu; screen readers read it
// through the accessible text interface.

#include <QAbstractScrollArea>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class QTextLayout;

class TPlainTextView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit TPlainTextView(QWidget* parent = nullptr);
    ~TPlainTextView() override;

    // Lines end at CR LF, LF, CR, U+2028 or U+2029.
    void setPlainText(const QString& text);
    // The lines joined by "\n".
    QString toPlainText() const;
    QString selectedText() const;

    void selectAll();
    void copy() const;

  signals:
    void textChanged();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    friend class TPlainTextViewAccessible;

    struct TextPosition {
        int line = 0;
        int column = 0;
        auto operator<=>(const TextPosition&) const = default;
    };
    enum class Move {
        Left,
        Right,
        WordLeft,
        WordRight,
        Up,
        Down,
        PageUp,
        PageDown,
        Home,
        End,
        Top,
        Bottom
    };

    int LineCount() const { return static_cast<int>(FLineStarts.size()); }
    QStringView Line(int line) const;
    // After the last character of the last line.
    TextPosition TextEnd() const;
    QString Lines(TextPosition from, TextPosition to) const;
    QTextLayout& Layout(int line);
    int LineHeight() const;
    TextPosition PositionAt(QPoint point, bool onCharacter);
    void Select(TextPosition anchor, TextPosition cursor);
    void UpdateScrollBars();
    TextPosition Moved(TextPosition from, Move move);
    // How far a caret at `at` lies from the start of its line.
    int CursorX(TextPosition at);
    // A caret at `at`, in viewport coordinates.
    QRect CaretRect(TextPosition at);
    void EnsureVisible(TextPosition position);
    // Offsets count the characters of toPlainText(), whose lines end in one "\n".
    int Offset(TextPosition position) const;
    TextPosition PositionOf(int offset) const;

    QString FText;
    // Where each line starts in FText and where its text ends, before its line break.
    std::vector<qsizetype> FLineStarts;
    std::vector<qsizetype> FLineEnds;
    // Where each line starts in toPlainText().
    std::vector<int> FLineOffsets;
    // Shaped lines, kept while the text and the font stay.
    std::unordered_map<int, std::unique_ptr<QTextLayout>> FLayouts;
    // The widest line shaped so far: the horizontal scroll bar's reach.
    int FWidest = 0;
    TextPosition FAnchor;
    TextPosition FCursor;
    // Where Up and Down aim, so that a short line on the way does not pull the caret left.
    int FGoalX = -1;
};
