// The colour entry dialog with the keyboard alone: every key goes to the control that has the
// focus, as it does for a person, and nothing in the test moves the focus for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "colour/CLCBox.h"
#include "colour/SetColor.h"
#include "tests/colour/DialogHooks.h"

namespace tintwave {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kCrimson = 0x3C14DC;

class SetColorKeyboard : public ::testing::Test {
  protected:
    SetColorKeyboard()
        : dialog(settings), combo(*dialog.findChild<TColorLookupComboBox*>("CLCB_SetColor")) {}

    // Shows the dialog modally; `keys` runs inside its modal loop once it is active.
    void ShowModal(std::uint8_t target, TColor color, const std::function<void()>& keys) {
        dialog.ColorTarget = target;
        dialog.CurrentColor = color;
        QTimer::singleShot(0, &dialog, [this, keys] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            keys();
            // Whatever the keys left open is closed, so the test never hangs.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog.reject();
            }
        });
        dialog.ShowModal();
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Press(Qt::Key key) { QTest::keyClick(Focused(), key); }
    static void Type(const char* keys) { QTest::keyClicks(Focused(), QString::fromLatin1(keys)); }

    test::DialogHooks hooks;
    GradationSettings settings;
    TF_SetColor dialog;
    TColorLookupComboBox& combo;
};

TEST_F(SetColorKeyboard, SixDigitsAndEnterSetTheColourEscapeKeepsIt) {
    ShowModal(2, kRed, [&] {
        EXPECT_EQ(Focused()->objectName(), "E_ColorText");
        Type("00ff00");
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(settings.EndColor, kGreen);

    ShowModal(2, settings.EndColor, [&] {
        Type("123456");
        EXPECT_EQ(combo.currentText(), "カスタム");
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(settings.EndColor, kGreen);
    EXPECT_TRUE(hooks.Messages.empty());
}

TEST_F(SetColorKeyboard, TabVisitsTextPanelButtonsAndList) {
    ShowModal(0, kRed, [&] {
        QStringList visited;
        for (int i = 0; i < 5; ++i) {
            visited << Focused()->objectName();
            Press(Qt::Key_Tab);
        }
        EXPECT_EQ(visited.join(u' '), "E_ColorText P_Color B_OK B_Cancel CLCB_SetColor");
        EXPECT_EQ(Focused()->objectName(), "E_ColorText");

        // Space on the panel opens the platform colour dialog at the colour shown.
        hooks.ColorDialogAnswer = kGreen;
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        EXPECT_EQ(hooks.ColorDialogInitials, std::vector<TColor>{kRed});
        EXPECT_EQ(combo.currentText(), "lime");
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(settings.StartColor, GradationSettings{}.StartColor);
}

TEST_F(SetColorKeyboard, ArrowKeysStepPastEntriesThatShareAColour) {
    ShowModal(0, kCrimson, [&] {
        Press(Qt::Key_Backtab);
        ASSERT_EQ(Focused(), &combo);
        QStringList seen;
        for (int i = 0; i < 2; ++i) {
            Press(Qt::Key_Down);
            seen << combo.currentText();
        }
        EXPECT_EQ(seen.join(u' '), "cyan darkblue");
        Press(Qt::Key_Up);
        Press(Qt::Key_Up);
        EXPECT_EQ(combo.currentText(), "crimson");
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(settings.StartColor, 0xFFFF00u);
}

}  // namespace
}  // namespace tintwave
