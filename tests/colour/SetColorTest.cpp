/*
 * Drives the colour entry dialog through its children, found by object name, and checks that the
 * text field, the colour panel and the named-colour list agree on the colour in force. A TColor
 * keeps red in its low byte, so 0x0000FF is red. DialogHooks answers message boxes and the
 * platform colour dialog, so refusals and panel clicks are recorded without a person. Most tests
 * show the dialog modelessly and act between events; the ones that need ShowModal to return click
 * from a zero-delay timer inside its loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "colour/CLCBox.h"
#include "colour/SetColor.h"
#include "tests/colour/DialogHooks.h"
#include "tests/colour/UserActions.h"

namespace tintwave {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kOrange = 0x0080FF;  // #FF8000, no name

// hooks is declared first, so it is built before the dialog and destroyed after it; every
// reference below requires a child with that object name.
class SetColorDialog : public ::testing::Test {
  protected:
    SetColorDialog()
        : dialog(settings),
          text(*dialog.findChild<QLineEdit*>("E_ColorText")),
          combo(*dialog.findChild<TColorLookupComboBox*>("CLCB_SetColor")),
          panel(*dialog.findChild<QWidget*>("P_Color")),
          ok(*dialog.findChild<QPushButton*>("B_OK")),
          cancel(*dialog.findChild<QPushButton*>("B_Cancel")) {}

    // Shows the dialog without a modal loop, so that the test can act between events.
    void Show(std::uint8_t target, TColor color) {
        dialog.ColorTarget = target;
        dialog.CurrentColor = color;
        dialog.show();
    }

    QColor PanelColor() const { return panel.palette().color(QPalette::Window); }

    // The colour in force, as the panel and the list show it.
    void ExpectInForce(TColor color, const char* entry) const {
        EXPECT_EQ(dialog.CurrentColor, color);
        // The panel is compared in red-green-blue order, so 0x0080FF becomes QColor(255, 128, 0).
        EXPECT_EQ(PanelColor(), QColor(RedOf(color), GreenOf(color), BlueOf(color)));
        EXPECT_EQ(combo.currentText(), entry);
    }

    int CountNamed(const QString& name) const {
        int found = 0;
        for (int i = 0; i < combo.count(); ++i) {
            found += combo.itemText(i) == name ? 1 : 0;
        }
        return found;
    }

    // Types character by character; what a keyboard cannot type comes as an input method would
    // commit it.
    void TypeInto(const QString& keys) {
        text.setFocus();
        for (const QChar key : keys) {
            // ASCII goes in as key presses; anything else, such as a full-width digit, arrives as
            // an input-method commit, since it cannot be sent as a key.
            if (key.unicode() < 0x80) {
                QTest::keyClick(&text, key.toLatin1());
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(key);
                QApplication::sendEvent(&text, &commit);
            }
        }
    }

    test::DialogHooks hooks;
    GradationSettings settings;
    TF_SetColor dialog;
    QLineEdit& text;
    TColorLookupComboBox& combo;
    QWidget& panel;
    QPushButton& ok;
    QPushButton& cancel;
};

// Every control has a fixed pixel geometry; only the height may grow, and the hint must still lie
// inside the dialog.
TEST_F(SetColorDialog, LaysOutItsControlsAsDesigned) {
    EXPECT_EQ(dialog.windowTitle(), "カラーの指定");
    // Taller only where the face needs it for the hint's line.
    EXPECT_EQ(dialog.width(), 304);
    EXPECT_GE(dialog.height(), 63);
    EXPECT_EQ(panel.geometry(), QRect(2, 7, 40, 40));
    EXPECT_EQ(combo.geometry(), QRect(45, 7, 174, 20));
    EXPECT_EQ(text.geometry(), QRect(45, 29, 121, 20));
    EXPECT_EQ(text.maxLength(), 7);
    EXPECT_EQ(ok.text(), "&OK");
    EXPECT_TRUE(ok.isDefault());
    EXPECT_EQ(cancel.text(), "&Cancel");
    const QLabel& hint = *dialog.findChild<QLabel*>("Label1");
    EXPECT_EQ(hint.text(), "↑このパネルをクリックで、カスタムカラーを設定します");
    EXPECT_EQ(hint.pos(), QPoint(3, 52));
    EXPECT_EQ(hint.width(), 276);
    EXPECT_GE(hint.height(), std::max(12, hint.fontMetrics().height()));
    EXPECT_TRUE(dialog.rect().contains(hint.geometry()));
    EXPECT_EQ(combo.Selection(), TColorLookupComboBox::csExtended);
    EXPECT_EQ(combo.MaxCustomCount(), 1);
}

// The 12-pixel size and the fit of the hint's ink within its label must hold whichever family is
// in use; the family itself is checked only when the designed one is absent.
TEST_F(SetColorDialog, DesignedFaceKeepsTheHintWholeInItsPlace) {
    // Where the designed face is missing, the one with its metrics stands in.
    const QFontInfo face(dialog.font());
    const QString designed = QStringLiteral("ＭＳ Ｐゴシック");
    if (!QFontDatabase::families().contains(designed)) {
        EXPECT_EQ(face.family(), "IPAPGothic");
    }
    EXPECT_EQ(face.pixelSize(), 12);
    const QLabel& hint = *dialog.findChild<QLabel*>("Label1");
    const QRect ink = hint.fontMetrics().tightBoundingRect(hint.text());
    EXPECT_LE(ink.width(), hint.width());
    EXPECT_LE(ink.height(), hint.height());
}

TEST_F(SetColorDialog, ShowingPutsTheCallersColourInAllThreeViews) {
    Show(0, 0x3C14DC);
    // 0x3C14DC as a TColor is red 0xDC, green 0x14, blue 0x3C, so the field shows #DC143C with
    // upper-case digits.
    EXPECT_EQ(text.text(), "#DC143C");
    ExpectInForce(0x3C14DC, "crimson");
    EXPECT_EQ(combo.count(), 140);
}

TEST_F(SetColorDialog, CompleteTypedColourUpdatesPanelAndSelection) {
    // Both the #-prefixed and the bare form count; after every key but the last the colour in
    // force stays green, and the field keeps the text as typed.
    for (const char* typedText : {"#ff0000", "ff0000"}) {
        SCOPED_TRACE(typedText);
        const QString typed = QString::fromLatin1(typedText);
        Show(0, kGreen);
        text.clear();
        for (qsizetype i = 0; i < typed.size(); ++i) {
            QTest::keyClick(&text, typed[i].toLatin1());
            if (i + 1 < typed.size()) {
                SCOPED_TRACE(i + 1);
                ExpectInForce(kGreen, "lime");
            }
        }
        ExpectInForce(kRed, "red");
        EXPECT_EQ(combo.count(), 140);
        EXPECT_EQ(text.text(), typed);
        dialog.hide();
    }
    EXPECT_TRUE(hooks.Messages.empty());
}

// An unnamed colour adds one custom entry, at 139 between yellow and yellowgreen. A second unnamed
// colour takes its place, so the count stays 141. #123456 is red 0x12, green 0x34, blue 0x56,
// stored as 0x563412.
TEST_F(SetColorDialog, UnnamedColourGetsOneCustomEntryBeforeYellowgreen) {
    Show(0, kRed);
    text.selectAll();
    TypeInto("ff8000");
    EXPECT_EQ(dialog.CurrentColor, kOrange);
    ASSERT_EQ(combo.count(), 141);
    EXPECT_EQ(combo.itemText(138), "yellow");
    EXPECT_EQ(combo.itemText(139), "カスタム");
    EXPECT_EQ(combo.ItemColor(139), kOrange);
    EXPECT_EQ(combo.itemText(140), "yellowgreen");
    EXPECT_EQ(combo.currentIndex(), 139);

    text.selectAll();
    TypeInto("#123456");
    ASSERT_EQ(combo.count(), 141);
    EXPECT_EQ(combo.itemText(138), "yellow");
    EXPECT_EQ(combo.itemText(139), "カスタム");
    EXPECT_EQ(combo.ItemColor(139), 0x563412u);
    EXPECT_EQ(combo.itemText(140), "yellowgreen");
    EXPECT_EQ(combo.currentIndex(), 139);
}

// Five or seven characters, with or without #, never complete a colour: the text stays but red
// remains in force.
TEST_F(SetColorDialog, WrongLengthsChangeNothing) {
    for (const char* pasted : {"#12345", "1234567", "#1234", "12345"}) {
        SCOPED_TRACE(pasted);
        Show(0, kRed);
        text.clear();
        text.insert(pasted);
        ASSERT_EQ(text.text(), pasted);
        ExpectInForce(kRed, "red");
        dialog.hide();
    }
}

TEST_F(SetColorDialog, BadCharacterIsRefusedAndEmptiesTheField) {
    struct Case {
        const char* typed;
        const char* message;
        const char* left;
    };
    // In 1#2345 the # in second place is refused and the field emptied, then 2345 is typed into
    // it. The message that lists # as allowed appears only when the refused character is the first
    // one.
    const Case cases[] = {
        {"1#2345", "使用できる文字は数字とA～Fのみです", "2345"},
        {"x", "使用できる文字は数字とA～F、#のみです", ""},
        {"#00ff0g", "使用できる文字は数字とA～Fのみです", ""},
        {"０", "使用できる文字は数字とA～F、#のみです", ""},  // full-width digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        hooks.Messages.clear();
        Show(2, kRed);
        text.clear();
        TypeInto(QString::fromUtf8(c.typed));
        EXPECT_EQ(hooks.Messages, std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_EQ(text.text(), QString::fromUtf8(c.left));
        ExpectInForce(kRed, "red");
        dialog.hide();
    }
}

TEST_F(SetColorDialog, PickingASharedValueEndsOnItsFirstName) {
    struct Case {
        const char* picked;
        const char* shownBefore;
        const char* selectedAfter;
    };
    // Cyan and magenta share their values with aqua and fuchsia, which come first. A pick lands on
    // the first name when the text shows another colour, and stays on cyan when the text already
    // holds its value.
    const Case cases[] = {
        {"cyan", "#FF0000", "aqua"},
        {"magenta", "#FF0000", "fuchsia"},
        {"cyan", "#00FFFF", "cyan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        Show(0, kRed);
        text.setText(c.shownBefore);
        test::PickEntry(combo, combo.findText(c.picked));
        EXPECT_EQ(combo.currentText(), c.selectedAfter);
        EXPECT_EQ(text.text(), combo.currentText() == "fuchsia" ? "#FF00FF" : "#00FFFF");
        dialog.hide();
    }
}

TEST_F(SetColorDialog, ViewsFollowEachOtherInOnePass) {
    // Showing changes the text once and raises no OnChange; one pick raises one OnChange and one
    // text change even though the selection then moves to aqua.
    QSignalSpy picks(&combo, &TColorLookupComboBox::OnChange);
    QSignalSpy edits(&text, &QLineEdit::textChanged);
    Show(0, kOrange);
    EXPECT_EQ(picks.count(), 0);
    EXPECT_EQ(edits.count(), 1);

    edits.clear();
    test::PickEntry(combo, combo.findText("cyan"));
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(combo.currentText(), "aqua");

    // A complete colour is left as typed: one change for the last key, none from the handler.
    text.selectAll();
    TypeInto("#00ff0");
    edits.clear();
    TypeInto("0");
    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(text.text(), "#00ff00");
    EXPECT_EQ(picks.count(), 1);
    ExpectInForce(kGreen, "lime");
}

TEST_F(SetColorDialog, RepeatedShowingsKeepOneCustomEntry) {
    for (int i = 0; i < 3; ++i) {
        Show(0, kOrange);
        dialog.hide();
    }
    Show(0, kOrange);
    EXPECT_EQ(combo.count(), 141);
    EXPECT_EQ(CountNamed("カスタム"), 1);
    EXPECT_EQ(combo.currentText(), "カスタム");
    EXPECT_EQ(text.text(), "#FF8000");
    EXPECT_EQ(PanelColor(), QColor(255, 128, 0));
}

// Backspace leaves five digits, which change nothing, so OK writes the green that was last
// complete.
TEST_F(SetColorDialog, OkWithIncompleteTextWritesTheLastValidColour) {
    Show(2, kRed);
    text.selectAll();
    TypeInto("#00ff00");
    QTest::keyClick(&text, Qt::Key_Backspace);
    ASSERT_EQ(text.text(), "#00ff0");
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_EQ(settings.EndColor, kGreen);
    EXPECT_FALSE(dialog.isVisible());
}

// Cancel leaves MiddleColor alone. The next showing reloads the caller's colour, and a count of
// 140 shows that the custom entry for 123456 is gone.
TEST_F(SetColorDialog, CancelWritesNothingAndTheNextShowingStartsAfresh) {
    const GradationSettings before = settings;
    Show(1, settings.MiddleColor);
    text.selectAll();
    TypeInto("123456");
    QTest::mouseClick(&cancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(settings.MiddleColor, before.MiddleColor);

    Show(1, settings.MiddleColor);
    EXPECT_EQ(text.text(), "#FFFF00");
    EXPECT_EQ(combo.currentText(), "yellow");
    EXPECT_EQ(combo.count(), 140);
}

TEST_F(SetColorDialog, KeyboardConfirmsWithEnterAndCancelsWithEscape) {
    Show(0, kRed);
    text.selectAll();
    TypeInto("00ff00");
    QTest::keyClick(&text, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(settings.StartColor, kRed);

    Show(0, kRed);
    text.selectAll();
    TypeInto("00ff00");
    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(settings.StartColor, kGreen);
}

// Targets 0 to 3 select StartColor, MiddleColor, EndColor and BGColor, and target 4 must write
// none of them. The settings are reset each round so that an earlier write cannot satisfy a later
// check.
TEST_F(SetColorDialog, OkWritesOnlyTheNamedTarget) {
    constexpr TColor kChosen = 0x010203;
    for (std::uint8_t target = 0; target <= 4; ++target) {
        SCOPED_TRACE(static_cast<int>(target));
        settings = GradationSettings{};
        dialog.ColorTarget = target;
        dialog.CurrentColor = kChosen;
        QTimer::singleShot(0, &ok, [this] { QTest::mouseClick(&ok, Qt::LeftButton); });
        dialog.ShowModal();
        const GradationSettings untouched;
        EXPECT_EQ(settings.StartColor, target == 0 ? kChosen : untouched.StartColor);
        EXPECT_EQ(settings.MiddleColor, target == 1 ? kChosen : untouched.MiddleColor);
        EXPECT_EQ(settings.EndColor, target == 2 ? kChosen : untouched.EndColor);
        EXPECT_EQ(settings.BGColor, target == 3 ? kChosen : untouched.BGColor);
    }
}

// A right click opens nothing. A left click hands the current red to the colour dialog, and its
// orange answer takes effect with a custom entry. A cancelled dialog then leaves orange.
TEST_F(SetColorDialog, PanelClickOpensTheColourDialogAtTheCurrentColour) {
    Show(0, kRed);
    hooks.ColorDialogAnswer = kOrange;
    QTest::mouseClick(&panel, Qt::RightButton);
    EXPECT_TRUE(hooks.ColorDialogInitials.empty());

    QTest::mouseClick(&panel, Qt::LeftButton);
    EXPECT_EQ(hooks.ColorDialogInitials, std::vector<TColor>{kRed});
    EXPECT_EQ(dialog.CurrentColor, kOrange);
    EXPECT_EQ(text.text(), "#FF8000");
    EXPECT_EQ(PanelColor(), QColor(255, 128, 0));
    EXPECT_EQ(combo.currentText(), "カスタム");

    hooks.ColorDialogAnswer.reset();
    QTest::mouseClick(&panel, Qt::LeftButton);
    EXPECT_EQ(dialog.CurrentColor, kOrange);
    EXPECT_EQ(text.text(), "#FF8000");
}

// The centre is read before the dialog is moved away, so the second showing passes only if
// ShowModal centres it again; two pixels allow for rounding.
TEST(SetColorDialogPlacement, EveryShowingIsCentredOverTheMainWindow) {
    GradationSettings settings;
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 520, 384);
    mainWindow.show();
    TF_SetColor dialog(settings, &mainWindow);
    for (int showing = 0; showing < 2; ++showing) {
        QPoint centre;
        QTimer::singleShot(0, &dialog, [&] {
            centre = dialog.geometry().center();
            dialog.move(0, 0);  // as if the user dragged it away
            dialog.reject();
        });
        dialog.ShowModal();
        EXPECT_LE((centre - mainWindow.geometry().center()).manhattanLength(), 2) << showing;
    }
}

}  // namespace
}  // namespace tintwave
