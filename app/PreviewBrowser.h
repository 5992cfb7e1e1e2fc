#pragma once
// The preview window's browser panel. The browser inside it (WB_IEPreview) is made when the
// panel is first shown, so a run that never shows the preview starts no browser; it goes only
// to the page it is told to show, never to a link inside that page.

#include <QFrame>
#include <QUrl>

class TPreviewBrowser : public QFrame {
    Q_OBJECT

  public:
    explicit TPreviewBrowser(QWidget* parent = nullptr);
    ~TPreviewBrowser() override;

    // Loads `page` (again, when it is already shown); before the browser exists, remembers it.
    void Navigate(const QUrl& page);
    // The browser, once the panel has been shown.
    QWidget* Browser() const { return FBrowser; }

  signals:
    // The browser finished loading the page (ok: without error).
    void Loaded(bool ok);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateBrowser();
    void Load();

    QUrl FPage;
    QWidget* FBrowser = nullptr;
    QObject* FProfile = nullptr;
};
