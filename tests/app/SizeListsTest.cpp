// The size controls for the FONT and CSS forms and the size each choice writes.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "controls/UpDown.h"
#include "tests/app/MainFormFixture.h"

namespace {

// The item texts in list order.
QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

}  // namespace

class SizeLists : public MainForm {
  protected:
    // Types one character, so every test has markup in the body to inspect.
    void SetUp() override {
        MainForm::SetUp();
        TypeText(QStringLiteral("a"));
    }
    QComboBox* Sizes() const { return Find<QComboBox>("CB_FontSize"); }
    QComboBox* Keywords() const { return Find<QComboBox>("CB_SizeDefAtr"); }
    QLineEdit* Number() const { return Find<QLineEdit>("E_FontSize"); }
    TUpDown* UpDown() const { return Find<TUpDown>("SB_FontSize"); }
    // Select all and then Delete empties the box first, so an empty text leaves the box empty.
    void TypeNumber(const QString& text) {
        Number()->selectAll();
        QTest::keyClick(Number(), Qt::Key_Delete);
        QTest::keyClicks(Number(), text);
    }
    // Which of the four size controls show, in the order lists, keywords, number, up-down.
    std::vector<bool> Shown() const {
        return {Sizes()->isVisible(), Keywords()->isVisible(), Number()->isVisible(),
                UpDown()->isVisible()};
    }
    // Switches to the CSS form first, so turning sizes on brings up the CSS controls.
    void UseCssSizes() {
        Click("RG_Style1");
        Click("CB_UseSize");
    }
    // The text before the first "><SPAN, which is the outer SPAN's opening up to its style value
    // without the closing quote. For example, <SPAN\nSTYLE="font-size: 12px;.
    QString CssOpening() const { return Body().section(QStringLiteral("\"><SPAN"), 0, 0); }
};

TEST_F(SizeLists, FontFormOffersFontSizesStartingAtThree) {
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    Click("CB_UseSize");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Sizes()->pos(), QPoint(20, 194));
    // Fourteen entries: the absolute sizes 1 to 7, then the relative sizes -2 to +4. End picks +4.
    EXPECT_EQ(Entries(Sizes()).join(u','), QStringLiteral("1,2,3,4,5,6,7,-2,-1,+0,+1,+2,+3,+4"));
    EXPECT_EQ(Sizes()->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(Body().startsWith(QStringLiteral("<FONT size=\"3\"><FONT\nCOLOR=")));

    QTest::keyClick(Sizes(), Qt::Key_End);
    EXPECT_TRUE(Body().startsWith(QStringLiteral("<FONT size=\"+4\"><FONT\nCOLOR=")));

    Click("CB_UseSize");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(Body().startsWith(QStringLiteral("<FONT\nCOLOR=")));
}

TEST_F(SizeLists, CssFormStartsAtTwelvePixels) {
    UseCssSizes();
    // The CSS form shows the unit list, the number and the up-down, but not the keyword list.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(Number()->pos(), QPoint(20, 194));
    EXPECT_EQ(UpDown()->pos(), QPoint(110, 194));
    EXPECT_EQ(Sizes()->pos(), QPoint(130, 194));
    EXPECT_EQ(
        Entries(Sizes()).join(u','),
        QStringLiteral("予約語,文字の高さ,xの高さ,ピクセル,インチ,センチ,ミリ,ポイント,パイカ"));
    EXPECT_EQ(Sizes()->currentText(), QStringLiteral("ピクセル"));
    EXPECT_EQ(Keywords()->currentText(), QStringLiteral("標準"));
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 12px;"));
}

TEST_F(SizeLists, CssNumberIsWrittenAsTypedWithTheChosenUnit) {
    UseCssSizes();
    QTest::keyClick(Sizes(), Qt::Key_Down);
    EXPECT_EQ(Sizes()->currentText(), QStringLiteral("インチ"));
    TypeNumber(QStringLiteral("1.5"));
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 1.5in;"));
    TypeNumber(QString());
    // An empty number leaves the unit alone in the markup.
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: in;"));
}

TEST_F(SizeLists, KeywordEntryTakesTheKeywordListsPlace) {
    UseCssSizes();
    QTest::keyClick(Sizes(), Qt::Key_Home);
    EXPECT_EQ(Sizes()->currentText(), QStringLiteral("予約語"));
    // The keyword list takes the number's place at (20, 194), and the number and the up-down hide.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Keywords()->pos(), QPoint(20, 194));
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: medium;"));

    QTest::keyClick(Keywords(), Qt::Key_Down);
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: large;"));

    QTest::keyClick(Sizes(), Qt::Key_Down);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, true}));
    // Down from 予約語 selects 文字の高さ, the em unit, and the number 12 kept in the box gives 12em.
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 12em;"));
}

TEST_F(SizeLists, UpDownStepsTheNumber) {
    UseCssSizes();
    const auto arrows = UpDown()->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The first arrow steps the number up from 12 to 13. The two Down keys that follow step it to
    // 11.
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(Number()->text(), QStringLiteral("13"));
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 13px;"));
    QTest::keyClick(Number(), Qt::Key_Down);
    QTest::keyClick(Number(), Qt::Key_Down);
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 11px;"));
}

TEST_F(SizeLists, CssNumberSurvivesAStyleRoundTrip) {
    // Back in CSS form the style's regeneration runs before the lists are refilled, while the
    // unit list still holds FONT sizes: the up-down's position is written, and it is the number
    // in its box.
    UseCssSizes();
    TypeNumber(QStringLiteral("20"));
    // Switching to FONT and back to CSS refills the lists. The number typed must outlive that
    // refill.
    Click("RG_Style0");
    Click("RG_Style1");
    EXPECT_EQ(Number()->text(), QStringLiteral("20"));
    EXPECT_EQ(Sizes()->currentText(), QStringLiteral("ピクセル"));
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 20px;"));
}

TEST_F(SizeLists, TabbingOntoUseSizeOrStyleKeepsTheChosenSize) {
    struct Case {
        const char* from;
        const char* entered;
    };
    // A Tab from CB_Italic lands on CB_UseSize, and one from CB_AutoEnter lands on RG_Style1.
    // Focus arriving there must not change the chosen size.
    const Case cases[] = {{"CB_Italic", "CB_UseSize"}, {"CB_AutoEnter", "RG_Style1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        UseCssSizes();
        QTest::keyClick(Sizes(), Qt::Key_Down);
        TypeNumber(QStringLiteral("1.5"));
        ASSERT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 1.5in;"));
        auto* from = Find<QWidget>(c.from);
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Find<QWidget>(c.entered));
        EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 1.5in;"));
        EXPECT_EQ(Sizes()->currentText(), QStringLiteral("インチ"));
        EXPECT_EQ(Number()->text(), QStringLiteral("1.5"));
        // Restores the FONT form and turns sizes off, so UseCssSizes turns them on again in the
        // next case.
        Click("RG_Style0");
        Click("CB_UseSize");
    }
}

// Back in the FONT form, the list starts again at 3, not at the +4 chosen before the switch.
TEST_F(SizeLists, SwitchingTheStyleRefillsTheLists) {
    Click("CB_UseSize");
    QTest::keyClick(Sizes(), Qt::Key_End);
    Click("RG_Style1");
    EXPECT_EQ(Sizes()->currentText(), QStringLiteral("ピクセル"));
    EXPECT_EQ(CssOpening(), QStringLiteral("<SPAN\nSTYLE=\"font-size: 12px;"));
    Click("RG_Style0");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Sizes()->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(Body().startsWith(QStringLiteral("<FONT size=\"3\"><FONT\nCOLOR=")));
}
