// Typing, the option controls, the mode button and the preview, driven as a user would.
#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include "app/AppIcon.h"
#include "engine/Markup.h"
#include "engine/qt/QImageCanvas.h"
#include "engine/qt/SystemColors.h"
#include "tests/app/MainFormFixture.h"

using namespace tintwave;

namespace {

// The body for "ab" with the default options: red to blue, tags in capitals, and a line break
// inside each opening tag.
const QString TwoColourAB =
    QStringLiteral("<FONT\nCOLOR=\"#FF0000\">a</FONT><FONT\nCOLOR=\"#0000FF\">b</FONT>");

}  // namespace

TEST_F(MainForm, StartsWithDesignStateAndEmptyOutput) {
    EXPECT_EQ(F_Main->windowTitle(), QStringLiteral("Tintwave"));
    EXPECT_EQ(F_Main->size(), QSize(520, 384));
    EXPECT_EQ(Find<QPushButton>("BB_GraModeChange")->text(), QStringLiteral("3色モード(&M)"));
    EXPECT_EQ(Find<QWidget>("I_DDIcon")->toolTip(),
              QStringLiteral("ダブルクリックすると、クリップボードへコピーします"));
    EXPECT_TRUE(Markup().isEmpty());
    // With no text the preview is shrunk to 1 x 1.
    EXPECT_EQ(Find<QWidget>("I_Preview")->size(), QSize(1, 1));
    EXPECT_EQ(Strip().size(), QSize(372, 46));
}

TEST_F(MainForm, TheWindowOwnsItsOneColourDialog) {
    EXPECT_EQ(F_Main->findChildren<TF_SetColor*>().size(), 1);
    EXPECT_EQ(F_SetColor->parentWidget(), F_Main.get());
    // The pointer turns null once the dialog is destroyed, which shows that destroying the window
    // also deletes its child dialog.
    const QPointer<TF_SetColor> dialog = F_SetColor;
    F_Main.reset();
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(MainForm, TypingShowsTheEnginesMarkupAndPreview) {
    TypeText(QStringLiteral("ab"));
    EXPECT_EQ(Body(), TwoColourAB);
    EXPECT_TRUE(Markup().startsWith(QStringLiteral("<!--Tintwave(")));

    // The preview is the engine's picture for the same settings.
    GradationSettings settings = F_Main->Settings();
    QImageCanvas expected;
    GradationResult result;
    // The same settings go through the engine directly. Its markup ends lines with "\r\n" while
    // the box holds "\n", hence the replace before comparing.
    GenerateGradation(settings, PaletteSystemColor, expected, true, result);
    EXPECT_EQ(
        QString::fromStdString(result.Markup).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        Markup());
    auto* preview = Find<TPictureView>("I_Preview");
    EXPECT_EQ(preview->size(), QSize(result.PreviewWidth, result.PreviewHeight));
    EXPECT_EQ(preview->Picture(), expected.Image());
    QWidget* pane = Find<QScrollArea>("SB_Preview")->viewport();
    EXPECT_EQ(pane->palette().color(pane->backgroundRole()), QColor(Qt::white));

    // Emptying the text empties the markup and shrinks the preview, keeping its old picture.
    Find<QLineEdit>("E_GraText")->selectAll();
    QTest::keyClick(Find<QLineEdit>("E_GraText"), Qt::Key_Delete);
    EXPECT_TRUE(Markup().isEmpty());
    EXPECT_EQ(preview->size(), QSize(1, 1));
    // Only the size is reset; the picture drawn for "ab" is still held.
    EXPECT_EQ(preview->Picture(), expected.Image());
}

TEST_F(MainForm, EveryOptionRegeneratesTheMarkup) {
    struct Case {
        const char* control;
        const char* undo;
        QString expected;
    };
    // Each control is clicked and then undone before the next case. A check box is undone by
    // clicking it again, and a radio group by clicking its other item, so every case starts from
    // TwoColourAB.
    const Case cases[] = {
        {"CB_AutoEnter", "CB_AutoEnter",
         QStringLiteral("<FONT COLOR=\"#FF0000\">a</FONT><FONT COLOR=\"#0000FF\">b</FONT>")},
        {"RG_TagCase1", "RG_TagCase0",
         QStringLiteral("<font\ncolor=\"#FF0000\">a</font><font\ncolor=\"#0000FF\">b</font>")},
        {"CB_Bold", "CB_Bold", QStringLiteral("<B>") + TwoColourAB + QStringLiteral("</B>")},
        {"CB_Italic", "CB_Italic", QStringLiteral("<I>") + TwoColourAB + QStringLiteral("</I>")},
        {"RG_Style1", "RG_Style0",
         QStringLiteral("<SPAN\nSTYLE=\"COLOR: #FF0000\">a</SPAN>"
                        "<SPAN\nSTYLE=\"COLOR: #0000FF\">b</SPAN>")},
    };
    TypeText(QStringLiteral("ab"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Click(c.control);
        EXPECT_EQ(Body(), c.expected);
        Click(c.undo);
        EXPECT_EQ(Body(), TwoColourAB);
    }
}

TEST_F(MainForm, FontNameIsThePreviewFontsFace) {
    TypeText(QStringLiteral("a"));
    Click("CB_UseFont");
    // The face is read from the settings rather than named here, so the test holds for whatever
    // face the preview font got.
    const QString face = QString::fromStdString(F_Main->Settings().PrvFont.Face);
    ASSERT_FALSE(face.isEmpty());
    EXPECT_TRUE(
        Body().startsWith(QStringLiteral("<FONT\nface=\"") + face + QStringLiteral("\"><FONT")))
        << Body().toStdString();
}

TEST_F(MainForm, ModeButtonNamesTheOtherModeAndRedrawsTheStrip) {
    auto* button = Find<QPushButton>("BB_GraModeChange");
    TypeText(QStringLiteral("abcde"));
    // (0, 0, 255) is (255, 255, 0) with each channel inverted; the pixel at (171, 8) takes that
    // colour only while the strip shows a middle stop.
    const QColor middleMarker(0, 0, 255);  // inverse of yellow
    EXPECT_NE(Strip().pixelColor(171, 8), middleMarker);

    Click("BB_GraModeChange");
    EXPECT_EQ(button->text(), QStringLiteral("2色モード(&M)"));
    EXPECT_EQ(F_Main->Settings().GradationMode, ColorCount::Three);
    EXPECT_EQ(Strip().pixelColor(171, 8), middleMarker);
    // With five letters in three-colour mode, the middle letter "c" gets the middle colour,
    // yellow.
    EXPECT_TRUE(Body().contains(QStringLiteral("#FFFF00\">c<")));

    Click("BB_GraModeChange");
    EXPECT_EQ(button->text(), QStringLiteral("3色モード(&M)"));
    EXPECT_NE(Strip().pixelColor(171, 8), middleMarker);
    EXPECT_FALSE(Body().contains(QStringLiteral("#FFFF00")));
}

TEST_F(MainForm, SetGradationModeIgnoresOtherValues) {
    // 7 names no mode, so the mode stays at two colours and the button still offers three.
    F_Main->SetGradationMode(ColorCount{7});
    EXPECT_EQ(F_Main->Settings().GradationMode, ColorCount::Two);
    EXPECT_EQ(Find<QPushButton>("BB_GraModeChange")->text(), QStringLiteral("3色モード(&M)"));
}

TEST_F(MainForm, FocusEnteringAnOptionRegenerates) {
    TypeText(QStringLiteral("a"));
    QSignalSpy regenerated(Find<TPlainTextView>("RE_GradationResult"),
                           &TPlainTextView::textChanged);
    // A focus change for the Tab reason acts as keyboard entry into the control, without clicking
    // it.
    Find<QCheckBox>("CB_Bold")->setFocus(Qt::TabFocusReason);
    EXPECT_GT(regenerated.count(), 0);
    regenerated.clear();
    Find<QRadioButton>("RG_TagCase0")->setFocus(Qt::TabFocusReason);
    EXPECT_GT(regenerated.count(), 0);
    // Moving between the items of one radio group is no new entry.
    regenerated.clear();
    // RG_TagCase1 is in the same group as RG_TagCase0, which already has the focus, so this move
    // must not regenerate.
    Find<QRadioButton>("RG_TagCase1")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(regenerated.count(), 0);
}

// On a screen of ratio 1.5 or 2 the icon's picture holds more pixels than logical ones: all of
// it is drawn, in its logical 32 x 32, up to its four corners.
TEST_F(MainForm, DragIconIsDrawnWholeAtHighPixelRatios) {
    auto* icon = Find<TPictureView>("I_DDIcon");
    for (const qreal ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage picture =
            AppIconImage(32, ratio).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The picture's side is the logical 32 rounded up: 48 at a ratio of 1.5, 64 at 2.
        ASSERT_EQ(picture.size(), QSize(qCeil(32 * ratio), qCeil(32 * ratio)));
        icon->SetPicture(picture);
        QImage screen(picture.size(), QImage::Format_ARGB32_Premultiplied);
        screen.setDevicePixelRatio(ratio);
        screen.fill(Qt::transparent);
        // The image carries the ratio, so the widget is drawn at its logical size and each device
        // pixel can be compared with the picture's.
        icon->render(&screen, {}, {}, QWidget::DrawChildren);
        int differing = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                differing += screen.pixel(x, y) != picture.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(MainForm, StartsCentredOnTheScreenUnderThePointer) {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    ASSERT_NE(screen, nullptr);
    const QPoint offset = F_Main->frameGeometry().center() - screen->availableGeometry().center();
    // Two pixels of slack allow for rounding when the window is centred.
    EXPECT_LE(offset.manhattanLength(), 2);
}
