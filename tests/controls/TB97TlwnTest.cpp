/*
 * Checks a pure helper that shifts a window rectangle onto a work area, and a tool window owned by
 * a shown form. The fixture builds the form and its child tool window, then waits until the form
 * is active so that visibility and mouse tests run against a live window. The tests cover several
 * things: when the tool window is on screen (owner shown, application active), how the close
 * button reacts, how its placement record reads back and restores, and where it floats relative to
 * the owner.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "controls/TB97Tlwn.h"

namespace {

// The table expects right and bottom overhangs to be undone before left and top are clamped. A
// 1200-wide window at x=300 first shifts to x=-200, then clamps to 0, so a window larger than the
// area ends at (0,0). With onlyWhenOutside set, a window that overlaps the area stays put. One at
// x=1000 touches nothing, because QRect(0,0,1000,800) ends at x=999, so it is moved to 800.
TEST(MovedOntoWorkArea, ShiftsRightAndBottomFirstThenLeftAndTop) {
    const QRect work(0, 0, 1000, 800);
    struct Case {
        const char* what;
        QRect window;
        bool onlyWhenOutside;
        QPoint topLeft;
    };
    const Case cases[] = {
        {"inside", {100, 100, 200, 100}, false, {100, 100}},
        {"past the right edge", {900, 100, 200, 100}, false, {800, 100}},
        {"past the bottom edge", {100, 750, 200, 100}, false, {100, 700}},
        {"before the left and top", {-50, -20, 200, 100}, false, {0, 0}},
        {"larger than the work area", {300, 300, 1200, 900}, false, {0, 0}},
        {"overlapping, only when outside", {900, 750, 200, 100}, true, {900, 750}},
        {"wholly outside, only when outside", {-3000, 2000, 200, 100}, true, {0, 700}},
        {"touching nothing to the right", {1000, 0, 200, 100}, true, {800, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect moved = MovedOntoWorkArea(c.window, work, c.onlyWhenOutside);
        EXPECT_EQ(moved.topLeft(), c.topLeft);
        // Every case expects the size to be untouched; only the position moves.
        EXPECT_EQ(moved.size(), c.window.size());
    }
}

// A shown, active form owning a visible tool window.
struct Owned : ::testing::Test {
    QWidget form;
    // The form is declared first, so it exists before the tool window is parented to it; as a Qt
    // parent it also deletes the tool window.
    TToolWindow97* tool = new TToolWindow97(&form);

    void SetUp() override {
        tool->setObjectName(QStringLiteral("IEView"));
        tool->setWindowTitle(QStringLiteral("Internet Explorer View"));
        // The test checks the 493x84 client size again in the placement record below.
        tool->SetClientAreaSize({493, 84});
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QRect WorkArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// isVisible() is Qt's on-screen state, while Visible() is the window's own setting. Hiding the
// owner clears the first but keeps the second, so showing the owner again brings the tool window
// back.
TEST_F(Owned, OnScreenOnlyWhileVisibleWithItsOwnerShownAndTheApplicationActive) {
    tool->setVisible(false);
    EXPECT_FALSE(tool->isVisible());
    tool->setVisible(true);
    EXPECT_TRUE(tool->isVisible());
    form.hide();
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(tool->Visible());
    form.show();
    // Right after the owner, once it is on screen.
    EXPECT_TRUE(QTest::qWaitFor([this] { return tool->isVisible(); }));
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(tool->isVisible());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(tool->isVisible());
    // With hiding on inactivity turned off, an inactive application leaves the window shown. The
    // final activation puts the application state back for any later test.
    tool->SetHideWhenInactive(false);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(tool->isVisible());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
}

TEST_F(Owned, CloseButtonHidesOnAReleaseOverIt) {
    tool->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
    auto* close = tool->findChild<QToolButton*>(QStringLiteral("CloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    QSignalSpy closed(tool, &TToolWindow97::Closed);

    QTest::mousePress(close, Qt::LeftButton);
    // The release lands 20 pixels left of the button, so it is not over it. The test expects no
    // hide and no Closed signal.
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(-20, 5));
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(closed.count(), 0);

    // A full press and release on the button clears both visibility states and emits Closed
    // exactly once.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(tool->Visible());
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(Owned, PlacementRecordAndRestore) {
    const QRect work = WorkArea();
    tool->move(work.topLeft() + QPoint(40, 30));
    tool->setVisible(false);
    // The record's name comes from the object name set in SetUp. The test expects a hidden,
    // never-docked window to report DockedTo "+", row 0 and position -1, with its float position
    // in screen coordinates.
    const TToolWindowPlacement saved = tool->Placement();
    EXPECT_EQ(saved.Name, QStringLiteral("IEView"));
    EXPECT_FALSE(saved.Visible);
    EXPECT_EQ(saved.DockedTo, QStringLiteral("+"));
    EXPECT_EQ(saved.DockRow, 0);
    EXPECT_EQ(saved.DockPos, -1);
    EXPECT_EQ(QPoint(saved.FloatLeft, saved.FloatTop), work.topLeft() + QPoint(40, 30));
    EXPECT_EQ(QSize(saved.ClientWidth, saved.ClientHeight), QSize(493, 84));
    EXPECT_TRUE(saved.Resizable);

    TToolWindowPlacement restored = saved;
    restored.DockRow = 2;
    restored.DockPos = 7;
    restored.FloatLeft = work.left() + 10;
    restored.FloatTop = work.top() + 20;
    restored.ClientWidth = 300;
    // The expected result raises a height of 10 to 32 and keeps the width of 300. DockRow and
    // DockPos are stored as given even though the window floats.
    restored.ClientHeight = 10;  // below the least client height
    tool->FloatAt(restored);
    const TToolWindowPlacement now = tool->Placement();
    EXPECT_EQ(QPoint(now.FloatLeft, now.FloatTop), work.topLeft() + QPoint(10, 20));
    EXPECT_EQ(QSize(now.ClientWidth, now.ClientHeight), QSize(300, 32));
    EXPECT_EQ(tool->ClientArea()->size(), QSize(300, 32));
    EXPECT_EQ(now.DockRow, 2);
    EXPECT_EQ(now.DockPos, 7);

    // A monitor that is gone: brought back onto the work area.
    restored.FloatLeft = work.right() + 5000;
    restored.FloatTop = work.top() + 20;
    tool->FloatAt(restored);
    EXPECT_TRUE(work.contains(tool->geometry())) << tool->x() << "," << tool->y();

    // A fixed-size window keeps its client size.
    tool->SetResizable(false);
    restored.FloatLeft = work.left();
    restored.ClientWidth = 100;
    restored.ClientHeight = 100;
    tool->FloatAt(restored);
    EXPECT_EQ(tool->ClientAreaSize(), QSize(300, 32));
}

TEST_F(Owned, FloatsAtItsDesignPositionInTheOwner) {
    form.move(WorkArea().topLeft() + QPoint(20, 20));
    tool->FloatAtDesignPosition({130, 327});
    // The design position is in the form's coordinates: it is mapped to the screen and then moved
    // onto the work area without the onlyWhenOutside shortcut.
    const QRect expected = MovedOntoWorkArea(
        QRect(form.mapToGlobal(QPoint(130, 327)), tool->size()), WorkArea(), false);
    EXPECT_EQ(tool->pos(), expected.topLeft());
}

}  // namespace
