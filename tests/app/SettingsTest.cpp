// The settings store: what a close writes, what the next start restores, and how a store that
// is incomplete, foreign or unwritable is met.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <map>

#include "colour/SetColor.h"
#include "controls/TB97Tlwn.h"
#include "controls/UpDown.h"
#include "tests/app/MainFormFixture.h"

using namespace tintwave;

namespace {

using Store = std::map<QString, QVariant>;

// Every value of a complete store: CSS sizes in ems, a moved window, changed colours and font.
Store FullStore() {
    // Colours are stored as plain integers that equal the RGBColor value. 800_CSS_1 1 selects the
    // second CSS unit, and 800_CSS_2 250 is the number used with it.
    return {
        {"000_Version", 300},
        {"100_WindowTop", 40},
        {"100_WindowLeft", 30},
        {"200_StartColor", 0x00FF00},
        {"200_MiddleColor", 0x808080},
        {"200_EndColor", 0x123456},
        {"200_BGColor", 0x000000},
        {"400_GradationMode", 2},
        {"400_CreateStyle", 2},
        {"400_TagCase", 2},
        {"400_AutoEnter", 0},
        {"400_AutoPrvReDraw", 1},
        {"600_UseFont", 1},
        {"600_Bold", 1},
        {"600_Italic", 0},
        {"600_PrvFont-Name", QStringLiteral("Noto Serif")},
        {"600_PrvFont-Size", 20},
        {"600_PrvFont-Charset", 128},
        {"600_PrvFont-Style", 6},
        {"800_UseFontSize", 1},
        {"800_CSS_1", 1},
        {"800_CSS_2", 250},
        {"800_FNT", 13},
    };
}

// Clearing first removes keys left by earlier tests or cases, so an empty store makes the next
// start behave like a first run.
void WriteStore(const Store& store) {
    QSettings settings;
    settings.clear();
    for (const auto& [name, value] : store) settings.setValue(name, value);
}

// allKeys also returns keys inside groups, such as "IEView/Rev".
Store ReadStore() {
    QSettings settings;
    Store store;
    for (const QString& name : settings.allKeys()) store[name] = settings.value(name);
    return store;
}

// Centred on the screen under the pointer, frame included.
bool Centred(const QWidget& window) {
    // screenAt returns null when the pointer is over no screen, so the primary screen is used
    // instead.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // A distance of 2 allows for a pixel of rounding on each axis when a size is odd.
    return (window.frameGeometry().center() - screen->availableGeometry().center())
               .manhattanLength() <= 2;
}

}  // namespace

// Fixture that restarts the program against the settings store it leaves behind.
class SettingsStore : public MainForm {
  protected:
    // A new run of the program over the store as it now is.
    void Restart() {
        // The old form is destroyed before the new one is built. F_SetColor is looked up again
        // because the old pointer belonged to the destroyed form.
        F_Main.reset();
        F_Main = std::make_unique<TF_Main>();
        F_SetColor = F_Main->findChild<TF_SetColor*>();
        F_Main->show();
        // Also what the window does once its frame is known.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(F_Main.get()));
        // Lets the events queued after exposure run before the test checks anything.
        QCoreApplication::processEvents();
    }
    void RestartWith(const Store& store) {
        WriteStore(store);
        Restart();
    }
    // Closing saves; the next start loads.
    void CloseAndRestart() {
        // The close saves the settings; the new form then loads what was saved.
        F_Main->close();
        Restart();
    }
    const GradationSettings& Settings() const { return F_Main->Settings(); }
    // Works for any QAbstractButton, check box and radio button alike.
    bool Checked(const char* name) const { return Find<QAbstractButton>(name)->isChecked(); }
};

// Without a loaded store, the window is centred and the values from the layout stand: a red start
// colour, automatic Enter on and the first style.
TEST_F(SettingsStore, FirstRunKeepsTheDesignStateAndTheCentredWindow) {
    EXPECT_TRUE(Centred(*F_Main));
    EXPECT_EQ(Settings().StartColor, RGBColor(0xFF, 0, 0));
    EXPECT_TRUE(Checked("CB_AutoEnter"));
    EXPECT_TRUE(Checked("RG_Style0"));
}

TEST_F(SettingsStore, CloseWritesEveryValueWithItsTypeAndEncoding) {
    TypeText(QStringLiteral("ab"));
    Click("BB_GraModeChange");
    Click("RG_Style1");
    Click("RG_TagCase1");
    Click("CB_AutoEnter");
    Click("CB_Italic");
    Click("CB_UseSize");
    // RGBColor(0x12, 0x34, 0x56) is stored as 0x563412, with red in the low byte.
    F_Main->Settings().EndColor = RGBColor(0x12, 0x34, 0x56);
    F_Main->Settings().PrvFont.Bold = true;
    F_Main->Settings().PrvFont.StrikeOut = true;
    // move(55, 66) is stored as 100_WindowLeft 55 and 100_WindowTop 66.
    F_Main->move(55, 66);
    F_Main->close();

    Store stored = ReadStore();
    // The first style is stored as 1 and the second as 2, which is why RG_Style1 gives 2.
    // 800_CSS_1 3 is the unit ピクセル, the fourth entry of the CSS unit list, and 800_CSS_2 12 is its
    // initial twelve pixels.
    const std::map<QString, int> expected = {
        {"000_Version", 300},       {"100_WindowTop", 66},     {"100_WindowLeft", 55},
        {"200_EndColor", 0x563412}, {"200_BGColor", 0xFFFFFF}, {"400_GradationMode", 2},
        {"400_CreateStyle", 2},     {"400_TagCase", 2},        {"400_AutoEnter", 0},
        {"600_UseFont", 0},         {"600_Italic", 1},         {"600_PrvFont-Size", 12},
        {"600_PrvFont-Style", 10},  {"800_UseFontSize", 1},    {"800_CSS_1", 3},
        {"800_CSS_2", 12},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(stored[name].toInt(), value) << name.toStdString();
    EXPECT_EQ(stored["Default"].toString(),
              QStringLiteral("Tintwave Ver.3.1.1 [build : 271] (beta1)"));
    // The face is compared with whatever face the form holds, not with a fixed name.
    EXPECT_EQ(stored["600_PrvFont-Name"].toString().toStdString(), Settings().PrvFont.Face);
    // Only the size values of the style in use are written.
    EXPECT_EQ(stored.count("800_FNT"), 0u);
}

TEST_F(SettingsStore, EverySettingComesBackAfterARestart) {
    struct Case {
        const char* name;
        std::function<void()> choose;
        // A fragment the body must contain before the close, which shows that the chosen size
        // control took effect.
        QString opening;  // the markup's outer size element
    };
    // End picks the last FONT size, +4. Home then Down picks 文字の高さ, the em unit, with the up-down
    // at 250. Home followed by End in the keyword list picks smaller.
    const std::vector<Case> cases = {
        {"font size",
         [this] {
             Click("CB_UseSize");
             QTest::keyClick(Find<QComboBox>("CB_FontSize"), Qt::Key_End);
         },
         QStringLiteral("size=\"+4\"")},
        {"css number",
         [this] {
             Click("RG_Style1");
             Click("CB_UseSize");
             QTest::keyClick(Find<QComboBox>("CB_FontSize"), Qt::Key_Home);
             QTest::keyClick(Find<QComboBox>("CB_FontSize"), Qt::Key_Down);
             Find<TUpDown>("SB_FontSize")->setPosition(250);
         },
         QStringLiteral("font-size: 250em;")},
        {"css keyword",
         [this] {
             Click("RG_Style1");
             Click("CB_UseSize");
             QTest::keyClick(Find<QComboBox>("CB_FontSize"), Qt::Key_Home);
             QTest::keyClick(Find<QComboBox>("CB_SizeDefAtr"), Qt::Key_End);
         },
         QStringLiteral("font-size: smaller;")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store and a fresh start, so nothing carries over from the
        // previous case.
        WriteStore({});
        Restart();
        c.choose();
        Click("BB_GraModeChange");
        Click("CB_Bold");
        F_Main->Settings().StartColor = RGBColor(1, 2, 3);
        F_Main->Settings().BGColor = RGBColor(0, 0, 0);
        F_Main->Settings().PrvFont = {"Noto Serif", 20, 128, true, true, true, false};
        F_Main->move(70, 80);
        TypeText(QStringLiteral("abc"));
        // The settings and the markup are captured before the close, to be compared with their
        // state after the restart.
        const GradationSettings before = Settings();
        const QString markupBefore = Markup();
        ASSERT_TRUE(Body().contains(c.opening)) << Body().toStdString();

        CloseAndRestart();
        // The same text is typed again, so the markup can only match if every setting that shapes
        // it came back.
        TypeText(QStringLiteral("abc"));
        EXPECT_EQ(F_Main->pos(), QPoint(70, 80));
        EXPECT_EQ(Settings().StartColor, before.StartColor);
        EXPECT_EQ(Settings().BGColor, before.BGColor);
        EXPECT_EQ(Settings().PrvFont, before.PrvFont);
        // The button names the mode a click would switch to. After one click the form is in
        // three-colour mode, so the button offers two colours.
        EXPECT_EQ(Find<QPushButton>("BB_GraModeChange")->text(), QStringLiteral("2色モード(&M)"));
        EXPECT_EQ(Markup().toStdString(), markupBefore.toStdString());
    }
}

TEST_F(SettingsStore, APreviewWindowOpenAtCloseReopensInItsPlace) {
    Click("B_IEPreView");
    auto* preview = Find<TToolWindow97>("IEView");
    // The size and the position are set directly on the tool window, without dragging.
    preview->SetClientAreaSize({300, 120});
    preview->move(200, 150);
    Click("CB_AutoPrvReDraw");  // off
    F_Main->close();

    Store stored = ReadStore();
    // The preview window's record is kept under the IEView group, and every value in it reads back
    // as a string.
    const std::map<QString, QString> expected = {
        {"IEView/Rev", "2"},        {"IEView/Visible", "1"},       {"IEView/DockedTo", "+"},
        {"IEView/DockRow", "0"},    {"IEView/DockPos", "-1"},      {"IEView/FloatLeft", "200"},
        {"IEView/FloatTop", "150"}, {"IEView/ClientWidth", "300"}, {"IEView/ClientHeight", "120"},
        {"400_AutoPrvReDraw", "0"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(stored[name].toString(), value) << name.toStdString();

    // Another layout version of the main values leaves the preview window's own record in force.
    stored["000_Version"] = 299;
    RestartWith(stored);
    preview = Find<TToolWindow97>("IEView");
    EXPECT_TRUE(preview->Visible());
    EXPECT_EQ(preview->pos(), QPoint(200, 150));
    EXPECT_EQ(preview->ClientAreaSize(), QSize(300, 120));
    EXPECT_TRUE(Find<QCheckBox>("CB_AutoPrvReDraw")->isChecked());  // not loaded: as laid out

    // A closed one stays closed; a record of another revision is passed over.
    stored["000_Version"] = 300;
    // With version 300, Visible "0" keeps the window closed, and the stored 0 for automatic
    // refresh is loaded.
    stored["IEView/Visible"] = QStringLiteral("0");
    RestartWith(stored);
    EXPECT_FALSE(Find<TToolWindow97>("IEView")->Visible());
    EXPECT_FALSE(Find<QCheckBox>("CB_AutoPrvReDraw")->isChecked());
    // A record with Rev "1" in place of "2" is ignored, so the window stays closed even though
    // Visible is "1".
    stored["IEView/Rev"] = QStringLiteral("1");
    stored["IEView/Visible"] = QStringLiteral("1");
    RestartWith(stored);
    EXPECT_FALSE(Find<TToolWindow97>("IEView")->Visible());
}

TEST_F(SettingsStore, AFullStoreRestoresEveryControl) {
    RestartWith(FullStore());
    EXPECT_EQ(F_Main->pos(), QPoint(30, 40));
    // The stored integer comes back as the same colour value.
    EXPECT_EQ(Settings().StartColor, 0x00FF00u);
    EXPECT_EQ(Settings().MiddleColor, 0x808080u);
    EXPECT_EQ(Settings().EndColor, 0x123456u);
    EXPECT_EQ(Settings().GradationMode, ColorCount::Three);
    EXPECT_TRUE(Checked("RG_Style1"));
    EXPECT_TRUE(Checked("RG_TagCase1"));
    EXPECT_FALSE(Checked("CB_AutoEnter"));
    EXPECT_TRUE(Checked("CB_UseFont"));
    EXPECT_TRUE(Checked("CB_Bold"));
    EXPECT_FALSE(Checked("CB_Italic"));
    // Style 6 comes back with two of the four flags set, together with the stored face, size and
    // charset.
    EXPECT_EQ(Settings().PrvFont, (FontSpec{"Noto Serif", 20, 128, true, false, true, false}));
    // A unit other than the keyword takes the second size value as the number.
    EXPECT_EQ(Find<QComboBox>("CB_FontSize")->currentText(), QStringLiteral("文字の高さ"));
    EXPECT_EQ(Find<QLineEdit>("E_FontSize")->text(), QStringLiteral("250"));
    EXPECT_TRUE(Find<QLineEdit>("E_FontSize")->isVisible());
    EXPECT_FALSE(Find<QComboBox>("CB_SizeDefAtr")->isVisible());

    // The keyword unit takes it as the keyword's index.
    Store store = FullStore();
    // Unit 0 is the keyword unit, and 6 selects the keyword 極めて大きい, which the markup writes as
    // xx-large.
    store["800_CSS_1"] = 0;
    store["800_CSS_2"] = 6;
    RestartWith(store);
    EXPECT_EQ(Find<QComboBox>("CB_SizeDefAtr")->currentText(), QStringLiteral("極めて大きい"));
    EXPECT_TRUE(Find<QComboBox>("CB_SizeDefAtr")->isVisible());
    EXPECT_FALSE(Find<QLineEdit>("E_FontSize")->isVisible());
    TypeText(QStringLiteral("a"));
    EXPECT_TRUE(Body().contains(QStringLiteral("font-size: xx-large;"))) << Body().toStdString();
}

TEST_F(SettingsStore, PreviewFontStyleBits) {
    // 1, 2, 3 and 15 are sets of bits over the four style flags. 16 and -1 lie outside 0 to 15 and
    // leave every flag off.
    const std::pair<int, FontSpec> cases[] = {
        {1, {"", 0, 0, false, true, false, false}},   {2, {"", 0, 0, true, false, false, false}},
        {3, {"", 0, 0, true, true, false, false}},    {15, {"", 0, 0, true, true, true, true}},
        {16, {"", 0, 0, false, false, false, false}}, {-1, {"", 0, 0, false, false, false, false}},
    };
    for (const auto& [stored, style] : cases) {
        SCOPED_TRACE(stored);
        Store store = FullStore();
        store["600_PrvFont-Style"] = stored;
        RestartWith(store);
        const FontSpec& font = Settings().PrvFont;
        EXPECT_EQ(font.Bold, style.Bold);
        EXPECT_EQ(font.Italic, style.Italic);
        EXPECT_EQ(font.Underline, style.Underline);
        EXPECT_EQ(font.StrikeOut, style.StrikeOut);
        // A style value outside the range does not stop loading, since the CSS style stored after
        // it is still applied.
        EXPECT_TRUE(Checked("RG_Style1"));  // loading went on past the style
    }
}

TEST_F(SettingsStore, UnknownChoicesKeepTheInitialState) {
    Store store = FullStore();
    // Mode 7 and style 0 match no choice, because the styles are stored from 1.
    store["400_GradationMode"] = 7;
    store["400_CreateStyle"] = 0;
    RestartWith(store);
    EXPECT_EQ(Settings().GradationMode, ColorCount::Two);
    EXPECT_EQ(Find<QPushButton>("BB_GraModeChange")->text(), QStringLiteral("3色モード(&M)"));
    EXPECT_TRUE(Checked("RG_Style0"));
    // The values after the unknown ones still load, the position among them.
    EXPECT_TRUE(Checked("RG_TagCase1"));  // and loading went on
    EXPECT_EQ(F_Main->pos(), QPoint(30, 40));
}

TEST_F(SettingsStore, AnotherLayoutVersionLoadsNothing) {
    Store store = FullStore();
    // Any version other than 300 makes the start ignore the whole store.
    store["000_Version"] = 299;
    RestartWith(store);
    EXPECT_TRUE(Centred(*F_Main));
    EXPECT_EQ(Settings().StartColor, RGBColor(0xFF, 0, 0));
    EXPECT_TRUE(Checked("RG_Style0"));
    EXPECT_TRUE(Checked("CB_AutoEnter"));
}

TEST_F(SettingsStore, LoadingStopsAtTheFirstBadValueAndCentresTheWindow) {
    struct Case {
        const char* name;
        QVariant value;  // invalid: the value is removed
    };
    // A text that is not a number and a key that is missing both count as bad values.
    const Case cases[] = {
        {"200_EndColor", QStringLiteral("blue")},
        {"200_EndColor", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        Store store = FullStore();
        if (c.value.isValid()) {
            store[c.name] = c.value;
        } else {
            store.erase(c.name);
        }
        RestartWith(store);
        // After a bad value the window is centred rather than placed at the stored 30, 40.
        EXPECT_TRUE(Centred(*F_Main));
        EXPECT_EQ(Settings().StartColor, 0x00FF00u);           // before the bad value: applied
        EXPECT_EQ(Settings().EndColor, RGBColor(0, 0, 0xFF));  // from it on: initial
        EXPECT_EQ(Settings().BGColor, RGBColor(0xFF, 0xFF, 0xFF));
        EXPECT_TRUE(Checked("RG_Style0"));
    }
}

TEST_F(SettingsStore, AMissingFontSizeRestoresTheRestButCentresTheWindow) {
    Store store = FullStore();
    // Style 1 is the FONT form, so the missing 800_FNT is the FONT size value.
    store["400_CreateStyle"] = 1;
    store.erase("800_FNT");
    RestartWith(store);
    EXPECT_TRUE(Centred(*F_Main));
    EXPECT_EQ(Settings().EndColor, 0x123456u);
    EXPECT_EQ(Settings().PrvFont.Face, "Noto Serif");
    EXPECT_TRUE(Checked("CB_UseSize"));
    // With no size value stored, the size list keeps its initial 3.
    EXPECT_EQ(Find<QComboBox>("CB_FontSize")->currentText(), QStringLiteral("3"));
}

TEST_F(SettingsStore, AMissingFaceNameTakesTheFontDialogsFace) {
    Store store = FullStore();
    store.erase("600_PrvFont-Name");
    // Without a stored face, a fixed face takes its place, while the position and the other values
    // still load.
    RestartWith(store);
    EXPECT_EQ(Settings().PrvFont.Face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(F_Main->pos(), QPoint(30, 40));
}

TEST_F(SettingsStore, AWindowOffEveryScreenComesBackOntoTheWorkArea) {
    Store store = FullStore();
    // These coordinates lie far outside any screen.
    store["100_WindowTop"] = -5000;
    store["100_WindowLeft"] = 90000;
    RestartWith(store);
    // All of it but the frame, which is only known once the window shows.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect visible = area.intersected(F_Main->frameGeometry());
    // Eight pixels of slack on each axis cover the frame, which is only known after the window
    // shows.
    EXPECT_GE(visible.width(), F_Main->width() - 8);
    EXPECT_GE(visible.height(), F_Main->height() - 8);
    EXPECT_EQ(Settings().EndColor, 0x123456u);
}

TEST_F(SettingsStore, AnUnwritableStoreIsReportedAndTheWindowStillCloses) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the registry cannot be made unwritable here";
#endif
    // The folder that holds the organisation's folder, as the test main set it.
    const QString folder =
        QFileInfo(QFileInfo(QSettings().fileName()).absolutePath()).absolutePath();
    // A folder below a file can never be made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral(TINTWAVE_TEST_DATA "/pngsuite/basn0g01.png/settings"));
    // The close runs while the settings path lies below a file. The path is put back straight
    // afterwards, so later tests can write normally.
    F_Main->close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    EXPECT_FALSE(F_Main->isVisible());
    // Exactly one message, naming the first key that could not be written.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0],
              QStringLiteral("'Rev' の設定に失敗しました"));  // the first value written
    Messages.clear();
}
