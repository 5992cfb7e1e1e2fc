// The main window with the keyboard alone: keys go to the control that has the focus, as they do
// for a person, and nothing in the test moves the focus for it.
#include <QApplication>
#include <QTest>

#include "tests/app/MainFormFixture.h"

using namespace tintwave;

namespace {

QWidget* Focused() { return QApplication::focusWidget(); }

void Press(Qt::Key key) { QTest::keyClick(Focused(), key); }

// A closed dialog gives the focus back to the control that had it once the main window is active
// again, which the window manager sees to; the offscreen platform has none.
bool FocusReturnsTo(QWidget* control) {
    control->window()->activateWindow();
    return QTest::qWaitFor([control] { return Focused() == control; });
}

// Answers the colour entry dialog with keys typed into whatever has its focus.
std::function<void()> TypeIntoDialog(QWidget* dialog, const char* keys, Qt::Key last) {
    return [dialog, keys, last] {
        // The keys go where the focus is once the dialog has it.
        ASSERT_TRUE(QTest::qWaitFor([dialog] {
            return Focused() && Focused()->window() == dialog;
        })) << "the dialog never took the focus";
        QTest::keyClicks(Focused(), QString::fromLatin1(keys));
        Press(last);
    };
}

// The sibling drawn over `widget`, if any: later siblings lie above earlier ones.
QWidget* CoveredBy(QWidget* widget) {
    const QObjectList& siblings = widget->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings[i]);
        if (sibling && sibling->isVisible() && sibling->geometry().intersects(widget->geometry()))
            return sibling;
    }
    return nullptr;
}

}  // namespace

TEST_F(MainForm, KeyboardAloneSetsAStopsColour) {
    for (int i = 0; i < 40 && Focused() != Find<QWidget>("I_Gradation"); ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Find<QWidget>("I_Gradation"));

    Press(Qt::Key_Right);  // from the start stop to the end stop
    AnswerDialog = TypeIntoDialog(F_SetColor, "00ff00", Qt::Key_Return);
    Press(Qt::Key_Return);
    ASSERT_EQ(DialogShowings.size(), 1u);
    EXPECT_EQ(DialogShowings[0].ColorTarget, 2);
    EXPECT_EQ(F_Main->Settings().EndColor, RGBColor(0, 0xFF, 0));
    EXPECT_EQ(Strip().pixelColor(371, 0), QColor(0, 0xFE, 0));
    ASSERT_TRUE(FocusReturnsTo(Find<QWidget>("I_Gradation")));

    AnswerDialog = TypeIntoDialog(F_SetColor, "123456", Qt::Key_Escape);
    Press(Qt::Key_Space);
    ASSERT_EQ(DialogShowings.size(), 2u);
    EXPECT_EQ(DialogShowings[1].ColorTarget, 2);
    EXPECT_EQ(F_Main->Settings().EndColor, RGBColor(0, 0xFF, 0));
}

TEST_F(MainForm, ArrowKeysChooseAmongTheStopsShown) {
    Click("BB_GraModeChange");  // three colours
    for (int i = 0; i < 40 && Focused() != Find<QWidget>("I_Gradation"); ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Find<QWidget>("I_Gradation"));
    std::vector<int> targets;
    AnswerDialog = TypeIntoDialog(F_SetColor, "", Qt::Key_Escape);
    for (const Qt::Key key :
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}) {
        Press(key);
        Press(Qt::Key_Space);
        targets.push_back(DialogShowings.back().ColorTarget);
        ASSERT_TRUE(FocusReturnsTo(Find<QWidget>("I_Gradation")));
    }
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 2, 1, 0, 0}));
}

// Every stop of the Tab chain, either way round, is a control the user sees, and it looks
// different while it has the focus. The CSS keyword list, once chosen and then replaced by a unit,
// must not linger under the number box.
TEST_F(MainForm, EveryTabStopIsSeenAndShowsTheFocus) {
    TypeText(QStringLiteral("gradation"));
    Click("RG_Style1");
    Click("CB_UseSize");
    QTest::keyClick(Find<QWidget>("CB_FontSize"), Qt::Key_Home);  // the keyword entry
    Click("RG_Style1");

    for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        Press(key);  // from here on the focus has moved by keyboard, and controls show it
        QWidget* first = Focused();
        ASSERT_NE(first, nullptr);
        QStringList visited;
        for (int i = 0; i < 40; ++i) {
            QWidget* control = Focused();
            visited << control->objectName();
            if (QWidget* cover = CoveredBy(control))
                ADD_FAILURE() << control->objectName().toStdString() << " lies under "
                              << cover->objectName().toStdString();
            const QImage focused = control->grab().toImage();
            Press(key);
            EXPECT_NE(control->grab().toImage(), focused)
                << control->objectName().toStdString() << " does not show the focus";
            if (Focused() == first) break;
        }
        EXPECT_EQ(Focused(), first) << visited.join(u' ').toStdString();
        EXPECT_TRUE(visited.contains(QStringLiteral("I_Gradation")));
        EXPECT_TRUE(visited.contains(QStringLiteral("RE_GradationResult")));
    }
}
