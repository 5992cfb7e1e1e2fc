#pragma once
// The preview window's browser panel. The browser inside it (WB_IEPreview) is made just after the
// panel is first drawn, so a run that never shows the preview starts no browser and one that
// restores it shown does not wait for it; it goes only to the page it is told to show, never to
// a link inside that page.

#include <QFrame>
#include <QUrl>

class TPreviewBrowser : public QFrame {
    Q_OBJECT

  public:
    explicit TPreviewBrowser(QWidget* parent = nullptr);
    ~TPreviewBrowser() override;

    // Loads `page` (again, when it is already shown); before the browser exists, remembers it.
    void Navigate(const QUrl& page);
    // The browser, once the panel has been drawn and the events after it handled.
    QWidget* Browser() const { return FBrowser; }

  signals:
    // The browser finished loading the page (ok: without error).
    void Loaded(bool ok);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void CreateBrowser();
    void Load();

    QUrl FPage;
    QWidget* FBrowser = nullptr;
    bool FBrowserDue = false;
    QObject* FProfile = nullptr;
};
