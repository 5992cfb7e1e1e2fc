// The application object's error report and the system colours it resolves.
#include <gtest/gtest.h>

#include <QPalette>
#include <stdexcept>

#include "Application.h"
#include "MainFormFixture.h"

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
