#include "app/MainFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "app/AppIcon.h"
#include "colour/SetColor.h"
#include "controls/FormFont.h"
#include "controls/MessageBoxes.h"
#include "controls/TB97Tlwn.h"
#include "engine/Markup.h"
#include "engine/qt/ColorConversion.h"
#include "engine/qt/QImageCanvas.h"
#include "engine/qt/SystemColors.h"
#include "ui_IEView.h"
#include "ui_MainFrm.h"

using namespace tintwave;

TF_Main::TF_Main(QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TF_Main>()),
      uiPreview(std::make_unique<Ui::IEViewClient>()),
      PM_PrvSet(new QMenu(this)) {
    InitAppResources();
    ui->setupUi(this);
    setFont(FormFont());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // Each radio button's id is the stored value it stands for.
    ui->RG_StyleItems->setId(ui->RG_Style0, static_cast<int>(MarkupForm::FontTags));
    ui->RG_StyleItems->setId(ui->RG_Style1, static_cast<int>(MarkupForm::Css));
    ui->RG_TagCaseItems->setId(ui->RG_TagCase0, static_cast<int>(LetterCase::Upper));
    ui->RG_TagCaseItems->setId(ui->RG_TagCase1, static_cast<int>(LetterCase::Lower));
    ui->SB_FontSize->SetAssociate(ui->E_FontSize);

    SetUpOutputActions();
    LoadAboutPage();
    CreatePreviewWindow();
    ConnectHandlers();
    FormCreate();
    F_SetColor = new TF_SetColor(FSettings, this);
}

// Children die after this body; a focus change among them must not reach the handlers.
TF_Main::~TF_Main() { disconnect(qApp, nullptr, this, nullptr); }

void TF_Main::ConnectHandlers() {
    connect(ui->I_Gradation, &TPictureView::MouseDown, this, &TF_Main::I_GradationMouseDown);
    connect(ui->I_Gradation, &TPictureView::MouseMove, this, &TF_Main::I_GradationMouseMove);
    connect(ui->I_Gradation, &TPictureView::MouseUp, this, &TF_Main::I_GradationMouseUp);
    connect(ui->I_Gradation, &TPictureView::KeyDown, this, &TF_Main::I_GradationKeyDown);
    connect(ui->BB_GraModeChange, &QPushButton::clicked, this, &TF_Main::BB_GraModeChangeClick);
    connect(ui->E_GraText, &QLineEdit::textChanged, this, &TF_Main::E_GraTextChange);
    connect(ui->CB_AutoEnter, &QCheckBox::clicked, this, &TF_Main::CB_AutoEnterClick);
    connect(ui->CB_UseFont, &QCheckBox::clicked, this, &TF_Main::CB_UseFontClick);
    connect(ui->CB_Bold, &QCheckBox::clicked, this, &TF_Main::CB_BoldClick);
    connect(ui->CB_Italic, &QCheckBox::clicked, this, &TF_Main::CB_ItalicClick);
    connect(ui->CB_UseSize, &QCheckBox::clicked, this, &TF_Main::CB_UseSizeClick);
    // activated: only a pick by the user, never a fill or a selection by program.
    connect(ui->CB_FontSize, &QComboBox::activated, this, &TF_Main::CB_FontSizeChange);
    connect(ui->CB_SizeDefAtr, &QComboBox::activated, this, &TF_Main::CB_SizeDefAtrChange);
    connect(ui->E_FontSize, &QLineEdit::textChanged, this, &TF_Main::E_FontSizeChange);
    connect(ui->SB_FontSize, &TUpDown::Click, this, &TF_Main::SB_FontSizeClick);
    connect(ui->RG_TagCaseItems, &QButtonGroup::idClicked, this, &TF_Main::RG_TagCaseClick);
    connect(ui->RG_StyleItems, &QButtonGroup::idClicked, this, &TF_Main::RG_StyleClick);
    connect(qApp, &QApplication::focusChanged, this, &TF_Main::OnFocusChanged);

    auto popup = [this](QWidget* source) {
        connect(source, &QWidget::customContextMenuRequested, this,
                [this, source](QPoint pos) { PM_PrvSet->popup(source->mapToGlobal(pos)); });
    };
    popup(ui->SB_Preview);
    popup(ui->I_Preview);
}

void TF_Main::FormCreate() {
    PreparePreviewPage();

    ShowVersion();
    ui->I_DDIcon->setToolTip(tr("ダブルクリックすると、クリップボードへコピーします"));

    setFixedSize(520, 384);
    CentreOnScreen();
    IEView->FloatAtDesignPosition({130, 327});

    ResetGradationSettings(FSettings);
    // The face written into the markup is the family the preview is drawn in, by its name.
    FSettings.PrvFont.Face =
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
    LoadSaveSettings(1);

    SetGradationMode(FSettings.GradationMode);
    ShowPictures();
}

void TF_Main::ShowPictures() {
    const QImage icon = AppIconImage(32, devicePixelRatioF());
    ui->I_Icon->SetPicture(icon);
    ui->I_DDIcon->SetPicture(icon);
    RegenerateOutput();
    RedrawStrip();
}

bool TF_Main::event(QEvent* event) {
    // Moved to a screen of another pixel ratio: draw the pictures anew for it.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        ShowPictures();
    }
    return QWidget::event(event);
}

void TF_Main::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // Where the platform knows the frame before the window is shown, the native window has it.
    create();
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    FCentredFrame = frame.size();
    FStoredPos.reset();
}

void TF_Main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame is known only once the window is on the screen: centre again with it, unless the
    // window has been placed since.
    QTimer::singleShot(0, this, [this] {
        if (!FCentredFrame.isEmpty() && frameGeometry().size() != FCentredFrame) CentreOnScreen();
        FCentredFrame = {};
    });
}

bool TF_Main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->RE_Lisence && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        RE_LisenceKeyDown(key->key(), key->modifiers());
        // The licence text never reacts to a key, but Tab still moves the focus on: a keyboard
        // user is not held there.
        return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
    }
    // First on screen, the frame is known: where it was not before, the stored position was
    // taken for the client area's.
    if (FStoredPos && watched == windowHandle() && event->type() == QEvent::Expose) {
        const QPoint stored = *std::exchange(FStoredPos, std::nullopt);
        if (pos() != stored) move(stored);
    }
    return QWidget::eventFilter(watched, event);
}

void TF_Main::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TF_Main::FormClose() {
    DeletePreviewPage();
    // A store that cannot take the settings is reported, and the window still closes.
    try {
        LoadSaveSettings(0);
    } catch (const std::exception& error) {
        ShowErrorMessage(this, QString::fromUtf8(error.what()));
    }
}

void TF_Main::RegenerateOutput() {
    FSettings.Text = ui->E_GraText->text().toStdU16String();
    // No button checked (id -1) keeps the value the settings hold.
    if (const int style = ui->RG_StyleItems->checkedId(); style != -1)
        FSettings.CreateStyle = static_cast<MarkupForm>(style);
    if (const int tagCase = ui->RG_TagCaseItems->checkedId(); tagCase != -1)
        FSettings.TagCase = static_cast<LetterCase>(tagCase);
    FSettings.AutoEnter = ui->CB_AutoEnter->isChecked();
    FSettings.UseFont = ui->CB_UseFont->isChecked();
    FSettings.Bold = ui->CB_Bold->isChecked();
    FSettings.Italic = ui->CB_Italic->isChecked();
    FSettings.UseFontSize = ui->CB_UseSize->isChecked();
    if (FSettings.UseFontSize) FSettings.SizeText = MakeSizeText().toStdString();

    QImageCanvas bitmap;
    bitmap.SetDevicePixelRatio(devicePixelRatioF());
    GradationResult result;
    GenerateGradation(FSettings, PaletteSystemColor, bitmap, true, result);

    if (result.PreviewHeight > 1 || result.PreviewWidth > 1) {
        ui->I_Preview->resize(result.PreviewWidth, result.PreviewHeight);
        ui->I_Preview->SetPicture(bitmap.Image());
    } else {
        ui->I_Preview->resize(1, 1);
    }

    ShowPreviewBackground();
    ui->RE_GradationResult->setPlainText(QString::fromStdString(result.Markup));
    SchedulePreviewRefresh();
}

void TF_Main::ShowPreviewBackground() {
    QWidget* pane = ui->SB_Preview->viewport();
    QPalette palette = pane->palette();
    palette.setColor(pane->backgroundRole(), ToQColor(FSettings.BGColor));
    pane->setPalette(palette);
    pane->setAutoFillBackground(true);
}

void TF_Main::OnFocusChanged(QWidget* old, QWidget* now) {
    // Enter runs when the focus moves from one control of this window to another, not when
    // the window itself is activated again or a pop-up returns the focus.
    if (!old || !now || old->window() != this || now->window() != this) return;
    auto owner = [this](QWidget* widget) -> QWidget* {
        for (QWidget* group :
             {static_cast<QWidget*>(ui->RG_Style), static_cast<QWidget*>(ui->RG_TagCase)})
            if (group->isAncestorOf(widget)) return group;
        return widget;
    };
    QWidget* entered = owner(now);
    if (entered == owner(old)) return;
    const std::pair<QWidget*, void (TF_Main::*)()> enterHandlers[] = {
        {ui->CB_AutoEnter, &TF_Main::CB_AutoEnterEnter},
        {ui->CB_UseFont, &TF_Main::CB_UseFontEnter},
        {ui->CB_Bold, &TF_Main::CB_BoldEnter},
        {ui->CB_Italic, &TF_Main::CB_ItalicEnter},
        {ui->CB_UseSize, &TF_Main::CB_UseSizeEnter},
        {ui->RG_TagCase, &TF_Main::RG_TagCaseEnter},
        {ui->RG_Style, &TF_Main::RG_StyleEnter},
    };
    for (const auto& [control, handler] : enterHandlers)
        if (entered == control) (this->*handler)();
}

void TF_Main::E_GraTextChange() { RegenerateOutput(); }
void TF_Main::CB_AutoEnterClick() { RegenerateOutput(); }
void TF_Main::CB_AutoEnterEnter() { RegenerateOutput(); }
void TF_Main::CB_UseFontClick() { RegenerateOutput(); }
void TF_Main::CB_UseFontEnter() { RegenerateOutput(); }
void TF_Main::CB_BoldClick() { RegenerateOutput(); }
void TF_Main::CB_BoldEnter() { RegenerateOutput(); }
void TF_Main::CB_ItalicClick() { RegenerateOutput(); }
void TF_Main::CB_ItalicEnter() { RegenerateOutput(); }
void TF_Main::RG_TagCaseClick() { RegenerateOutput(); }
void TF_Main::RG_TagCaseEnter() { RegenerateOutput(); }
void TF_Main::E_FontSizeChange() { RegenerateOutput(); }
void TF_Main::SB_FontSizeClick() { RegenerateOutput(); }
void TF_Main::CB_SizeDefAtrChange() { RegenerateOutput(); }

void TF_Main::RG_StyleClick() {
    RegenerateOutput();
    FillSizeLists();
}

// Moving the focus onto a control changes no option: the size lists keep the user's choice,
// which the markup shows.
void TF_Main::RG_StyleEnter() { RegenerateOutput(); }

void TF_Main::CB_UseSizeClick() {
    ShowSizeEntry();
    FillSizeLists();
    RegenerateOutput();
}

void TF_Main::CB_UseSizeEnter() { CB_FontSizeChange(); }
