// The colour stops on the strip: which press and release open the dialog, for which colour, and
// what the window does when the dialog closes.
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/app/MainFormFixture.h"

using namespace tintwave;

namespace {

// Inside the start, end and middle markers with the design sizes (372 x 46).
const QPoint OnStart(16, 23), OnEnd(355, 23), OnMiddle(186, 23);

}  // namespace

// Fixture that drives the gradation picture with raw mouse events, so a test can split a click
// into a press and a release at different points or with different buttons.
class StripStops : public MainForm {
  protected:
    TPictureView* Gradation() const { return Find<TPictureView>("I_Gradation"); }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Gradation(), button, {}, at);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Gradation(), button, {}, at);
    }
    // A press followed by a release at the same point, the only pairing that the tests below
    // expect to open the dialog.
    void ClickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Press(at, button);
        Release(at, button);
    }
};

// Target 0 is the start stop and 2 the end stop; each opens with its current colour, red and blue
// by default.
TEST_F(StripStops, SameMarkerOpensTheDialogForItsColour) {
    ClickAt(OnStart);
    ClickAt(OnEnd);
    ASSERT_EQ(DialogShowings.size(), 2u);
    EXPECT_EQ(DialogShowings[0].ColorTarget, 0);
    EXPECT_EQ(DialogShowings[0].CurrentColor, RGBColor(0xFF, 0, 0));
    EXPECT_EQ(DialogShowings[1].ColorTarget, 2);
    EXPECT_EQ(DialogShowings[1].CurrentColor, RGBColor(0, 0, 0xFF));
}

// Three left presses released elsewhere, then whole clicks with the right and middle buttons; none
// of these counts as a marker click.
TEST_F(StripStops, PressAndReleaseOnDifferentPlacesOpenNothing) {
    Press(OnStart);
    Release(OnEnd);
    Press(OnEnd);
    Release(QPoint(200, 23));
    Press(QPoint(200, 23));
    Release(OnStart);
    ClickAt(OnStart, Qt::RightButton);
    ClickAt(OnEnd, Qt::MiddleButton);
    EXPECT_TRUE(DialogShowings.empty());
}

// In two-colour mode the middle marker neither opens the dialog nor shows the hand cursor.
TEST_F(StripStops, MiddleMarkerWorksOnlyInThreeColourMode) {
    ClickAt(OnMiddle);
    EXPECT_TRUE(DialogShowings.empty());
    QTest::mouseMove(Gradation(), OnMiddle);
    EXPECT_EQ(Gradation()->cursor().shape(), Qt::ArrowCursor);

    // After the mode switch the middle stop is target 1, with yellow as its default.
    Click("BB_GraModeChange");
    QTest::mouseMove(Gradation(), OnMiddle + QPoint(1, 0));
    EXPECT_EQ(Gradation()->cursor().shape(), Qt::PointingHandCursor);
    ClickAt(OnMiddle);
    ASSERT_EQ(DialogShowings.size(), 1u);
    EXPECT_EQ(DialogShowings[0].ColorTarget, 1);
    EXPECT_EQ(DialogShowings[0].CurrentColor, RGBColor(0xFF, 0xFF, 0));
}

// Each pair straddles one edge. The start zone runs from x 2 to 30 and y 9 to 37 around (16, 23),
// and the end zone from x 341 to 369. The first point of each pair opens; the second, one pixel
// further out, does not.
TEST_F(StripStops, ZonesAreTheInsidesOfTheMarkers) {
    struct Case {
        QPoint at;
        bool opens;
    };
    const Case cases[] = {
        {{2, 23}, true},   {{1, 23}, false},   {{30, 23}, true},  {{31, 23}, false},
        {{16, 9}, true},   {{16, 8}, false},   {{16, 37}, true},  {{16, 38}, false},
        {{341, 23}, true}, {{340, 23}, false}, {{369, 23}, true}, {{370, 23}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        DialogShowings.clear();
        QTest::mouseMove(Gradation(), c.at);
        // The hand cursor shows exactly where a click opens the dialog.
        EXPECT_EQ(Gradation()->cursor().shape(),
                  c.opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
        ClickAt(c.at);
        EXPECT_EQ(DialogShowings.size(), c.opens ? 1u : 0u);
    }
}

// The dialog answers with green, so one click stores the start colour and redraws both the strip
// and the markup.
TEST_F(StripStops, OkStoresTheColourThenStripAndMarkupFollow) {
    TypeText(QStringLiteral("ab"));
    AnswerDialogWith(QStringLiteral("#00ff00"));
    ClickAt(OnStart);
    EXPECT_EQ(F_Main->Settings().StartColor, RGBColor(0, 0xFF, 0));
    EXPECT_EQ(Strip().pixelColor(0, 0), QColor(0, 255, 0));
    // The marker outline inverts the strip beneath it, so green there becomes magenta.
    EXPECT_EQ(Strip().pixelColor(1, 8), QColor(255, 0, 255));  // the marker, inverted
    EXPECT_TRUE(Body().startsWith(QStringLiteral("<FONT\nCOLOR=\"#00FF00\">a</FONT>")));
}

// Cancel still triggers a regeneration, so textChanged fires, while the markup, the strip and the
// stored end colour all stay as they were.
TEST_F(StripStops, CancelStillRegeneratesWithTheSameOutput) {
    TypeText(QStringLiteral("ab"));
    const QString markup = Markup();
    const QImage strip = Strip();
    QSignalSpy regenerated(Find<TPlainTextView>("RE_GradationResult"),
                           &TPlainTextView::textChanged);
    AnswerDialog = [this] {
        // Edits are typed, then thrown away.
        auto* field = F_SetColor->findChild<QLineEdit*>(QStringLiteral("E_ColorText"));
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("00ff00"));
        QTest::mouseClick(F_SetColor->findChild<QPushButton*>(QStringLiteral("B_Cancel")),
                          Qt::LeftButton);
    };
    ClickAt(OnEnd);
    ASSERT_EQ(DialogShowings.size(), 1u);
    EXPECT_GT(regenerated.count(), 0);
    EXPECT_EQ(Markup(), markup);
    EXPECT_EQ(Strip(), strip);
    EXPECT_EQ(F_Main->Settings().EndColor, RGBColor(0, 0, 0xFF));
}
