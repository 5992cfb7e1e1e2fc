// The application object: window titles, the forms' face, its error report and the system
// colours it resolves.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QPalette>
#include <QTranslator>
#include <QWindow>
#include <stdexcept>

#include "app/Application.h"
#include "app/Translations.h"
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
    const QPalette original = QGuiApplication::palette();
    QPalette palette = original;
    const QColor face(0x12, 0x34, 0x56), text(0xAB, 0xCD, 0xEF);
    palette.setColor(QPalette::Active, QPalette::Button, face);
    palette.setColor(QPalette::Active, QPalette::Text, text);
    QApplication::setPalette(palette);

    F_Main->Settings().StartColor = 0x8000000F;  // button face
    F_Main->Settings().EndColor = 0x80000008;    // window text
    TypeText(QStringLiteral("ab"));
    Click("BB_GraModeChange");
    Click("BB_GraModeChange");  // back to two colours, the strip drawn again
    EXPECT_EQ(Body(),
              QStringLiteral("<FONT\nCOLOR=\"#123456\">a</FONT><FONT\nCOLOR=\"#ABCDEF\">b</FONT>"));
    EXPECT_EQ(Strip().pixelColor(0, 0), face);
    QApplication::setPalette(original);
}

TEST_F(MainForm, WindowsShowTheirOwnTitlesOnly) {
    EXPECT_EQ(F_Main->windowHandle()->title(), QStringLiteral("Tintwave"));
    QString dialogTitle;
    AnswerDialog = [this, &dialogTitle] {
        dialogTitle = F_SetColor->windowHandle()->title();
        F_SetColor->reject();
    };
    F_SetColor->ShowModal();
    EXPECT_EQ(F_SetColor->windowTitle(), QStringLiteral("カラーの指定"));
    EXPECT_EQ(dialogTitle, QStringLiteral("カラーの指定"));

    // A display name of the program's own would be appended by Qt to every title not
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

TEST(QtTranslations, JapaneseWindowsGetQtsDialogsInJapanese) {
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    EXPECT_EQ(InstallQtTranslations(*qApp, QLocale(QLocale::English)), nullptr);
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));

    QTranslator* japanese = InstallQtTranslations(*qApp, QLocale(QLocale::Japanese));
    ASSERT_NE(japanese, nullptr) << "Qt's Japanese translations are not installed";
    EXPECT_EQ(cancel(), QStringLiteral("キャンセル"));
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
}
