#pragma once
// The main window: option controls, gradation strip, text preview and markup box.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/GradationSettings.h"
#include "engine/Strip.h"

namespace Ui {
class TF_Main;
class IEViewClient;
}  // namespace Ui
namespace tintwave {
class TF_SetColor;
}
class QFileDialog;
class QFontDialog;
class QKeyEvent;
class QMenu;
class QTemporaryDir;
class QTimer;
class TToolWindow97;

class TF_Main : public QWidget {
    Q_OBJECT

  public:
    explicit TF_Main(QWidget* parent = nullptr);
    ~TF_Main() override;

    // The one settings record of the run; the window's colour entry dialog writes its colours.
    tintwave::GradationSettings& Settings() { return FSettings; }

    // Stores two or three colours and names the other mode on the button; any other value
    // changes nothing.
    void SetGradationMode(tintwave::ColorCount mode);
    // Shows, places and fills the size controls for the current output style.
    void FillSizeLists();
    void CB_FontSizeChange();

    // Where the browser preview's page is written; empty when no private directory was made.
    const QString& PreviewFilePath() const { return FPreviewFilePath; }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void FormClose();
    // 1 loads the stored settings, 0 saves them; any other value does nothing.
    void LoadSaveSettings(std::uint8_t direction);
    void LoadSettings();
    void SaveSettings();
    // The keyword list or the number box with its up-down, as the unit list's choice asks.
    void ShowSizeEntry();
    bool KeywordUnitSelected() const;
    void RegenerateOutput();
    void RedrawStrip();
    void ToggleGradationMode();
    void ConnectHandlers();
    QString MakeSizeText() const;
    void OnFocusChanged(QWidget* old, QWidget* now);
    // Centres the window, frame included, on the screen under the mouse pointer.
    void CentreOnScreen();
    // The icons, strip and preview, drawn for the screen's device pixel ratio.
    void ShowPictures();
    // Opens the colour entry dialog for a stop, then redraws and regenerates.
    void EditStop(tintwave::ColorStop stop);
    // Frames the chosen stop's marker, for when the strip has the focus.
    void ShowChosenStop();

    // Mouse on the strip
    void I_GradationMouseDown(Qt::MouseButton button, QPoint point);
    void I_GradationMouseMove(QPoint point);
    void I_GradationMouseUp(Qt::MouseButton button, QPoint point);
    void I_GradationKeyDown(QKeyEvent* event);

    // Option handlers
    void BB_GraModeChangeClick();
    void E_GraTextChange();
    void CB_AutoEnterClick();
    void CB_AutoEnterEnter();
    void CB_UseFontClick();
    void CB_UseFontEnter();
    void CB_BoldClick();
    void CB_BoldEnter();
    void CB_ItalicClick();
    void CB_ItalicEnter();
    void CB_UseSizeClick();
    void CB_UseSizeEnter();
    void E_FontSizeChange();
    void SB_FontSizeClick();
    void CB_SizeDefAtrChange();
    void RG_TagCaseClick();
    void RG_TagCaseEnter();
    void RG_StyleClick();
    void RG_StyleEnter();

    // Output actions
    void SetUpOutputActions();
    QFontDialog& FontDialog();
    QFileDialog& SaveDialog();
    void ShowPreviewBackground();
    void I_DDIconDblClick();
    void PMI_SetBGCClick();
    void PMI_SetFontClick();
    void PMI_SeveatImgClick();

    // About page
    void LoadAboutPage();
    void ShowVersion();
    void RE_LisenceKeyDown(int key, Qt::KeyboardModifiers shift);

    // Browser preview (MainFrmPreview.cpp)
    void CreatePreviewWindow();
    void PreparePreviewPage();
    void WritePreviewPage();
    void SchedulePreviewRefresh();
    void DeletePreviewPage();
    void B_IEPreViewClick();
    void TB_PrvReDrawClick();
    void T_IEPrvTimer();

    std::unique_ptr<Ui::TF_Main> ui;
    std::unique_ptr<Ui::IEViewClient> uiPreview;
    TToolWindow97* IEView;
    QTimer* T_IEPrv;
    quint32 T_IEPrvTag = 0;  // the change count the previous tick saw
    quint32 PreviewChangeCount = 0;
    std::unique_ptr<QTemporaryDir> PreviewDir;
    QString FPreviewFilePath;
    QMenu* PM_PrvSet;
    // Made at their first showing: building them would add a good part to the program's start.
    QFontDialog* FD_Font = nullptr;
    QFileDialog* SD_SaveatPic = nullptr;
    // Progress through the about page's hidden Shift+C, O, P, Y sequence: 0 to 4.
    int CopyKeyState = 0;
    tintwave::GradationSettings FSettings;
    // The stop the strip's keys act on.
    tintwave::ColorStop FChosenStop = tintwave::ColorStop::Start;
    // The frame size the window was last centred with; the frame is known only once shown.
    QSize FCentredFrame;
    // The stored frame position, until the window is first on screen.
    std::optional<QPoint> FStoredPos;
    // Made once the window has started and reused for every colour the user edits.
    tintwave::TF_SetColor* F_SetColor = nullptr;
};
