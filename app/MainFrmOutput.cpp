// What the user does with the result: copy the markup, recolour or refont the preview, save it.
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QSaveFile>

#include "app/MainFrm.h"
#include "colour/SetColor.h"
#include "controls/MessageBoxes.h"
#include "engine/qt/FontConversion.h"
#include "png/qt/PictureFile.h"
#include "ui_MainFrm.h"

using namespace tintwave;

namespace {

// Filter entries of the save dialog, in the order of their entry numbers 1 and 2.
const char* const PngFilter = QT_TRANSLATE_NOOP("TF_Main", "PNG Format (*.png)");
const char* const BmpFilter = QT_TRANSLATE_NOOP("TF_Main", "ビットマップ (*.bmp)");

// Only the final name counts, and only its text from the last dot.
QString WithPictureExtension(const QString& path, const QString& extension) {
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0 && name.mid(dot).toLower() == extension) return path;
    return path + extension;
}

}  // namespace

void TF_Main::SetUpOutputActions() {
    PM_PrvSet->addAction(ui->PMI_SetBGC);
    PM_PrvSet->addAction(ui->PMI_SetFont);
    PM_PrvSet->addSeparator();
    PM_PrvSet->addAction(ui->PMI_SeveatImg);
    // The shortcuts the menu shows work in the whole window, not only while the menu is open.
    addActions({ui->PMI_SetBGC, ui->PMI_SetFont, ui->PMI_SeveatImg});
    connect(ui->PMI_SetBGC, &QAction::triggered, this, &TF_Main::PMI_SetBGCClick);
    connect(ui->PMI_SetFont, &QAction::triggered, this, &TF_Main::PMI_SetFontClick);
    connect(ui->PMI_SeveatImg, &QAction::triggered, this, &TF_Main::PMI_SeveatImgClick);
    connect(ui->I_DDIcon, &TPictureView::DblClick, this, &TF_Main::I_DDIconDblClick);
}

QFontDialog& TF_Main::FontDialog() {
    if (!FD_Font) {
        FD_Font = new QFontDialog(this);
        FD_Font->setObjectName(QStringLiteral("FD_Font"));
    }
    return *FD_Font;
}

QFileDialog& TF_Main::SaveDialog() {
    if (!SD_SaveatPic) {
        SD_SaveatPic = new QFileDialog(this);
        SD_SaveatPic->setObjectName(QStringLiteral("SD_SaveatPic"));
        SD_SaveatPic->setAcceptMode(QFileDialog::AcceptSave);
        SD_SaveatPic->setFileMode(QFileDialog::AnyFile);
        SD_SaveatPic->setOption(QFileDialog::DontConfirmOverwrite);
        SD_SaveatPic->setNameFilters({tr(PngFilter), tr(BmpFilter)});
    }
    return *SD_SaveatPic;
}

void TF_Main::I_DDIconDblClick() {
    QGuiApplication::clipboard()->setText(ui->RE_GradationResult->toPlainText());
}

void TF_Main::PMI_SetBGCClick() {
    F_SetColor->ColorTarget = 3;
    F_SetColor->CurrentColor = FSettings.BGColor;
    F_SetColor->ShowModal();
    // The dialog stored the colour itself, or nothing on Cancel.
    if (!FSettings.Text.empty()) {
        RegenerateOutput();
    } else {
        ShowPreviewBackground();
    }
}

void TF_Main::PMI_SetFontClick() {
    QFontDialog& dialog = FontDialog();
    dialog.setCurrentFont(ToQFont(FSettings.PrvFont));
    if (dialog.exec() != QDialog::Accepted) return;
    FSettings.PrvFont = FromQFont(dialog.selectedFont());
    RegenerateOutput();
}

void TF_Main::PMI_SeveatImgClick() {
    // Before the first picture, and while the text is empty, there is nothing to save.
    if (FSettings.Text.empty() || ui->I_Preview->Picture().isNull()) {
        ShowErrorMessage(
            this, tr("保存する画像がありません。グラデーションさせる文字列を入力してください。"));
        return;
    }
    QFileDialog& dialog = SaveDialog();
    if (dialog.exec() != QDialog::Accepted) return;
    const QString chosen = dialog.selectedFiles().value(0);
    const bool bitmap = dialog.selectedNameFilter() == tr(BmpFilter);
    const QString path =
        WithPictureExtension(chosen, bitmap ? QStringLiteral(".bmp") : QStringLiteral(".png"));

    const QImage& picture = ui->I_Preview->Picture();
    const QByteArray bytes =
        bitmap ? png::EncodePictureBMP(picture) : png::EncodePicturePNG(picture);
    // Written beside the target and renamed over it last: a failure leaves the old file whole.
    // Unbuffered, since a write that fails only when the buffer is flushed at commit would
    // still be renamed into place.
    QSaveFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        ShowErrorMessage(this, tr("%1 を保存できませんでした。\n%2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}
