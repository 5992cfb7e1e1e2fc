// The about page: version text, logo, licence text and its hidden copy sequence.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "app/AppIcon.h"
#include "app/VersionInfo.h"
#include "png/GLDPNG.h"
#include "png/Stream.h"
#include "tests/app/MainFormFixture.h"

using namespace tintwave;

namespace {

// The one-line version text, which is also what the copy sequence puts on the clipboard.
const QString VersionText = QStringLiteral("Tintwave Ver.3.1.1 [build : 271] (beta1)");

}  // namespace

TEST(VersionInfo, TextAndEntries) {
    // With a single space as the separator, the name and the version share one line.
    EXPECT_EQ(BuildVersionString(QStringLiteral(" ")), VersionText);
    EXPECT_EQ(GetVersionValue(QStringLiteral("FileVersion")), QStringLiteral("3.1.1.271"));
    EXPECT_EQ(GetVersionValue(QStringLiteral("FileDescription")),
              QStringLiteral("HTMLでのグラデーションを作成します"));
    // An unknown entry is an error, not an empty string.
    EXPECT_THROW(GetVersionValue(QStringLiteral("NoSuchEntry")), std::logic_error);
}

TEST(AboutLogo, IsAnEightBitPictureTransparentAtIndex255) {
    InitAppResources();
    QFile file(QStringLiteral(":/logos/Image1.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    png::TCustomMemoryStream stream(bytes.constData(), bytes.size());
    png::TGLDPNG logo;
    logo.LoadFromStream(stream);
    EXPECT_EQ(logo.Width(), 312);
    EXPECT_EQ(logo.Height(), 45);
    EXPECT_EQ(logo.Picture().PixelFormat(), png::TPixelFormat::pf8bit);
    // Asserted rather than expected, so that index 255 surely exists in the palette.
    ASSERT_EQ(logo.Palette().size(), 256u);
    int transparent = 0;
    for (int y = 0; y < logo.Height(); ++y) {
        for (int x = 0; x < logo.Width(); ++x) {
            // Each pixel of index 255 must be fully clear, and every other pixel fully opaque.
            const bool clear = logo.Picture().PixelIndex(x, y) == 255;
            EXPECT_EQ(logo.AlphaAt(x, y), clear ? 0 : 255);
            transparent += clear;
        }
    }
    // Without any index-255 pixel, the loop above would pass trivially.
    EXPECT_GT(transparent, 0);
}

class AboutPage : public MainForm {
  protected:
    void SetUp() override {
        MainForm::SetUp();
        // Tab 1 holds the about page; it must be current before the click, so that the licence
        // viewport is shown.
        Find<QTabWidget>("PC_Main")->setCurrentIndex(1);
        // Focus as a user gives it: a click into the text.
        QTest::mouseClick(Licence()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // A known text, so that a copy made by the sequence shows as a change.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    QPlainTextEdit* Licence() const { return Find<QPlainTextEdit>("RE_Lisence"); }
    // One key down and up, with the modifiers held as they are: no Shift press of its own.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(Licence(), &press);
        QApplication::sendEvent(Licence(), &release);
    }
};

TEST_F(AboutPage, ShowsTheVersionInTwoLinesAndTheLogo) {
    // The label splits the name and the version over two lines, with the version indented by nine
    // spaces.
    EXPECT_EQ(Find<QLabel>("L_Version")->text().split(u'\n'),
              (QStringList{QStringLiteral("Tintwave"),
                           QStringLiteral("         Ver.3.1.1 [build : 271] (beta1)")}));
    EXPECT_EQ(Find<QLabel>("HTLabel3")->text(), QStringLiteral("http://tintwave.example.org/"));
    EXPECT_EQ(Find<QLabel>("HTLabel4")->text(), QStringLiteral("author@tintwave.example.org"));
    const QImage logo = Find<TPictureView>("Image1")->Picture();
    EXPECT_EQ(logo.size(), QSize(312, 45));
    // Only index 255 is clear in the logo, so a clear corner shows that this transparency survives
    // into the QImage.
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    EXPECT_TRUE(Licence()->toPlainText().startsWith(QStringLiteral("MIT License")));
    // Focus comes from the click in SetUp.
    EXPECT_TRUE(Licence()->hasFocus());
}

TEST_F(AboutPage, ShiftCopyPutsTheVersionOnTheClipboard) {
    // Each case lists keys with the modifiers reported for them; copies says whether the clipboard
    // should end up holding the version.
    struct Case {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        bool copies;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Case cases[] = {
        {"held throughout",
         {{Qt::Key_Shift, shift},
          {Qt::Key_C, shift},
          {Qt::Key_O, shift},
          {Qt::Key_P, shift},
          {Qt::Key_Y, shift}},
         true},
        {"shift pressed again",
         {{Qt::Key_Shift, shift},
          {Qt::Key_C, shift},
          {Qt::Key_O, shift},
          {Qt::Key_Shift, shift},
          {Qt::Key_P, shift},
          {Qt::Key_Y, shift}},
         false},
        {"a wrong letter",
         {{Qt::Key_C, shift},
          {Qt::Key_O, shift},
          {Qt::Key_X, shift},
          {Qt::Key_P, shift},
          {Qt::Key_Y, shift}},
         false},
        {"without shift",
         {{Qt::Key_C, {}}, {Qt::Key_O, {}}, {Qt::Key_P, {}}, {Qt::Key_Y, {}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that a case that copies cannot make the next one pass.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Press(Qt::Key_Escape, {});  // starts afresh
        for (const auto& [key, modifiers] : c.keys) Press(key, modifiers);
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  c.copies ? VersionText : QStringLiteral("before"));
    }
}

TEST_F(AboutPage, LicenceTextIgnoresEveryKey) {
    // Scrolled to the top, so that any scrolling by the keys below would show.
    Licence()->verticalScrollBar()->setValue(0);
    const QString text = Licence()->toPlainText();
    const int caret = Licence()->textCursor().position();
    for (const Qt::Key key :
         {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right, Qt::Key_Return, Qt::Key_A})
        Press(key, {});
    // Ctrl+A must not select anything either.
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Licence()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(Licence()->textCursor().position(), caret);
    EXPECT_FALSE(Licence()->textCursor().hasSelection());
    EXPECT_EQ(Licence()->toPlainText(), text);

    // Tab still leaves it.
    QTest::keyClick(Licence(), Qt::Key_Tab);
    EXPECT_FALSE(Licence()->hasFocus());
}
