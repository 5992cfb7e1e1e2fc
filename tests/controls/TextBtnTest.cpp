/*
 * Drives a link-style text button with single mouse events and checks, after each one, which of
 * its fonts it shows and how many Click signals it has emitted. Fixture places the button in a
 * larger parent so that moves can leave it. Its Expected maps each Shown value to the button's own
 * font, and RunSteps replays a table of steps against a single signal spy. The tests cover hover
 * and press fonts, a release after dragging off, the button with its link behaviour turned off,
 * and when a new hover font takes effect.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/TextBtn.h"

namespace {

enum class Shown { Link, Hover, Down };

// One mouse event on the button (positions in its coordinates), or a move in its parent.
enum class Act { Move, Press, Release, RightClick, MoveInParent };

struct Step {
    const char* what;
    Act act;
    QPoint at;
    Shown shown;
    // The count is cumulative, because RunSteps creates one spy before the first step.
    int clicks;  // so far
};

// The button as the preview window lays it out, in a window with room around it.
struct Fixture {
    QWidget parent;
    TTextBtn* button = new TTextBtn(&parent);

    Fixture() {
        parent.resize(300, 100);
        // The button is 109x12 at (162,3), so Inside at (50,6) lies on it and Below at y=40 lies
        // past its bottom edge.
        button->setGeometry(162, 3, 109, 12);
        button->setText(QStringLiteral("プレビューの更新"));
        QFont face;
        face.setPixelSize(12);
        QFont bold = face;
        bold.setBold(true);
        bold.setUnderline(true);
        // ShowFont sets what is drawn now, separately from the stored link, hover and mouse-down
        // fonts. Hover and mouse-down differ only in colour, and link matches the starting font.
        button->ShowFont({face, Qt::blue});
        button->SetHoverFont({bold, Qt::blue});
        button->SetMouseDownFont({bold, Qt::red});
        button->SetLinkFont({face, Qt::blue});
        parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    // Only colour, bold and underline are compared, which is enough to tell the three configured
    // fonts apart.
    bool Shows(const TTextBtnFont& font) const {
        const TTextBtnFont shown = button->ShownFont();
        return shown.Color == font.Color && shown.Font.bold() == font.Font.bold() &&
               shown.Font.underline() == font.Font.underline();
    }
    // Link falls through to the return after the switch; the cases cover every enumerator, so no
    // default branch is needed.
    const TTextBtnFont& Expected(Shown shown) const {
        switch (shown) {
            case Shown::Hover:
                return button->HoverFont();
            case Shown::Down:
                return button->MouseDownFont();
            case Shown::Link:
                break;
        }
        return button->LinkFont();
    }
};

void RunSteps(Fixture& f, std::initializer_list<Step> steps) {
    QSignalSpy clicks(f.button, &TTextBtn::Click);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.act) {
            case Act::Move:
                QTest::mouseMove(f.button, step.at);
                break;
            case Act::Press:
                QTest::mousePress(f.button, Qt::LeftButton, {}, step.at);
                break;
            case Act::Release:
                QTest::mouseRelease(f.button, Qt::LeftButton, {}, step.at);
                break;
            case Act::RightClick:
                QTest::mouseClick(f.button, Qt::RightButton, {}, step.at);
                break;
            case Act::MoveInParent:
                QTest::mouseMove(&f.parent, step.at);
                break;
        }
        EXPECT_TRUE(f.Shows(f.Expected(step.shown)));
        EXPECT_EQ(clicks.count(), step.clicks);
    }
}

const QPoint Inside(50, 6);
const QPoint Below(50, 40);  // off the button, in its parent

TEST(TextBtn, FontFollowsTheMouseAndAReleaseOverItClicks) {
    Fixture f;
    // Moving while the button is held switches back from the mouse-down font to the hover font. A
    // release over the button then shows the link font and emits one Click, and the next move
    // hovers again.
    RunSteps(f, {
                    {"enter", Act::Move, Inside, Shown::Hover, 0},
                    {"press", Act::Press, Inside, Shown::Down, 0},
                    {"move held", Act::Move, Inside + QPoint(3, 0), Shown::Hover, 0},
                    {"release over it", Act::Release, Inside + QPoint(3, 0), Shown::Link, 1},
                    {"next move", Act::Move, Inside + QPoint(6, 0), Shown::Hover, 1},
                    {"leave", Act::MoveInParent, QPoint(20, 60), Shown::Link, 1},
                });
}

TEST(TextBtn, ReleaseAfterDraggingOffDoesNotClick) {
    Fixture f;
    // Dragging off while held still shows the hover font; the release off the button shows the
    // link font without a click. A right click changes nothing.
    RunSteps(f, {
                    {"enter", Act::Move, Inside, Shown::Hover, 0},
                    {"press", Act::Press, Inside, Shown::Down, 0},
                    {"drag off", Act::Move, Below, Shown::Hover, 0},
                    {"release off", Act::Release, Below, Shown::Link, 0},
                    {"right click", Act::RightClick, Inside, Shown::Link, 0},
                });
}

TEST(TextBtn, WithoutLinkNoMouseEventChangesTheFont) {
    Fixture f;
    // With the link behaviour off, the test expects the shown font to stay fixed through press,
    // release and leave, while the release still emits Click.
    f.button->SetLink(false);
    const TTextBtnFont before = f.button->ShownFont();
    QSignalSpy clicks(f.button, &TTextBtn::Click);
    QTest::mouseMove(f.button, Inside);
    QTest::mousePress(f.button, Qt::LeftButton, {}, Inside);
    EXPECT_TRUE(f.Shows(before));
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, Inside);
    QTest::mouseMove(&f.parent, QPoint(20, 60));
    EXPECT_TRUE(f.Shows(before));
    EXPECT_EQ(clicks.count(), 1);
    // The hover font is forced on first, so switching the link behaviour back on is seen to reset
    // the display to the link font.
    f.button->ShowFont(f.button->HoverFont());
    f.button->SetLink(true);
    EXPECT_TRUE(f.Shows(f.button->LinkFont()));
}

TEST(TextBtn, ANewHoverFontShowsAtTheNextMove) {
    Fixture f;
    QTest::mouseMove(f.button, Inside);
    TTextBtnFont green = f.button->HoverFont();
    green.Color = Qt::green;
    // Replacing the hover font while hovering does not repaint: the old blue stays until the next
    // mouse move picks up green.
    f.button->SetHoverFont(green);
    EXPECT_EQ(f.button->ShownFont().Color, QColor(Qt::blue));
    QTest::mouseMove(f.button, Inside + QPoint(1, 0));
    EXPECT_EQ(f.button->ShownFont().Color, QColor(Qt::green));
}

}  // namespace
