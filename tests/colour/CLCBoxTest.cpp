/*
 * Tests the colour lookup combo box: which colour groups it lists and in what order, and how it
 * reads extended colour lines. They also cover how custom entries are added, evicted and named,
 * how selecting by colour differs from a user's pick, and how one entry is drawn. TColor holds red
 * in the low byte and blue in the high byte, as 0x0000FF listing as Red shows. The dialog tests
 * use DialogHooks: ColorDialogAnswer sets what the colour dialog returns, and ColorDialogInitials
 * records each colour it opened with.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStringList>
#include <vector>

#include "colour/CLCBox.h"
#include "tests/colour/DialogHooks.h"
#include "tests/colour/UserActions.h"

namespace tintwave {
namespace {

using Combo = TColorLookupComboBox;

// Item texts in list order.
QStringList Names(const Combo& combo) {
    QStringList names;
    for (int i = 0; i < combo.count(); ++i) {
        names << combo.itemText(i);
    }
    return names;
}

// Item colours read through ItemColor, in list order.
std::vector<TColor> Colors(const Combo& combo) {
    std::vector<TColor> colors;
    for (int i = 0; i < combo.count(); ++i) {
        colors.push_back(combo.ItemColor(i));
    }
    return colors;
}

// The sixteen names that csSystem lists; kJapanese is the list a new combo shows.
const QStringList kEnglish = {"Black", "Maroon",  "Green",  "Olive", "Navy", "Purple",
                              "Teal",  "Gray",    "Silver", "Red",   "Lime", "Yellow",
                              "Blue",  "Fuchsia", "Aqua",   "White"};
const QStringList kJapanese = {"黒",   "茶色", "緑",   "オリーブ", "紺", "紫",   "青緑", "灰色",
                               "銀色", "赤",   "黄緑", "黄",       "青", "赤紫", "水色", "白"};

TEST(ColorLookupComboBox, StartsWithTheJapaneseBasicColoursAndNoSelection) {
    Combo combo;
    EXPECT_EQ(Names(combo), kJapanese);
    // With red in the low byte, 0x000080 at index 1 is maroon and 0x0000FF at index 9 is pure red.
    EXPECT_EQ(Colors(combo),
              (std::vector<TColor>{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                   0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                   0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF}));
    // Nothing is selected at first, and SelectedColor reports clNone for that.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.SelectedColor(), clNone);
    EXPECT_EQ(combo.width(), 120);
}

// Each setSelection rebuilds the list from scratch. Groups always come in the order default,
// system, Japanese system, extended, then the final その他... entry from csCustom, whatever the order
// of the flags.
TEST(ColorLookupComboBox, RebuildsGroupsInFixedOrderWhateverTheSelection) {
    Combo combo;
    combo.setExtendedColors({"crimson=$3C14DC", "navy=$800000"});
    combo.setDefaultColor(0x123456);

    // An empty selection leaves no entries.
    combo.setSelection({});
    EXPECT_EQ(combo.count(), 0);

    combo.setSelection(Combo::csCustom | Combo::csExtended | Combo::csSystemJ | Combo::csDefault |
                       Combo::csSystem);
    const QStringList expected =
        QStringList{"標準"} + kEnglish + kJapanese + QStringList{"crimson", "navy", "その他..."};
    EXPECT_EQ(Names(combo), expected);
    // The default entry carries the colour given to setDefaultColor, and the final entry carries
    // clNone.
    EXPECT_EQ(combo.ItemColor(0), 0x123456u);
    EXPECT_EQ(combo.ItemColor(combo.count() - 1), clNone);
    EXPECT_EQ(combo.currentIndex(), -1);

    combo.setSelection(Combo::csExtended | Combo::csDefault);
    EXPECT_EQ(Names(combo), (QStringList{"標準", "crimson", "navy"}));
}

// Lines without = or with an empty name are dropped. A name's colour comes from the first line
// with that name in any case, so crimson repeats $3C14DC. $ marks hex, plain digits are decimal,
// and 0x and a leading space are also read. -1 wraps to 0xFFFFFFFF, while a word or a value past
// 32 bits gives clNone.
TEST(ColorLookupComboBox, ReadsExtendedLinesByFirstOccurrenceOfEachName) {
    Combo combo;
    combo.setSelection(Combo::csExtended);
    combo.setExtendedColors({"Crimson=$3C14DC", "no equals sign", "=$FFFFFF", "crimson=$000000",
                             "ten=10", "minus=-1", "word=red", "big=$1FFFFFFFF", "hex=0x00FF00",
                             "spaced= $0000FF"});
    EXPECT_EQ(Names(combo),
              (QStringList{"Crimson", "crimson", "ten", "minus", "word", "big", "hex", "spaced"}));
    EXPECT_EQ(Colors(combo), (std::vector<TColor>{0x3C14DC, 0x3C14DC, 10, 0xFFFFFFFF, clNone,
                                                  clNone, 0x00FF00, 0x0000FF}));
}

// The callback runs on each rebuild that includes the extended group and may append lines. Two
// rebuilds add two entries, and ExtendedColors keeps both added lines.
TEST(ColorLookupComboBox, LoadEventMayEditTheLinesOfEveryExtendedRebuild) {
    Combo combo;
    int calls = 0;
    combo.setOnLoadExtendedColors([&](Combo* sender, QStringList& lines) {
        EXPECT_EQ(sender, &combo);
        ++calls;
        lines << QStringLiteral("added%1=$00FF00").arg(calls);
    });
    combo.setSelection(Combo::csSystem);
    EXPECT_EQ(calls, 0);

    combo.setSelection(Combo::csExtended);
    EXPECT_EQ(Names(combo), (QStringList{"added1"}));
    // setDefaultColor rebuilds the list, calling the callback a second time.
    combo.setDefaultColor(0);
    EXPECT_EQ(Names(combo), (QStringList{"added1", "added2"}));
    EXPECT_EQ(combo.ExtendedColors().size(), 2);
}

// Custom entries go just before the last entry. With the default limit of three, a fourth evicts
// the oldest: 16 names, three customs and the final entry make 20.
TEST(ColorLookupComboBox, CustomEntriesFormABoundedBandAboveTheLastEntry) {
    Combo combo;
    combo.setSelection(Combo::csCustom | Combo::csSystem);
    combo.AddCustomColor("one", 1);
    combo.AddCustomColor("two", 2);
    combo.AddCustomColor("three", 3);
    combo.AddCustomColor("four", 4);
    EXPECT_EQ(combo.count(), 16 + 3 + 1);
    EXPECT_EQ(Names(combo).mid(15), (QStringList{"White", "two", "three", "four", "その他..."}));
    EXPECT_EQ(combo.CustomCount(), 3);

    // A rebuild forgets the band, so the next addition evicts nothing.
    combo.setMaxCustomCount(1);
    combo.AddCustomColor("five", 5);
    EXPECT_EQ(Names(combo).mid(15), (QStringList{"White", "five", "その他..."}));
    // With a limit of one, each addition replaces the previous custom entry.
    combo.AddCustomColor("six", 6);
    EXPECT_EQ(Names(combo).mid(15), (QStringList{"White", "six", "その他..."}));
}

// Without a final その他... entry the band still goes above the last entry, here the only extended
// one.
TEST(ColorLookupComboBox, CustomEntryNextToASingleRegularEntry) {
    Combo combo;
    combo.setSelection(Combo::csExtended);
    combo.setExtendedColors({"only=$000001"});
    combo.setMaxCustomCount(1);
    combo.AddCustomColor("first", 2);
    EXPECT_EQ(Names(combo), (QStringList{"first", "only"}));
    combo.AddCustomColor("second", 3);
    EXPECT_EQ(Names(combo), (QStringList{"second", "only"}));
}

// An empty name becomes $ and the colour in upper-case hex, padded to six digits; 0x80000005 needs
// all eight. The four land at indices 15 to 18, before the last basic colour.
TEST(ColorLookupComboBox, CustomNamesAreTheColourInAtLeastSixHexDigits) {
    Combo combo;
    combo.setMaxCustomCount(4);
    combo.AddCustomColor("", 0x00ABCDEF);
    combo.AddCustomColor("", 0x000102);
    combo.AddCustomColor("", 0x0000FF);
    combo.AddCustomColor("", 0x80000005);
    EXPECT_EQ(Names(combo).mid(15, 4), (QStringList{"$ABCDEF", "$000102", "$0000FF", "$80000005"}));
}

// A limit of zero leaves the sixteen defaults untouched.
TEST(ColorLookupComboBox, WithoutRoomForCustomEntriesNothingIsAddedOrLost) {
    Combo combo;
    combo.setMaxCustomCount(0);
    combo.AddCustomColor("lost", 1);
    EXPECT_EQ(Names(combo), kJapanese);
}

// With no groups the band is the whole list and evicts oldest first, so c pushes out a.
TEST(ColorLookupComboBox, CustomEntriesAloneKeepFirstInFirstOut) {
    Combo combo;
    combo.setSelection({});
    combo.setMaxCustomCount(2);
    combo.AddCustomColor("a", 1);
    combo.AddCustomColor("b", 2);
    combo.AddCustomColor("c", 3);
    EXPECT_EQ(Names(combo), (QStringList{"b", "c"}));
}

// csSystem comes before csSystemJ, so 0x0000FF matches the English Red first. Selecting by colour
// never emits OnChange.
TEST(ColorLookupComboBox, SelectingByColourTakesTheFirstMatchAndNeverSignals) {
    Combo combo;
    combo.setSelection(Combo::csSystem | Combo::csSystemJ | Combo::csCustom);
    QSignalSpy changes(&combo, &Combo::OnChange);

    combo.setSelectedColor(0x0000FF);
    EXPECT_EQ(combo.currentText(), "Red");
    EXPECT_EQ(combo.SelectedColor(), 0x0000FFu);

    // clNone clears the selection although "その他..." holds it.
    combo.setSelectedColor(clNone);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.SelectedColor(), clNone);

    // With csCustom an unlisted colour becomes a selected custom entry.
    combo.setSelectedColor(0x123456);
    EXPECT_EQ(combo.currentText(), "$123456");
    // The new entry sits just above the final その他... entry.
    EXPECT_EQ(combo.currentIndex(), combo.count() - 2);
    EXPECT_EQ(changes.count(), 0);
}

// The default list lacks csCustom, so an unlisted colour clears the selection and adds nothing.
TEST(ColorLookupComboBox, UnlistedColourWithoutCustomSelectsNothing) {
    Combo combo;
    combo.setSelectedColor(0x0000FF);
    ASSERT_EQ(combo.currentText(), "赤");
    combo.setSelectedColor(0x123456);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.SelectedColor(), clNone);
    EXPECT_EQ(combo.count(), 16);
}

// A user pick emits OnChange once, and picking an ordinary colour opens no dialog.
TEST(ColorLookupComboBox, UserPickSignalsOnce) {
    test::DialogHooks hooks;
    Combo combo;
    combo.show();
    QSignalSpy changes(&combo, &Combo::OnChange);
    test::PickEntry(combo, 9);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(combo.SelectedColor(), 0x0000FFu);
    EXPECT_TRUE(hooks.ColorDialogInitials.empty());
}

// Picking the last entry opens the colour dialog with 0 as its initial colour, and the chosen
// colour becomes a selected custom entry, taking 17 entries to 18. When the dialog returns
// nothing, the selection falls to the entry above it, the custom at index 16, and OnChange still
// fires.
TEST(ColorLookupComboBox, OtherEntryAddsTheChosenColourOrFallsBackAboveIt) {
    test::DialogHooks hooks;
    Combo combo;
    combo.setSelection(Combo::csSystem | Combo::csCustom);
    combo.show();
    QSignalSpy changes(&combo, &Combo::OnChange);

    hooks.ColorDialogAnswer = 0x336699;
    test::PickEntry(combo, combo.count() - 1);
    EXPECT_EQ(hooks.ColorDialogInitials, std::vector<TColor>{0});
    EXPECT_EQ(combo.count(), 18);
    EXPECT_EQ(combo.currentText(), "$336699");
    EXPECT_EQ(combo.SelectedColor(), 0x336699u);
    EXPECT_EQ(changes.count(), 1);

    hooks.ColorDialogAnswer.reset();
    test::PickEntry(combo, combo.count() - 1);
    EXPECT_EQ(combo.count(), 18);
    EXPECT_EQ(combo.currentIndex(), 16);
    EXPECT_EQ(changes.count(), 2);
}

// With the answer unset and nothing above the only entry, the selection stays empty and nothing is
// added.
TEST(ColorLookupComboBox, OtherEntryAloneLeavesNothingSelected) {
    test::DialogHooks hooks;
    Combo combo;
    combo.setSelection(Combo::csCustom);
    combo.show();
    test::PickEntry(combo, 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.count(), 1);
}

// Draws one entry straight through DrawItem into an image; the braces pass the selected and
// focused states.
class ColorLookupComboBoxDrawing : public ::testing::Test {
  protected:
    // One entry of the default 14-pixel height drawn onto white.
    QImage Draw(bool showName, bool selected, bool focused = false) {
        combo.setShowName(showName);
        QImage image(120, 14, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Entry 9 of the default list, whose colour draws as pure red.
        combo.DrawItem(painter, 9, image.rect(), {selected, focused});  // 赤, pure red
        return image;
    }

    Combo combo;
};

// Pixels outside the frame and in the gap below it show the Base background. Selection turns that
// background to Highlight but leaves the swatch red.
TEST_F(ColorLookupComboBoxDrawing, SwatchIsFramedInBlackAndFilledWithTheColour) {
    const QImage image = Draw(true, false);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    // Frame from (2,2) to (25,11) inclusive: 24 pixels wide, 10 high.
    for (const QPoint corner : {QPoint(2, 2), QPoint(25, 2), QPoint(2, 11), QPoint(25, 11)}) {
        EXPECT_EQ(image.pixel(corner), black) << corner.x() << "," << corner.y();
    }
    EXPECT_EQ(image.pixel(3, 3), red);
    EXPECT_EQ(image.pixel(24, 10), red);
    EXPECT_EQ(image.pixel(26, 6), combo.palette().color(QPalette::Base).rgb());
    EXPECT_EQ(image.pixel(1, 1), combo.palette().color(QPalette::Base).rgb());
    EXPECT_EQ(image.pixel(13, 12), combo.palette().color(QPalette::Base).rgb());

    const QImage selected = Draw(true, true);
    EXPECT_EQ(selected.pixel(1, 1), combo.palette().color(QPalette::Highlight).rgb());
    EXPECT_EQ(selected.pixel(3, 3), red);
}

// Clearing the text leaves the first 30 columns unchanged and changes the rest, so the name lies
// right of the swatch.
TEST_F(ColorLookupComboBoxDrawing, NameIsDrawnRightOfTheSwatch) {
    const QImage withName = Draw(true, false);
    combo.setItemText(9, QString());
    const QImage withoutName = Draw(true, false);
    EXPECT_EQ(withName.copy(0, 0, 30, 14), withoutName.copy(0, 0, 30, 14));
    EXPECT_NE(withName.copy(30, 0, 90, 14), withoutName.copy(30, 0, 90, 14));
}

TEST_F(ColorLookupComboBoxDrawing, WithoutNamesTheEntryIsAColourBar) {
    // Selection shows no highlight on a bar; only the focused entry carries the focus frame.
    const QImage bar = Draw(false, true);
    // Every pixel of the 120 by 14 image is the entry's colour.
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            ASSERT_EQ(bar.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
        }
    }
    // The focus frame is dotted and inverts the bar along its edges, leaving the inside alone.
    const QImage focused = Draw(false, true, true);
    // Red inverted is cyan.
    const QRgb inverted = qRgb(0, 255, 255);
    int dots = 0;
    for (int x = 0; x < focused.width(); ++x) {
        dots += focused.pixel(x, 0) == inverted ? 1 : 0;
        dots += focused.pixel(x, focused.height() - 1) == inverted ? 1 : 0;
    }
    // The top and bottom rows together hold exactly 120 inverted pixels.
    EXPECT_EQ(dots, focused.width());
    // Inside the one-pixel edge the focused bar equals the plain bar.
    EXPECT_EQ(focused.copy(1, 1, 118, 12), bar.copy(1, 1, 118, 12));
}

}  // namespace
}  // namespace tintwave
