#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/TextBtn.h"

namespace {

enum class Shown { Link, Hover, Down };

struct Step {
    const char* what;
    std::function<void(QWidget& parent, TTextBtn& button)> act;
    Shown shown;
    int clicks;
};

// The button as the preview window lays it out, in a window with room around it.
struct Fixture {
    QWidget parent;
    TTextBtn* button = new TTextBtn(&parent);

    Fixture() {
        parent.resize(300, 100);
        button->setGeometry(162, 3, 109, 12);
        button->setText(QStringLiteral("プレビューの更新"));
        QFont face;
        face.setPixelSize(12);
        QFont bold = face;
        bold.setBold(true);
        bold.setUnderline(true);
        button->ShowFont({face, Qt::blue});
        button->SetHoverFont({bold, Qt::blue});
        button->SetMouseDownFont({bold, Qt::red});
        button->SetLinkFont({face, Qt::blue});
        parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }

    bool Shows(const TTextBtnFont& font) const {
        const TTextBtnFont shown = button->ShownFont();
        return shown.Color == font.Color && shown.Font.bold() == font.Font.bold() &&
               shown.Font.underline() == font.Font.underline();
    }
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

const QPoint Inside(50, 6);
const QPoint Outside(20, 60);  // in the parent, below the button

void RunSteps(Fixture& f, std::initializer_list<Step> steps) {
    QSignalSpy clicks(f.button, &TTextBtn::Click);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(f.parent, *f.button);
        EXPECT_TRUE(f.Shows(f.Expected(step.shown)));
        EXPECT_EQ(clicks.count(), step.clicks);
    }
}

TEST(TextBtn, FontFollowsTheMouseAndAReleaseOverItClicks) {
    Fixture f;
    RunSteps(
        f,
        {
            {"enter", [](QWidget&, TTextBtn& b) { QTest::mouseMove(&b, Inside); }, Shown::Hover, 0},
            {"press",
             [](QWidget&, TTextBtn& b) { QTest::mousePress(&b, Qt::LeftButton, {}, Inside); },
             Shown::Down, 0},
            {"move held",
             [](QWidget&, TTextBtn& b) { QTest::mouseMove(&b, Inside + QPoint(3, 0)); },
             Shown::Hover, 0},
            {"release over it",
             [](QWidget&, TTextBtn& b) {
                 QTest::mouseRelease(&b, Qt::LeftButton, {}, Inside + QPoint(3, 0));
             },
             Shown::Link, 1},
            {"next move",
             [](QWidget&, TTextBtn& b) { QTest::mouseMove(&b, Inside + QPoint(6, 0)); },
             Shown::Hover, 1},
            {"leave", [](QWidget& p, TTextBtn&) { QTest::mouseMove(&p, Outside); }, Shown::Link, 1},
        });
}

TEST(TextBtn, ReleaseAfterDraggingOffDoesNotClick) {
    Fixture f;
    RunSteps(
        f,
        {
            {"enter", [](QWidget&, TTextBtn& b) { QTest::mouseMove(&b, Inside); }, Shown::Hover, 0},
            {"press",
             [](QWidget&, TTextBtn& b) { QTest::mousePress(&b, Qt::LeftButton, {}, Inside); },
             Shown::Down, 0},
            {"drag off", [](QWidget&, TTextBtn& b) { QTest::mouseMove(&b, QPoint(50, 40)); },
             Shown::Hover, 0},
            {"release off",
             [](QWidget&, TTextBtn& b) {
                 QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(50, 40));
             },
             Shown::Link, 0},
            {"right click",
             [](QWidget&, TTextBtn& b) { QTest::mouseClick(&b, Qt::RightButton, {}, Inside); },
             Shown::Link, 0},
        });
}

TEST(TextBtn, WithoutLinkNoMouseEventChangesTheFont) {
    Fixture f;
    f.button->SetLink(false);
    const TTextBtnFont before = f.button->ShownFont();
    QSignalSpy clicks(f.button, &TTextBtn::Click);
    QTest::mouseMove(f.button, Inside);
    QTest::mousePress(f.button, Qt::LeftButton, {}, Inside);
    EXPECT_TRUE(f.Shows(before));
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, Inside);
    QTest::mouseMove(&f.parent, Outside);
    EXPECT_TRUE(f.Shows(before));
    EXPECT_EQ(clicks.count(), 1);
    f.button->ShowFont(f.button->HoverFont());
    f.button->SetLink(true);
    EXPECT_TRUE(f.Shows(f.button->LinkFont()));
}

TEST(TextBtn, ANewHoverFontShowsAtTheNextMove) {
    Fixture f;
    QTest::mouseMove(f.button, Inside);
    TTextBtnFont green = f.button->HoverFont();
    green.Color = Qt::green;
    f.button->SetHoverFont(green);
    EXPECT_EQ(f.button->ShownFont().Color, QColor(Qt::blue));
    QTest::mouseMove(f.button, Inside + QPoint(1, 0));
    EXPECT_EQ(f.button->ShownFont().Color, QColor(Qt::green));
}

}  // namespace
