#pragma once
// A read-only plain-text box for long texts: lines are found when the text is set and shaped
// only when shown, so that ten thousand lines of markup are replaced in well under a frame.
// No word wrap; text is selected with the mouse and copied with the keyboard or the menu.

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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    struct TextPosition {
        int line = 0;
        int column = 0;
        auto operator<=>(const TextPosition&) const = default;
    };

    int LineCount() const { return static_cast<int>(FLineStarts.size()); }
    QStringView Line(int line) const;
    QString Lines(TextPosition from, TextPosition to) const;
    QTextLayout& Layout(int line);
    int LineHeight() const;
    TextPosition PositionAt(QPoint point, bool onCharacter);
    void Select(TextPosition anchor, TextPosition cursor);
    void UpdateScrollBars();

    QString FText;
    // Where each line starts in FText and where its text ends, before its line break.
    std::vector<qsizetype> FLineStarts;
    std::vector<qsizetype> FLineEnds;
    // Shaped lines, kept while the text and the font stay.
    std::unordered_map<int, std::unique_ptr<QTextLayout>> FLayouts;
    // The widest line shaped so far: the horizontal scroll bar's reach.
    int FWidest = 0;
    TextPosition FAnchor;
    TextPosition FCursor;
};
