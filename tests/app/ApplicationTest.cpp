// The application object: window titles, the forms' face, its error report and the system
// colours it resolves.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QWindow>
#include <stdexcept>

#include "app/Application.h"
#include "tests/app/MainFormFixture.h"

namespace {

class Throwing : public QObject {
  protected:
    bool event(QEvent*) override { throw std::runtime_error("the disk is full"); }
};

}  // namespace

TEST_F(MainForm, ErrorInAHandlerIsReportedAndTheProgramGoesOn) {
    Throwing receiver;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QApplication::sendEvent(&receiver, &event));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("the disk is full")});
    Messages.clear();
}

TEST_F(MainForm, SystemColoursFollowThePalette) {
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    const QColor text = QGuiApplication::palette().color(QPalette::Active, QPalette::Text);
    EXPECT_EQ(tintwave::ColorToRGB(0x8000000F),
              tintwave::RGBColor(face.red(), face.green(), face.blue()));
    EXPECT_EQ(tintwave::ColorToRGB(0x80000008),
              tintwave::RGBColor(text.red(), text.green(), text.blue()));
}

TEST_F(MainForm, WindowsShowTheirOwnTitlesOnly) {
    EXPECT_EQ(F_Main->windowHandle()->title(), QStringLiteral("Tintwave"));
    QString dialogTitle;
    AnswerDialog = [&dialogTitle] {
        dialogTitle = F_SetColor->windowHandle()->title();
        F_SetColor->reject();
    };
    F_SetColor->ShowModal();
    EXPECT_EQ(F_SetColor->windowTitle(), QStringLiteral("カラーの指定"));
    EXPECT_EQ(dialogTitle, QStringLiteral("カラーの指定"));

    // A display name of the program's own would be appended by the platform to every title not
    // ending in it; without one it follows the name, which titles untitled message boxes.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Tintwave"));
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("Tintwave"));
}

TEST_F(MainForm, MainWindowUsesTheDesignedFaceTwelvePixelsHigh) {
    // Where the designed face is missing, the one with its metrics stands in.
    const QFontInfo face(F_Main->font());
    if (!QFontDatabase::families().contains(QStringLiteral("ＭＳ Ｐゴシック"))) {
        EXPECT_EQ(face.family(), QStringLiteral("IPAPGothic"));
    }
    EXPECT_EQ(face.pixelSize(), 12);
}
