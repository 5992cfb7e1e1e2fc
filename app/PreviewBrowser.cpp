#include "app/PreviewBrowser.h"

#include <QTimer>
#include <QVBoxLayout>

#ifdef TINTWAVE_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#else
#include <QLabel>
#include <QTextBrowser>
#endif

namespace {

#ifdef TINTWAVE_HAVE_WEBENGINE
// Refuses every navigation but to the page the panel shows.
class TPreviewPage : public QWebEnginePage {
  public:
    TPreviewPage(QWebEngineProfile* profile, const QUrl& page, QObject* parent)
        : QWebEnginePage(profile, parent), FPage(page) {}
    void SetPage(const QUrl& page) { FPage = page; }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return url == FPage;
    }

  private:
    QUrl FPage;
};
#endif

}  // namespace

TPreviewBrowser::TPreviewBrowser(QWidget* parent) : QFrame(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

TPreviewBrowser::~TPreviewBrowser() {
    // The page goes before the profile it was made with.
    delete FBrowser;
    delete FProfile;
}

void TPreviewBrowser::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Made once the panel has been drawn: a preview window restored at start does not hold up
    // the main window's first picture.
    if (!FBrowser && !FBrowserDue) {
        FBrowserDue = true;
        QTimer::singleShot(0, this, &TPreviewBrowser::CreateBrowser);
    }
}

#ifdef TINTWAVE_HAVE_WEBENGINE
void TPreviewBrowser::CreateBrowser() {
    // Off the record: nothing of the preview is kept on disk.
    auto* profile = new QWebEngineProfile();
    FProfile = profile;
    auto* view = new QWebEngineView(this);
    view->setObjectName(QStringLiteral("WB_IEPreview"));
    view->setPage(new TPreviewPage(profile, FPage, view));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    connect(view, &QWebEngineView::loadFinished, this, &TPreviewBrowser::Loaded);
    FBrowser = view;
    layout()->addWidget(view);
    Load();
}

void TPreviewBrowser::Load() {
    auto* view = static_cast<QWebEngineView*>(FBrowser);
    if (!view || FPage.isEmpty()) return;
    static_cast<TPreviewPage*>(view->page())->SetPage(FPage);
    view->load(FPage);
}
#else
void TPreviewBrowser::CreateBrowser() {
    auto* note =
        new QLabel(tr("QtWebEngine のないビルドのため、簡易表示です (without QtWebEngine)"), this);
    note->setObjectName(QStringLiteral("L_NoWebEngine"));
    auto* view = new QTextBrowser(this);
    view->setObjectName(QStringLiteral("WB_IEPreview"));
    view->setOpenLinks(false);
    view->setFrameShape(QFrame::NoFrame);
    FBrowser = view;
    layout()->addWidget(note);
    layout()->addWidget(view);
    Load();
}

void TPreviewBrowser::Load() {
    auto* view = static_cast<QTextBrowser*>(FBrowser);
    if (!view || FPage.isEmpty()) return;
    if (view->source() == FPage)
        view->reload();
    else
        view->setSource(FPage);
    emit Loaded(true);
}
#endif

void TPreviewBrowser::Navigate(const QUrl& page) {
    FPage = page;
    Load();
}
