/*
 * Ties an up-down control to a line edit and checks three things: arrow keys step from the typed
 * number within the range, the position reads back from the edit text, and the control follows the
 * edit's right edge. Each test makes the association last, after the range and position are set,
 * so the edit starts out showing that position.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "controls/UpDown.h"

TEST(UpDown, StepsFromTheTypedNumberWithinItsRange) {
    struct Case {
        const char* typed;
        bool up;
        const char* shown;
    };
    // The setup starts with position 5 and maximum 100. Text that is not a whole number keeps 5,
    // so "abc" goes up to 6 and "1.5" goes down to 4. "-3" clamps to 0 and then steps to 1, while
    // 100 and 0 stay at the ends. Click is expected once in every case, including at the limits.
    const Case cases[] = {
        {"12", true, "13"}, {"12", false, "11"}, {"100", true, "100"}, {"0", false, "0"},
        {"abc", true, "6"}, {"1.5", false, "4"}, {"-3", true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QWidget parent;
        QLineEdit edit(&parent);
        TUpDown upDown(&parent);
        upDown.setMaximum(100);
        upDown.setPosition(5);
        upDown.SetAssociate(&edit);
        edit.setText(QString::fromLatin1(c.typed));
        QSignalSpy clicks(&upDown, &TUpDown::Click);
        QTest::keyClick(&edit, c.up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
        // The spy is new for each case, so exactly one Click is expected per key press.
        EXPECT_EQ(clicks.count(), 1);
    }
}

TEST(UpDown, PositionIsTheTypedNumberOrTheLastOne) {
    QLineEdit edit;
    TUpDown upDown;
    upDown.setMaximum(10000);
    upDown.setPosition(12);
    upDown.SetAssociate(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    struct Case {
        const char* typed;
        int position;
    };
    const Case cases[] = {
        {"20", 20}, {"", 20},         {"1.5", 20},    {"7px", 20},
        {"-5", 0},  {"20000", 10000}, {"abc", 10000}, {"13", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(upDown.position(), c.position);
    }
}

TEST(UpDown, SitsAtItsTextBoxRightEdge) {
    QWidget parent;
    QLineEdit edit(&parent);
    edit.setGeometry(130, 195, 90, 20);
    TUpDown upDown(&parent);
    upDown.resize(17, 20);
    upDown.setPosition(7);
    upDown.SetAssociate(&edit);
    parent.show();
    // The edit moves after association: 20 + 90 = 110, so the control is expected at x=110 with
    // the edit's new top of 194.
    edit.move(20, 194);
    EXPECT_EQ(upDown.geometry(), QRect(110, 194, 17, 20));
    const auto arrows = upDown.findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The second arrow button steps down, so 7 becomes 6.
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    EXPECT_EQ(edit.text(), QStringLiteral("6"));
}
