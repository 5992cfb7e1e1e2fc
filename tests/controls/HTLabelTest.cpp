/*
 * Checks three text helpers used by the link label, then two THTLabel links on a shown page: their
 * colours, underline and cursor, what a click opens, and their context menu. UrlRecorder takes
 * over the http, https and mailto handlers, so every address a label would open is recorded
 * instead of opened.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "controls/HTLabel.h"

namespace {

// Exactly three comma-separated integers, with blanks around them allowed, give a colour; any
// other count, a non-number or an empty string gives the fallback.
TEST(ParseLinkColor, ThreeIntegersOrTheFallback) {
    const QColor fallback(1, 2, 3);
    struct Case {
        const char* text;
        QColor color;
    };
    const Case cases[] = {
        {"0,0,255", QColor(0, 0, 255)},
        {"255,0,0", QColor(255, 0, 0)},
        {"12, 34 ,56", QColor(12, 34, 56)},
        {"256,0,0", QColor(0, 1, 0)},  // a part above 255 spills into the next channel
        {"0,0", fallback},
        {"0,0,0,0", fallback},
        {"blue", fallback},
        {"0,x,0", fallback},
        {"", fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLinkColor(QString::fromLatin1(c.text), fallback), c.color) << c.text;
}

TEST(IsWebAddress, HttpOrHttpsInAnyCase) {
    EXPECT_TRUE(IsWebAddress(u"http://tintwave.example.org/"));
    EXPECT_TRUE(IsWebAddress(u"HTTP://TINTWAVE.EXAMPLE.ORG/"));
    EXPECT_TRUE(IsWebAddress(u"https://tintwave.example.org/"));
    EXPECT_TRUE(IsWebAddress(u"Https://tintwave.example.org/"));
    EXPECT_FALSE(IsWebAddress(u"author@tintwave.example.org"));
    EXPECT_FALSE(IsWebAddress(u"ftp://tintwave.example.org/"));
    EXPECT_FALSE(IsWebAddress(u"http:/x"));
}

// One placeholder is removed, a quoted one before a bare one, with the blank before it; without a
// blank, as in browser.exe"%1", only the placeholder goes.
TEST(RemoveCommandPlaceholder, TakesOutThePlaceholderAndTheBlankBeforeIt) {
    struct Case {
        const char* line;
        const char* cleaned;
    };
    const Case cases[] = {
        {R"("C:\Web\browser.exe" -nohome "%1")", R"("C:\Web\browser.exe" -nohome)"},
        {R"(browser.exe %1)", R"(browser.exe)"},
        {R"(browser.exe -url "%1" -new)", R"(browser.exe -url -new)"},
        {R"(mail.exe /m "%1" %1)", R"(mail.exe /m %1)"},  // the quoted one first
        {R"(browser.exe"%1")", R"(browser.exe)"},
        {R"("%1")", ""},
        {R"(browser.exe)", R"(browser.exe)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveCommandPlaceholder(QString::fromLatin1(c.line)),
                  QString::fromLatin1(c.cleaned))
            << c.line;
}

// Records every address handed to the desktop instead of opening it.
class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    // The slot is registered by name, so Open must stay a slot taking a QUrl; the destructor
    // unregisters each scheme so that no handler points at a destroyed object.
    UrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~UrlRecorder() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList Opened;

  public slots:
    void Open(const QUrl& url) { Opened << url.toString(); }
};

// The about page's two labels, shown in a window.
struct Labels : ::testing::Test {
    QWidget page;
    THTLabel* web = new THTLabel(&page);
    THTLabel* mail = new THTLabel(&page);
    UrlRecorder urls;

    void SetUp() override {
        page.resize(400, 120);
        web->setGeometry(169, 60, 196, 12);
        web->setText(QStringLiteral("http://tintwave.example.org/"));
        mail->setGeometry(169, 73, 196, 12);
        mail->setText(QStringLiteral("author@tintwave.example.org"));
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // Colour and underline as the next paint draws them.
    static std::pair<QColor, bool> Look(THTLabel* label) {
        // grab renders the label once, so the palette and font read afterwards match a fresh
        // paint.
        label->grab();
        return {label->palette().color(QPalette::WindowText), label->font().underline()};
    }
};

// By default a link is blue and underlined at rest and red when hovered; moving straight onto the
// other label must clear the first one's hover.
TEST_F(Labels, ColoursAndUnderlineFollowTheHoverSwitch) {
    const std::pair<QColor, bool> blue{QColor(0, 0, 255), true}, red{QColor(255, 0, 0), true};
    EXPECT_EQ(Look(web), blue);
    QTest::mouseMove(web, QPoint(20, 6));
    EXPECT_TRUE(web->Hovered());
    EXPECT_EQ(Look(web), red);
    // Straight to the other label: only the one under the pointer is hovered.
    QTest::mouseMove(mail, QPoint(20, 6));
    EXPECT_FALSE(web->Hovered());
    EXPECT_EQ(Look(web), blue);
    EXPECT_EQ(Look(mail), red);

    // With UseHover set, the resting link loses its underline and regains it, in red, only while
    // hovered.
    TLinkColors colors;
    colors.UseHover = true;
    web->SetLinkColors(colors);
    EXPECT_EQ(Look(web), std::make_pair(QColor(0, 0, 255), false));
    QTest::mouseMove(web, QPoint(20, 6));
    EXPECT_EQ(Look(web), red);
    QTest::mouseMove(&page, QPoint(5, 5));
    EXPECT_EQ(Look(web), std::make_pair(QColor(0, 0, 255), false));
    EXPECT_EQ(web->cursor().shape(), Qt::PointingHandCursor);

    // A font or palette the owner gives keeps the link's look.
    web->SetLinkColors(TLinkColors{});
    web->setFont(QFont(QStringLiteral("Serif"), 9));
    web->setPalette(QPalette(Qt::gray));
    EXPECT_EQ(Look(web), blue);
}

// The web address opens as shown, the mail address gains mailto:, and QUrl lower-cases the
// upper-case scheme and host. The spy counts one click because only web was clicked; after the
// click web rests in the visited magenta.
TEST_F(Labels, ClickOpensWebAddressesInTheBrowserAndOthersInTheMailProgram) {
    QSignalSpy clicks(web, &THTLabel::Click);
    QTest::mouseClick(web, Qt::LeftButton, {}, QPoint(20, 6));
    QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(20, 6));
    mail->setText(QStringLiteral("HTTPS://TINTWAVE.EXAMPLE.ORG/"));
    QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(20, 6));
    EXPECT_EQ(urls.Opened, QStringList({QStringLiteral("http://tintwave.example.org/"),
                                        QStringLiteral("mailto:author@tintwave.example.org"),
                                        QStringLiteral("https://tintwave.example.org/")}));
    EXPECT_EQ(clicks.count(), 1);
    // Visited, once the pointer is away.
    QTest::mouseMove(&page, QPoint(5, 5));
    EXPECT_EQ(Look(web).first, QColor(255, 0, 255));
}

// Each menu holds Open, the default, and Copy. Copy puts the label's own text, without mailto:, on
// the clipboard and opens nothing; Open then opens what a click would.
TEST_F(Labels, ContextMenuOpensOrCopiesThatLabelsAddress) {
    const std::pair<THTLabel*, QString> cases[] = {
        {web, QStringLiteral("http://tintwave.example.org/")},
        {mail, QStringLiteral("mailto:author@tintwave.example.org")},
    };
    for (const auto& [label, opened] : cases) {
        SCOPED_TRACE(label->text().toStdString());
        urls.Opened.clear();
        QTest::mouseClick(label, Qt::RightButton, {}, QPoint(20, 6));
        auto* menu = label->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), QStringLiteral("開く(&O)"));
        EXPECT_EQ(menu->defaultAction(), items[0]);
        EXPECT_EQ(items[1]->text(), QStringLiteral("コピー(&C)"));
        items[1]->trigger();
        menu->hide();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), label->text());
        EXPECT_TRUE(urls.Opened.isEmpty());
        items[0]->trigger();
        EXPECT_EQ(urls.Opened, QStringList(opened));
    }
}

}  // namespace

#include "HTLabelTest.moc"
