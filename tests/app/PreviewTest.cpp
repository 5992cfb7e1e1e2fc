// The browser preview window: its page file, the refresh after typing, and the page as a real
// browser renders it.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/PreviewBrowser.h"
#include "controls/TB97Tlwn.h"
#include "controls/TextBtn.h"
#include "engine/qt/PreviewPageBytes.h"
#include "engine/qt/SystemColors.h"
#include "tests/app/MainFormFixture.h"

#ifdef TINTWAVE_HAVE_WEBENGINE
#include <QWebEngineView>
#else
#include <QLabel>
#include <QTextBrowser>
#endif

using namespace tintwave;

namespace {

// Fixture on top of the main-form fixture. Its helpers find the page's path, read the page back,
// build the bytes it should hold, and reach the preview window and its refresh timer by object
// name.
class Preview : public MainForm {
  protected:
    // The path is asked of the form itself, so every check follows whatever directory that form
    // chose for its page.
    QString Path() const { return F_Main->PreviewFilePath(); }
    QByteArray PageOnDisk() const {
        QFile file(Path());
        // A page that is absent or cannot be opened reads as an empty array. A comparison with
        // ExpectedPage then fails, and a comparison with an empty QByteArray passes once the page
        // is gone.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray ExpectedPage() const {
        // Built from the markup, the background colour in the settings and the palette lookup as
        // they are now. It has to be called after the text that the page under test was written
        // from has been entered.
        return PreviewPageBytes(Markup().toStdString(), F_Main->Settings().BGColor,
                                PaletteSystemColor);
    }
    // Reports whether a tick of the timer, if it runs, wrote the page, and takes the page away.
    bool TickWrites() {
        // invokeMethod raises timeout at once, without waiting for the interval. A stopped timer
        // fires nothing, so the result is then only whether a page was already on disk.
        if (Timer()->isActive()) QMetaObject::invokeMethod(Timer(), "timeout");
        const bool written = QFile::exists(Path());
        // The page is removed after every tick, so the next tick's result shows only what that
        // tick wrote.
        QFile::remove(Path());
        return written;
    }
    // Text beyond ASCII, as an input method puts it into the text box.
    void Enter(const QString& text) { Find<QLineEdit>("E_GraText")->insert(text); }
    TToolWindow97* Window() const { return Find<TToolWindow97>("IEView"); }
    QTimer* Timer() const { return Find<QTimer>("T_IEPrv"); }
};

// Before the button is pressed, the window is hidden and has no browser child, and no page exists.
// The browser widget appears only after the window is shown.
TEST_F(Preview, ButtonShowsTheWindowAndWritesThePageIntoAPrivateDirectory) {
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Internet Explorer View"));
    EXPECT_EQ(Window()->ClientAreaSize(), QSize(493, 84));
    EXPECT_EQ(Window()->findChild<QWidget*>(QStringLiteral("WB_IEPreview")), nullptr);
    EXPECT_FALSE(QFile::exists(Path()));

    // A Latin letter with an accent, a yen sign, katakana and hiragana, so the page must carry
    // characters beyond ASCII.
    Enter(QStringLiteral("aé¥グあ"));
    Click("B_IEPreView");
    EXPECT_TRUE(Window()->isVisible());
    // The browser follows once the window is on screen.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Window()->findChild<QWidget*>(QStringLiteral("WB_IEPreview")); }));
    // Where the layout puts it in the main window's client area as it was at load. On the work
    // area.
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected place is the point (130, 327) of the main form, mapped to screen coordinates
    // with the window's size and then moved onto the work area. The false argument is passed as it
    // stands.
    EXPECT_EQ(Window()->pos(),
              MovedOntoWorkArea(QRect(F_Main->mapToGlobal(QPoint(130, 327)), Window()->size()),
                                workArea, false)
                  .topLeft());
    EXPECT_EQ(QFileInfo(Path()).fileName(), QStringLiteral("$TintwavePre.html"));
    EXPECT_EQ(PageOnDisk(), ExpectedPage());
    // The accented letter is written as a hexadecimal character reference inside its own FONT
    // element.
    EXPECT_TRUE(PageOnDisk().contains(">&#xE9;</FONT>"));
    EXPECT_TRUE(PageOnDisk().contains(">\x83\x4F</FONT>"));  // held by the code page
#ifdef Q_OS_UNIX
    // The mask 0x0777 keeps the user, group and other bits of QFile::Permissions and drops the
    // owner bits. Only the user's read, write and execute bits may remain, so the group and other
    // bits must be zero.
    EXPECT_EQ(QFileInfo(QFileInfo(Path()).path()).permissions() & 0x0777,
              QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
#endif
    // A second copy of the program writes elsewhere.
    TF_Main other;
    // The second form is built while the fixture's form still exists, and its path only has to
    // differ from the fixture's.
    EXPECT_NE(other.PreviewFilePath(), Path());

    // Pressed again while shown: written again at once.
    QFile::remove(Path());
    // This write happens during the click itself, because the page is read straight afterwards
    // without any tick.
    Click("B_IEPreView");
    EXPECT_EQ(PageOnDisk(), ExpectedPage());
}

// A change is written on the first tick that finds no change since the tick before. Each script
// below traces that rule step by step.
TEST_F(Preview, RefreshWaitsForATickWithoutChange) {
    struct Case {
        const char*
            script;  // c: one character typed; t: a tick that does not write; w: one that does
    };
    // For example, in "ccc t w" the three characters restart the timer, the first tick still sees
    // them as new, and the second tick writes. In "t t" the timer never runs, so the ticks fire
    // nothing.
    const Case cases[] = {
        {"ccc t w t t"},    // three changes within a period, then silence: one write
        {"c t c t c t w"},  // changes at every tick: no write until one finds none
        {"c t w c t w t"},  // two pauses, two writes
        {"t t"},            // no change at all
    };
    // The window is shown once for all the cases. The page this click writes is removed at the
    // start of each case.
    Click("B_IEPreView");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        QFile::remove(Path());
        // Spaces match no case of the switch, so they only separate the steps for the reader.
        for (const char* step = c.script; *step; ++step) {
            switch (*step) {
                case 'c':
                    TypeText(QStringLiteral("x"));
                    // Every character typed while the window shows and automatic refresh is on
                    // leaves the timer running at 750 ms.
                    EXPECT_TRUE(Timer()->isActive());
                    EXPECT_EQ(Timer()->interval(), 750);
                    break;
                case 't':
                    // step - c.script is the index of the failing step within its script.
                    EXPECT_FALSE(TickWrites()) << "at step " << step - c.script;
                    break;
                case 'w':
                    EXPECT_TRUE(TickWrites()) << "at step " << step - c.script;
                    // The timer stops after it writes, so any later 't' in the same script fires
                    // nothing.
                    EXPECT_FALSE(Timer()->isActive());
                    break;
            }
        }
        // Each script must end with the timer at rest, so the next case starts from nothing
        // pending.
        EXPECT_FALSE(Timer()->isActive());
    }
    // One change after the loop: the first tick does not write, the second writes, and TickWrites
    // then removes the page, so the disk ends up empty.
    TypeText(QStringLiteral("y"));
    TickWrites();
    TickWrites();
    EXPECT_EQ(PageOnDisk(), QByteArray());  // taken away by the tick that wrote it
}

// The timer never starts while the window has never been shown.
TEST_F(Preview, HiddenWindowOrAutomaticRefreshOffStartsNoRefresh) {
    TypeText(QStringLiteral("ab"));  // never shown
    EXPECT_FALSE(Timer()->isActive());

    Click("B_IEPreView");
    QCheckBox* automatic = Window()->findChild<QCheckBox*>(QStringLiteral("CB_AutoPrvReDraw"));
    ASSERT_NE(automatic, nullptr);
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_EQ(automatic->text(), QStringLiteral("プレビューの自動更新(&A)"));
    // This click turns automatic refresh off. The page that the button wrote is then removed, so
    // the checks that follow see only new writes.
    QTest::mouseClick(automatic, Qt::LeftButton);
    QFile::remove(Path());
    TypeText(QStringLiteral("c"));
    EXPECT_FALSE(Timer()->isActive());
    // With the timer stopped, the tick fires nothing and no page appears.
    EXPECT_FALSE(TickWrites());

    // The refresh link writes at once.
    auto* refresh = Window()->findChild<TTextBtn*>(QStringLiteral("TB_PrvReDraw"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->text(), QStringLiteral("プレビューの更新"));
    // The link writes during the click, with no tick needed, and the page holds the current
    // markup.
    QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->rect().center());
    EXPECT_EQ(PageOnDisk(), ExpectedPage());

    // Closed with its close button: typing no longer starts the timer.
    QTest::mouseClick(automatic, Qt::LeftButton);
    QTest::mouseClick(Window()->findChild<QWidget*>(QStringLiteral("CloseButton")), Qt::LeftButton);
    EXPECT_FALSE(Window()->isVisible());
    TypeText(QStringLiteral("d"));
    EXPECT_FALSE(Timer()->isActive());
}

TEST_F(Preview, F6LeadsTheKeyboardIntoThePreviewWindowAndF6OrEscapeBack) {
    auto focused = [] { return QApplication::focusWidget(); };
    auto press = [&](Qt::Key key) { QTest::keyClick(focused(), key); };
    QWidget* text = Find<QWidget>("E_GraText");
    text->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == text; }));
    // With the window hidden, F6 leaves the focus in the text box.
    press(Qt::Key_F6);  // no preview window on screen
    EXPECT_EQ(focused(), text);
    EXPECT_FALSE(Window()->isVisible());

    Click("B_IEPreView");
    text->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == text; }));
    auto* automatic = Window()->findChild<QCheckBox*>(QStringLiteral("CB_AutoPrvReDraw"));
    ASSERT_NE(automatic, nullptr);
    // Two passes: the first leaves by F6 and the second by Escape. Space toggles the checkbox on
    // each pass, so its state is read again at the start of each pass.
    for (const Qt::Key back : {Qt::Key_F6, Qt::Key_Escape}) {
        const bool wasChecked = automatic->isChecked();
        press(Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == automatic; }));
        EXPECT_TRUE(Window()->testAttribute(Qt::WA_KeyboardFocusChange));  // framed
        press(Qt::Key_Space);
        EXPECT_NE(automatic->isChecked(), wasChecked);
        press(back);
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == text; }));
        // Leaving the preview window only moves the focus back; the window stays on screen.
        EXPECT_TRUE(Window()->isVisible());
    }

    // Also from the browser, which takes every key it is given.
    auto* panel = Window()->findChild<TPreviewBrowser*>();
    // The browser is made after the window shows, so it is waited for before F6 is pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Browser() != nullptr; }));
    press(Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == automatic; }));
    auto inBrowser = [&] { return panel->Browser()->isAncestorOf(focused()); };
    // At most five Tabs move the focus from the checkbox into the browser's widgets. The loop
    // stops as soon as the focus is inside.
    for (int i = 0; i < 5 && !inBrowser(); ++i) press(Qt::Key_Tab);
    ASSERT_TRUE(inBrowser());
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == text; }));
}

TEST_F(Preview, APageThatCannotBeWrittenIsReportedOnceAndTheProgramGoesOn) {
    Click("B_IEPreView");
    QFile::remove(Path());
    // A directory at the page's path makes opening the path as a file fail.
    ASSERT_TRUE(QDir().mkdir(Path()));  // a directory where the page goes
    TypeText(QStringLiteral("a"));
    // By the refresh rule, the first tick sees the change and the second one attempts the write,
    // which fails.
    TickWrites();
    TickWrites();
    EXPECT_EQ(Messages.size(), 1);
    // The message names the path with the platform's native separators.
    EXPECT_TRUE(Messages.value(0).contains(QDir::toNativeSeparators(Path())));
    EXPECT_FALSE(Timer()->isActive());
    // The timer stopped after the failure, so this tick fires nothing and no second message comes.
    TickWrites();
    EXPECT_EQ(Messages.size(), 1);
    Messages.clear();

    // With the directory removed, the button writes normally again.
    ASSERT_TRUE(QDir().rmdir(Path()));
    TypeText(QStringLiteral("b"));
    Click("B_IEPreView");
    EXPECT_EQ(PageOnDisk(), ExpectedPage());
}

#ifdef Q_OS_UNIX
TEST_F(Preview, ALinkAtThePagesNameIsReplacedNotFollowed) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    // Before the first write, the page's path is a symbolic link to a file in another directory.
    ASSERT_TRUE(QFile::link(target, Path()));
    Click("B_IEPreView");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The target keeps its bytes, and the link has become an ordinary file holding the page.
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(Path()).isSymLink());
    EXPECT_EQ(PageOnDisk(), ExpectedPage());
}
#endif

TEST_F(Preview, ClosingTheMainWindowDeletesThePage) {
    Click("B_IEPreView");
    ASSERT_TRUE(QFile::exists(Path()));
    F_Main->close();
    EXPECT_FALSE(QFile::exists(Path()));
}

#ifdef TINTWAVE_HAVE_WEBENGINE
// Runs `script` in the page and waits for its result.
QVariant RunScript(QWebEngineView* view, const QString& script) {
    // qWaitFor processes events, so the callback can run. If 120000 ms pass first, a failure is
    // recorded and an invalid QVariant is returned.
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 120000));
    return result;
}

TEST_F(Preview, TheBrowserShowsOneColouredElementPerCharacter) {
    // The components 0x20, 0x30 and 0x40 are 32, 48 and 64, which the last check expects as the
    // body's computed background.
    F_Main->Settings().BGColor = RGBColor(0x20, 0x30, 0x40);
    // The emoji lies outside the Basic Multilingual Plane and takes two UTF-16 units, yet it must
    // still come out as one element.
    const QString text = QStringLiteral("aあ😀z");
    Enter(text);
    auto* panel = Window()->findChild<TPreviewBrowser*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    // The spy is connected before the click, so a Loaded signal sent during the load is not
    // missed.
    QSignalSpy loaded(panel, &TPreviewBrowser::Loaded);
    Click("B_IEPreView");
    // The browser is made just after the window shows.
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->Browser() != nullptr; }));
    auto* view = qobject_cast<QWebEngineView*>(panel->Browser());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 120000));
    // The first argument of Loaded must be true, that is, a successful load.
    EXPECT_TRUE(loaded.first().value(0).toBool());
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(Path()));

    // The script returns a JSON string holding a pair of text and computed colour for every font
    // element in the body, in document order.
    const QJsonArray elements =
        QJsonDocument::fromJson(
            RunScript(view, QStringLiteral(
                                "JSON.stringify(Array.from(document.querySelectorAll('body font'))"
                                ".map(e => [e.textContent, getComputedStyle(e).color]))"))
                .toString()
                .toUtf8())
            .array();
    // The colours the markup gives, in order.
    QStringList colors;
    // Each COLOR="#rrggbb" in the markup becomes rgb(r, g, b) in decimal, the form that
    // getComputedStyle returns. For example, #FF8000 becomes rgb(255, 128, 0).
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("COLOR=\"#(..)(..)(..)\"")).globalMatch(Markup()))
        colors << QStringLiteral("rgb(%1, %2, %3)")
                      .arg(m.captured(1).toInt(nullptr, 16))
                      .arg(m.captured(2).toInt(nullptr, 16))
                      .arg(m.captured(3).toInt(nullptr, 16));
    ASSERT_EQ(colors.size(), 4);
    ASSERT_EQ(elements.size(), 4);
    const QStringList characters = {QStringLiteral("a"), QStringLiteral("あ"), QStringLiteral("😀"),
                                    QStringLiteral("z")};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonArray element = elements[i].toArray();
        EXPECT_EQ(element[0].toString(), characters[i]);
        EXPECT_EQ(element[1].toString(), colors[i]);
    }
    EXPECT_EQ(RunScript(view, QStringLiteral("getComputedStyle(document.body).backgroundColor"))
                  .toString(),
              QStringLiteral("rgb(32, 48, 64)"));

    // A link followed inside the page goes nowhere: the view stays on its page.
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("other.html"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>other</body></html>");
    }
    // The script ends with 1 so that runJavaScript has a value to hand back. a.click() asks for a
    // navigation to a real local file.
    RunScript(view, QStringLiteral("const a = document.createElement('a'); a.href = '%1';"
                                   "document.body.appendChild(a); a.click(); 1")
                        .arg(QUrl::fromLocalFile(other).toString()));
    QTest::qWait(1000);  // room for a navigation that would wrongly happen
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(Path()));
    // Both the view's URL and the page's own location must still be the preview page.
    EXPECT_EQ(RunScript(view, QStringLiteral("location.href")).toUrl(),
              QUrl::fromLocalFile(Path()));
}
#else
TEST_F(Preview, WithoutWebEngineThePageShowsAsRichTextAndTheWindowSaysSo) {
    Enter(QStringLiteral("aあ"));
    Click("B_IEPreView");
    QTextBrowser* view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([this, &view] {
        view = Window()->findChild<QTextBrowser*>(QStringLiteral("WB_IEPreview"));
        return view != nullptr;
    }));
    // trimmed drops any whitespace around the rendered text, so only the characters are compared.
    EXPECT_EQ(view->toPlainText().trimmed(), QStringLiteral("aあ"));
    auto* note = Window()->findChild<QLabel*>(QStringLiteral("L_NoWebEngine"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QStringLiteral("QtWebEngine")));
}
#endif

}  // namespace
