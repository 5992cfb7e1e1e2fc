// The markup box as a user meets it: long texts scrolled, selected with the mouse or the keys,
// copied, and read by a screen reader.
#include <gtest/gtest.h>

#include <QAccessible>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/PlainTextView.h"

namespace {

// Each test starts with a shown, active view 512x139 in size, so key clicks reach it and the caret
// and frame are drawn with focus.
class PlainTextView : public ::testing::Test {
  protected:
    void SetUp() override {
        View.resize(512, 139);
        View.show();
        View.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&View));
    }

    // A point `x` pixels into the text of the `row`th line shown.
    QPoint At(int row, int x) const {
        // The text is taken to start 4 pixels in on both axes. With a 16-pixel line height, row 1
        // gives y = 4 + 16 + 8 = 28, the middle of that line. Rows count from the first line
        // shown, not from the first line of the text.
        const int height = View.fontMetrics().height();
        return QPoint(4 + x, 4 + row * height + height / 2);
    }
    // The press, move and release all go to the viewport, since that widget receives the mouse for
    // selecting.
    void Drag(QPoint from, QPoint to) {
        QWidget* area = View.viewport();
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, to);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    }
    QString Copied() {
        // Clearing the clipboard first means an earlier copy cannot leak into the result when
        // Ctrl+C copies nothing.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&View, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&View, key, modifiers);
    }
    // Only the viewport is grabbed, so these pictures leave out the frame.
    QImage Shown() const { return View.viewport()->grab().toImage(); }

    TPlainTextView View;
};

TEST_F(PlainTextView, CaretKeysMoveAndShiftSelects) {
    // The copies below show "\n" where the text has "\r\n", so each CRLF counts as one break.
    View.setPlainText(QStringLiteral("ab cd ef\r\nab\r\nab cd ef gh"));
    Press(Qt::Key_Down);
    Press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Copied(), QStringLiteral("ab"));
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Copied(), QStringLiteral("ab\nab"));
    // Up and Down keep aiming at the column they started from, past a shorter line.
    Press(Qt::Key_Home, Qt::ControlModifier);
    Press(Qt::Key_End);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(Copied(), QStringLiteral("ab cd ef"));
    Press(Qt::Key_End);
    Press(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Copied(), QStringLiteral("gh"));
    // Left and Right cross line ends.
    Press(Qt::Key_Home);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Copied(), QStringLiteral("b\n"));
    Press(Qt::Key_Right);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Copied(), QStringLiteral("\n"));
}

TEST_F(PlainTextView, PageKeysScrollTheCaretIntoView) {
    QStringList lines;
    for (int i = 0; i < 100; ++i) lines << QString::number(i);
    View.setPlainText(lines.join(u'\n'));
    const QScrollBar* rows = View.verticalScrollBar();
    const int page = rows->pageStep();
    ASSERT_GT(page, 1);
    Press(Qt::Key_PageDown);
    Press(Qt::Key_PageDown);
    Press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Copied(), QString::number(2 * page));
    EXPECT_EQ(rows->value(), page + 1);
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(rows->value(), rows->maximum());
    Press(Qt::Key_PageUp, Qt::ShiftModifier);
    // From the end of "99", Shift+PageUp goes back page lines and keeps the column. With page 8 it
    // selects from the end of "91" through "99", starting with that break.
    EXPECT_EQ(Copied(), QStringLiteral("\n") + lines.mid(100 - page).join(u'\n'));
}

TEST_F(PlainTextView, CaretAndFrameShowOnlyWithTheFocus) {
    View.setPlainText(QStringLiteral("text"));
    const QImage focused = Shown();
    // The whole widget is grabbed here because the frame lies outside the viewport.
    const QImage frame = View.grab().toImage();
    View.clearFocus();
    const QImage unfocused = Shown();
    // The caret stands before the first character.
    const QPoint caret = At(0, 0);
    // With focus, the caret is drawn in the text colour at the left edge of the first character.
    EXPECT_EQ(focused.pixelColor(caret), View.palette().color(QPalette::Text));
    EXPECT_NE(unfocused.pixelColor(caret), View.palette().color(QPalette::Text));
    // The focused frame's left edge at mid-height is expected in the highlight colour, and
    // unfocused it is not.
    EXPECT_EQ(frame.pixelColor(0, View.height() / 2), View.palette().color(QPalette::Highlight));
    EXPECT_NE(View.grab().toImage().pixelColor(0, View.height() / 2),
              View.palette().color(QPalette::Highlight));
}

TEST_F(PlainTextView, FallbackCharactersKeepTheLineOnTheBoxsBaseline) {
    // The checked region is the first character plus the 4-pixel margin, over the top margin and
    // two lines.
    const int width = View.fontMetrics().horizontalAdvance(u'x') + 4;
    const QRect firstCharacter(0, 0, width, 4 + 2 * View.fontMetrics().height());
    // Focus is cleared so no caret is painted into either picture being compared.
    View.clearFocus();
    View.setPlainText(QStringLiteral("x\ny"));
    const QImage plain = Shown().copy(firstCharacter);
    View.setPlainText(QStringLiteral("x\U00020BB7\ny\U00020BB7"));
    // The picture is expected to be pixel-identical, so a character outside the Basic Multilingual
    // Plane must not shift the first glyphs or the line below.
    EXPECT_EQ(Shown().copy(firstCharacter), plain);
}

TEST_F(PlainTextView, ScreenReadersReadTextCaretAndSelection) {
    View.setPlainText(QStringLiteral("ab\r\ncd"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&View);
    ASSERT_NE(box, nullptr);
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(box->state().readOnly);
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("ab\ncd"));
    // The CRLF counts as one character, so "ab\ncd" has 5 characters, and offsets 1 to 4 read
    // "b\nc".
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(1, 4), QStringLiteral("b\nc"));

    Press(Qt::Key_Right);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(text->cursorPosition(), 4);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 4));

    // Setting the selection through the accessibility interface changes the same selection that
    // Ctrl+C copies.
    text->setSelection(0, 3, 5);
    EXPECT_EQ(Copied(), QStringLiteral("cd"));
    // The start of the second shown line maps to offset 3. Its rectangle starts at the 4-pixel
    // margin, one line height down.
    EXPECT_EQ(text->offsetAtPoint(View.viewport()->mapToGlobal(At(1, 0))), 3);
    EXPECT_EQ(text->characterRect(3).topLeft(),
              View.viewport()->mapToGlobal(QPoint(4, 4 + View.fontMetrics().height())));
}

// The view is never activated and holds no text. A click and shifted keys are expected to leave
// both the selection and the text empty.
TEST(PlainTextViewEmpty, ClickAndKeysBeforeAnyTextFindNothing) {
    TPlainTextView view;
    view.resize(200, 100);
    view.show();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), QString());
    EXPECT_EQ(view.toPlainText(), QString());
}

TEST_F(PlainTextView, LinesEndAtEveryKindOfBreak) {
    QSignalSpy changed(&View, &TPlainTextView::textChanged);
    // The text holds six breaks: CRLF, CR, LF, line separator, paragraph separator and a trailing
    // CRLF. All of them read back as "\n", and a single textChanged is emitted.
    View.setPlainText(QStringLiteral("a\r\nb\rc\nd\u2028e\u2029f\r\n"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(View.toPlainText(), QStringLiteral("a\nb\nc\nd\ne\nf\n"));
    QTest::keyClick(&View, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Copied(), View.toPlainText());
}

TEST_F(PlainTextView, TenThousandLinesScrollToTheLastOne) {
    QStringList lines;
    // The markup is shown as literal characters, so each copied line equals its source string.
    for (int i = 0; i <= 10000; ++i) lines << QStringLiteral("<FONT COLOR=\"#%1\">x</FONT>").arg(i);
    View.setPlainText(lines.join(QStringLiteral("\r\n")));
    QTest::keyClick(&View, Qt::Key_End, Qt::ControlModifier);
    // After Ctrl+End, the last line's row on screen is 10000 minus the first line shown. If 9993
    // is at the top, the last line is row 7.
    const int row = 10000 - View.verticalScrollBar()->value();
    ASSERT_GT(row, 0);
    // Ending 1000 pixels in goes past the end of the line, so the drag covers all of it.
    Drag(At(row, 0), At(row, 1000));
    EXPECT_EQ(Copied(), lines.last());
    // A drag from one line into the next takes the line break along.
    Drag(At(row - 1, 1000), At(row, 0));
    EXPECT_EQ(Copied(), QStringLiteral("\n"));
}

TEST_F(PlainTextView, DoubleClickSelectsTheWordUnderTheMouse) {
    View.setPlainText(QStringLiteral("first line\n<FONT COLOR=\"#FF0000\">a</FONT>"));
    // The x position ends inside "COLOR". The expected copy shows that the space and the '=' on
    // either side end the word.
    const int x = View.fontMetrics().horizontalAdvance(QStringLiteral("<FONT CO"));
    QTest::mouseDClick(View.viewport(), Qt::LeftButton, {}, At(1, x));
    EXPECT_EQ(Copied(), QStringLiteral("COLOR"));
    // A new text starts unselected, at the top.
    View.setPlainText(QStringLiteral("other"));
    EXPECT_EQ(View.selectedText(), QString());
}

TEST_F(PlainTextView, PaintsTheSelectionAndReachesTheWidestLineShown) {
    const QString wide = QString(200, u'W');
    View.setPlainText(QString(20, u' ') + u'\n' + wide);
    View.selectAll();
    const QImage picture = View.viewport()->grab().toImage();
    const QColor highlight = View.palette().color(QPalette::Highlight);
    // The selected spaces are painted as highlighted, and the test expects the highlight to stop
    // before x=300 on that short line rather than fill the row.
    EXPECT_EQ(picture.pixelColor(At(0, 5)), highlight);
    EXPECT_NE(picture.pixelColor(At(0, 300)), highlight);
    // The expected range is the widest line plus 8 pixels of margin, minus the viewport width,
    // within one pixel.
    const int overhang = View.fontMetrics().horizontalAdvance(wide) + 8 - View.viewport()->width();
    EXPECT_NEAR(View.horizontalScrollBar()->maximum(), overhang, 1);
}

}  // namespace
