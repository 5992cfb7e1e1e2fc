// The browser preview: the floating window IEView, its page file and the refresh after typing.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>

#include "app/MainFrm.h"
#include "app/PreviewBrowser.h"
#include "controls/FormFont.h"
#include "controls/MessageBoxes.h"
#include "controls/TB97Tlwn.h"
#include "controls/TextBtn.h"
#include "engine/qt/PreviewPageBytes.h"
#include "engine/qt/SystemColors.h"
#include "ui_IEView.h"
#include "ui_MainFrm.h"

using namespace tintwave;

void TF_Main::CreatePreviewWindow() {
    IEView = new TToolWindow97(this);
    IEView->setObjectName(QStringLiteral("IEView"));
    IEView->setWindowTitle(tr("Internet Explorer View"));
    uiPreview->setupUi(IEView->ClientArea());
    IEView->SetClientAreaSize({493, 84});
    IEView->setVisible(false);

    QFont face = FormFont();
    QFont hovered = face;
    hovered.setBold(true);
    hovered.setUnderline(true);
    TTextBtn* refresh = uiPreview->TB_PrvReDraw;
    refresh->ShowFont({face, Qt::blue});
    refresh->SetHoverFont({hovered, Qt::blue});
    refresh->SetMouseDownFont({hovered, Qt::red});
    refresh->SetLinkFont({face, Qt::blue});

    T_IEPrv = new QTimer(this);
    T_IEPrv->setObjectName(QStringLiteral("T_IEPrv"));
    T_IEPrv->setInterval(750);

    connect(ui->B_IEPreView, &QPushButton::clicked, this, &TF_Main::B_IEPreViewClick);
    connect(refresh, &TTextBtn::Click, this, &TF_Main::TB_PrvReDrawClick);
    connect(T_IEPrv, &QTimer::timeout, this, &TF_Main::T_IEPrvTimer);
    // The preview window is left out of window switching: F6 is the keyboard's way there.
    connect(new QShortcut(Qt::Key_F6, this), &QShortcut::activated, IEView,
            &TToolWindow97::TakeFocus);
}

void TF_Main::PreparePreviewPage() {
    // A directory of this run's own, readable by the user alone: no other user can plant a link
    // at the page's name, and two copies of the program keep apart.
    PreviewDir =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tintwave-XXXXXX"));
    if (PreviewDir->isValid())
        FPreviewFilePath = PreviewDir->filePath(QStringLiteral("$TintwavePre.html"));
}

void TF_Main::WritePreviewPage() {
    const QByteArray page = PreviewPageBytes(ui->RE_GradationResult->toPlainText().toStdString(),
                                             FSettings.BGColor, PaletteSystemColor);
    QString error;
    if (FPreviewFilePath.isEmpty()) {
        error = PreviewDir->errorString();
    } else {
        // A link at the name goes, rather than being followed to what it names.
        if (QFileInfo(FPreviewFilePath).isSymLink()) QFile::remove(FPreviewFilePath);
        QSaveFile file(FPreviewFilePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit())
            error = file.errorString();
    }
    if (!error.isEmpty()) {
        ShowErrorMessage(this, tr("プレビューのページを書き込めません。\n%1\n%2")
                                   .arg(QDir::toNativeSeparators(FPreviewFilePath), error));
        return;
    }
    uiPreview->Panel1->Navigate(QUrl::fromLocalFile(FPreviewFilePath));
}

void TF_Main::SchedulePreviewRefresh() {
    if (!IEView->Visible() || !uiPreview->CB_AutoPrvReDraw->isChecked()) return;
    ++PreviewChangeCount;
    if (!T_IEPrv->isActive()) T_IEPrv->start();  // a running timer keeps its period
}

void TF_Main::T_IEPrvTimer() {
    if (PreviewChangeCount == 0) return;
    if (T_IEPrvTag != PreviewChangeCount) {
        T_IEPrvTag = PreviewChangeCount;
        return;
    }
    // Stopped before the write: a page that cannot be written is reported once, not every tick.
    T_IEPrv->stop();
    T_IEPrvTag = 0;
    WritePreviewPage();
}

void TF_Main::B_IEPreViewClick() {
    IEView->setVisible(true);
    WritePreviewPage();
}

void TF_Main::TB_PrvReDrawClick() { WritePreviewPage(); }

void TF_Main::DeletePreviewPage() {
    if (!FPreviewFilePath.isEmpty() && QFile::exists(FPreviewFilePath))
        QFile::remove(FPreviewFilePath);
}
