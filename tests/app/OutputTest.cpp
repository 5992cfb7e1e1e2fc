// The output actions: the clipboard copy, the preview's pop-up menu and the saved picture.
#include <png.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include "png/qt/PictureFile.h"
#include "tests/app/MainFormFixture.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>

#include <csignal>
#endif

using namespace tintwave;

namespace {

// The exact filter texts of the save dialog; selectNameFilter picks an entry only by its full
// text.
const QString PngEntry = QStringLiteral("PNG Format (*.png)");
const QString BmpEntry = QStringLiteral("ビットマップ (*.bmp)");

// Answers the next showing of the window's dialog of that name from inside its modal loop; the
// window makes its dialogs when they are first needed.
void WhenShown(QWidget* window, const char* name, std::function<void()> answer) {
    // Filters every event of the application, since the dialog may not exist yet when the watcher
    // is installed.
    struct Watcher : QObject {
        QString name;
        std::function<void()> answer;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched->objectName() == name) {
                // Removed on the first matching showing, so a later showing of the same dialog is
                // left to the next WhenShown.
                qApp->removeEventFilter(this);
                // Posting with the dialog as context runs the answer once the dialog's modal loop
                // is running. Qt drops the call if the dialog is destroyed first.
                QTimer::singleShot(0, watched, answer);
                deleteLater();
            }
            return false;
        }
    };
    auto* watcher = new Watcher;
    // As a child of the window, a watcher whose dialog never shows is destroyed with the window.
    watcher->setParent(window);
    watcher->name = QString::fromLatin1(name);
    watcher->answer = std::move(answer);
    qApp->installEventFilter(watcher);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, which fails every signature check that
    // follows.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the first tEXt chunk with the keyword, read chunk by chunk.
QByteArray TextChunk(const QByteArray& png, const QByteArray& keyword) {
    // Chunks start after the 8-byte PNG signature. Each one is a 4-byte length, a 4-byte type, the
    // data and a 4-byte CRC. So IHDR, with 13 bytes of data, moves the position from 8 to 33.
    qsizetype at = 8;
    // Stops once fewer than 12 bytes are left for a chunk's frame; mid clips a length that runs
    // past the end.
    while (at + 12 <= png.size()) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        // tEXt data is the keyword, a NUL, then the text, so the text begins one byte past the
        // keyword.
        if (type == "tEXt" && data.startsWith(keyword + '\0')) return data.mid(keyword.size() + 1);
        at += 12 + length;
    }
    return {};
}

// The picture as libpng decodes it.
QImage DecodeWithLibpng(const QByteArray& bytes) {
    // libpng's simplified API needs a zeroed struct with its version set before reading.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), bytes.size())) return {};
    // BGRA bytes in memory are the layout of Format_ARGB32 on a little-endian machine, so libpng
    // writes straight into the QImage.
    image.format = PNG_FORMAT_BGRA;
    QImage out(static_cast<int>(image.width), static_cast<int>(image.height),
               QImage::Format_ARGB32);
    // The stride is QImage's own bytesPerLine, since its rows may be padded; no colour map is
    // needed for BGRA.
    if (!png_image_finish_read(&image, nullptr, out.bits(),
                               static_cast<png_int_32>(out.bytesPerLine()), nullptr)) {
        return {};
    }
    return out;
}

}  // namespace

class OutputActions : public MainForm {
  protected:
    QFileDialog* SaveDialog() const { return Find<QFileDialog>("SD_SaveatPic"); }
    QImage Preview() const { return Find<TPictureView>("I_Preview")->Picture(); }
    // Saves the preview as the user would: the menu item, then a name and a filter entry.
    void SaveAs(const QString& name, const QString& entry) {
        // The answer is registered before the trigger, because trigger does not return until the
        // dialog's modal loop ends.
        WhenShown(F_Main.get(), "SD_SaveatPic", [this, name, entry] {
            SaveDialog()->selectNameFilter(entry);
            auto* edit = SaveDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            // A full path inside the temporary folder; Return in the name field accepts the
            // dialog.
            edit->setText(folder.filePath(name));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        Find<QAction>("PMI_SeveatImg")->trigger();
    }
    // The temporary folder and everything saved into it are removed when the test ends.
    QTemporaryDir folder;
};

TEST_F(OutputActions, DoubleClickCopiesTheWholeMarkup) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    QTest::mouseDClick(Find<QWidget>("I_DDIcon"), Qt::LeftButton);
    // With no text the markup is empty, and copying it still replaces "before".
    EXPECT_EQ(clipboard->text(), QString());  // an empty result is copied too

    TypeText(QStringLiteral("abc"));
    QTest::mouseDClick(Find<QWidget>("I_DDIcon"), Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), Markup());
    EXPECT_TRUE(clipboard->text().contains(QStringLiteral(">c</FONT>")));
}

TEST_F(OutputActions, PreviewMenuOffersTheThreeCommands) {
    auto* menu = F_Main->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text() + u' ' + action->shortcut().toString());
    EXPECT_EQ(items, (QStringList{QStringLiteral("バックグラウンドカラーの指定(&B) Ctrl+B"),
                                  QStringLiteral("フォントの指定(&F) Ctrl+F"), QStringLiteral("-"),
                                  QStringLiteral("画像として保存(&I) Ctrl+S")}));
    for (const char* source : {"SB_Preview", "I_Preview"})
        EXPECT_EQ(Find<QWidget>(source)->contextMenuPolicy(), Qt::CustomContextMenu) << source;

    // Their shortcuts work anywhere in the window while the menu is closed.
    QTest::keyClick(Find<QLineEdit>("E_GraText"), Qt::Key_B, Qt::ControlModifier);
    // The menu is closed here; the default answer cancels the dialog that Ctrl+B opened, and 3 is
    // the target the background colour command uses.
    ASSERT_EQ(DialogShowings.size(), 1u);
    EXPECT_EQ(DialogShowings[0].ColorTarget, 3);
}

TEST_F(OutputActions, BackgroundColourGoesThroughTheColourDialog) {
    QWidget* pane = Find<QScrollArea>("SB_Preview")->viewport();
    // Without text only the pane takes the colour.
    AnswerDialogWith(QStringLiteral("#000080"));
    Find<QAction>("PMI_SetBGC")->trigger();
    ASSERT_EQ(DialogShowings.size(), 1u);
    EXPECT_EQ(DialogShowings[0].ColorTarget, 3);
    // The dialog opens on the pane's current colour, white at start.
    EXPECT_EQ(DialogShowings[0].CurrentColor, RGBColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(pane->palette().color(pane->backgroundRole()), QColor(0, 0, 0x80));
    // Without text there is no preview picture to draw on the new colour.
    EXPECT_TRUE(Preview().isNull());

    // With text the preview is drawn anew on it.
    TypeText(QStringLiteral("ab"));
    AnswerDialogWith(QStringLiteral("#00FF00"));
    Find<QAction>("PMI_SetBGC")->trigger();
    // The dialog now opens on the navy chosen before.
    EXPECT_EQ(DialogShowings.back().CurrentColor, RGBColor(0, 0, 0x80));
    EXPECT_EQ(Preview().pixelColor(0, 0), QColor(0, 0xFF, 0));
}

TEST_F(OutputActions, ConfirmedFontBecomesThePreviewFont) {
    TypeText(QStringLiteral("ab"));
    Click("CB_UseFont");
    const auto dialog = [this] { return Find<QFontDialog>("FD_Font"); };
    QFont chosen(QStringLiteral("Noto Serif"));
    chosen.setPointSize(30);
    chosen.setUnderline(true);
    WhenShown(F_Main.get(), "FD_Font", [dialog, chosen] {
        dialog()->setCurrentFont(chosen);
        dialog()->accept();
    });
    Find<QAction>("PMI_SetFont")->trigger();
    const FontSpec& font = F_Main->Settings().PrvFont;
    // Compared with the dialog's selected family, not "Noto Serif", since another face may stand
    // in for it.
    EXPECT_EQ(font.Face, dialog()->selectedFont().family().toStdString());
    EXPECT_EQ(font.PointSize, 30);
    EXPECT_TRUE(font.Underline);
    EXPECT_TRUE(
        Body().contains(QStringLiteral("face=\"%1\"").arg(QString::fromStdString(font.Face))));

    // Cancel changes nothing.
    WhenShown(F_Main.get(), "FD_Font", [dialog] { dialog()->reject(); });
    Find<QAction>("PMI_SetFont")->trigger();
    EXPECT_EQ(F_Main->Settings().PrvFont.PointSize, 30);
}

TEST_F(OutputActions, SavedNamesFollowTheChosenEntry) {
    TypeText(QStringLiteral("ab"));
    struct Case {
        const char* typed;
        const QString& entry;
        const char* written;
        QByteArray signature;
    };
    // A name without an extension gets the chosen entry's extension. An extension matching the
    // entry is kept in any letter case, and any other extension has the entry's appended after it.
    const Case cases[] = {
        {"plain", PngEntry, "plain.png", "\x89PNG"},
        {"upper.PNG", PngEntry, "upper.PNG", "\x89PNG"},
        {"other.bmp", PngEntry, "other.bmp.png", "\x89PNG"},
        {"bitmap", BmpEntry, "bitmap.bmp", "BM"},
        {"bitmap2.Bmp", BmpEntry, "bitmap2.Bmp", "BM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SaveAs(QString::fromUtf8(c.typed), c.entry);
        const QByteArray bytes = ReadFile(folder.filePath(QString::fromUtf8(c.written)));
        EXPECT_TRUE(bytes.startsWith(c.signature));
        if (c.signature == "BM") {
            // Offset 28 of a BMP is the bit count in its info header: the 14-byte file header plus
            // 14.
            EXPECT_EQ(bytes[28], 32);  // bits a pixel, as the preview
        }
        EXPECT_EQ(QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32), Preview());
    }
    // QDir counts "." and "..", hence the extra 2 beside one file per case.
    EXPECT_EQ(QDir(folder.path()).count(), std::size(cases) + 2);  // nothing else written
}

TEST_F(OutputActions, SavedPngCarriesTheCommentAndDecodesInLibpng) {
    Find<QLineEdit>("E_GraText")
        ->setText(QStringLiteral("グラデーション"));  // as an input method does
    QFile old(folder.filePath(QStringLiteral("out.png")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A file already there must be replaced without asking; a message box would be recorded and
    // fail the teardown.
    old.write("an older file that is replaced without a question");
    old.close();

    SaveAs(QStringLiteral("out.png"), PngEntry);
    const QByteArray bytes = ReadFile(folder.filePath(QStringLiteral("out.png")));
    EXPECT_EQ(TextChunk(bytes, "Comment"), QByteArray("Tintwave"));
    EXPECT_EQ(DecodeWithLibpng(bytes), Preview().convertToFormat(QImage::Format_ARGB32));
    // The command line writes the same bytes for the same picture.
    EXPECT_EQ(bytes, png::EncodePicturePNG(Preview()));
}

TEST_F(OutputActions, EmptyPreviewSavesNothingAndSaysWhy) {
    bool shown = false;
    WhenShown(F_Main.get(), "SD_SaveatPic", [this, &shown] {
        shown = true;
        SaveDialog()->reject();
    });
    Find<QAction>("PMI_SeveatImg")->trigger();
    // With no text the save dialog is never shown; the single message is cleared so the teardown
    // passes.
    EXPECT_FALSE(shown);
    EXPECT_EQ(Messages.size(), 1);
    Messages.clear();
    // Only "." and "..": nothing was written.
    EXPECT_EQ(QDir(folder.path()).count(), 2u);
}

#ifdef Q_OS_LINUX
TEST_F(OutputActions, AFailedSaveKeepsTheOldFile) {
    TypeText(QStringLiteral("abcdefghij"));
    const QString path = folder.filePath(QStringLiteral("kept.png"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // Files of this process may grow to a few bytes only: the new picture cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit saved = limit;
    // Only the soft limit is lowered, so the saved limits can be set again afterwards.
    limit.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limit);
    SaveAs(QStringLiteral("kept.png"), PngEntry);
    // Restored right after the save, before the file is read back.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(ReadFile(path), QByteArray("old"));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("kept.png"))) << Messages[0].toStdString();
    Messages.clear();
    // ".", ".." and kept.png: the failed save left no other file in the folder.
    EXPECT_EQ(QDir(folder.path()).count(), 3u);  // no half-written file beside it
}
#endif
