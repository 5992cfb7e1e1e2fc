// The markup box as a user meets it: long texts scrolled, selected with the mouse, copied.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/PlainTextView.h"

namespace {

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
        const int height = View.fontMetrics().height();
        return QPoint(4 + x, 4 + row * height + height / 2);
    }
    void Drag(QPoint from, QPoint to) {
        QWidget* area = View.viewport();
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, to);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    }
    QString Copied() {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&View, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }

    TPlainTextView View;
};

TEST_F(PlainTextView, LinesEndAtEveryKindOfBreak) {
    QSignalSpy changed(&View, &TPlainTextView::textChanged);
    View.setPlainText(QStringLiteral("a\r\nb\rc\nd\u2028e\u2029f\r\n"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(View.toPlainText(), QStringLiteral("a\nb\nc\nd\ne\nf\n"));
    QTest::keyClick(&View, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Copied(), View.toPlainText());
}

TEST_F(PlainTextView, TenThousandLinesScrollToTheLastOne) {
    QStringList lines;
    for (int i = 0; i <= 10000; ++i) lines << QStringLiteral("<FONT COLOR=\"#%1\">x</FONT>").arg(i);
    View.setPlainText(lines.join(QStringLiteral("\r\n")));
    QTest::keyClick(&View, Qt::Key_End, Qt::ControlModifier);
    const int row = 10000 - View.verticalScrollBar()->value();
    ASSERT_GT(row, 0);
    Drag(At(row, 0), At(row, 1000));
    EXPECT_EQ(Copied(), lines.last());
    // A drag from one line into the next takes the line break along.
    Drag(At(row - 1, 1000), At(row, 0));
    EXPECT_EQ(Copied(), QStringLiteral("\n"));
}

TEST_F(PlainTextView, DoubleClickSelectsTheWordUnderTheMouse) {
    View.setPlainText(QStringLiteral("first line\n<FONT COLOR=\"#FF0000\">a</FONT>"));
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
    EXPECT_EQ(picture.pixelColor(At(0, 5)), highlight);
    EXPECT_NE(picture.pixelColor(At(0, 300)), highlight);
    const int overhang = View.fontMetrics().horizontalAdvance(wide) + 8 - View.viewport()->width();
    EXPECT_NEAR(View.horizontalScrollBar()->maximum(), overhang, 1);
}

}  // namespace
