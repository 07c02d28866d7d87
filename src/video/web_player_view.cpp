#include "video/web_player_view.h"

#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A page that goes nowhere but where it is sent: the frames inside may load
// what they like (the players need to), but the page itself is never
// navigated away and never opens a window.
class PlayerPage : public QWebEnginePage
{
public:
    PlayerPage(QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
    {
    }

    void allowNextLoad() { allowNext_ = true; }

protected:
    bool acceptNavigationRequest(const QUrl &, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        const bool allowed = allowNext_;
        allowNext_ = false;
        return allowed;
    }

    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

private:
    bool allowNext_ = false;
};

} // namespace

WebPlayerView::WebPlayerView(QWidget *parent)
    : QWidget(parent)
    // Without a storage name the profile keeps cookies and cache in memory only.
    , profile_(new QWebEngineProfile(this))
    , view_(new QWebEngineView(this))
{
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);

    auto *page = new PlayerPage(profile_, view_);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    page->setBackgroundColor(Qt::black);
    // The frame's full-screen button fills the video area; the window stays as it is.
    connect(page, &QWebEnginePage::fullScreenRequested, this, [](QWebEngineFullScreenRequest request) { request.accept(); });
    view_->setPage(page);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setAccessibleName(QStringLiteral("Video player"));
    connect(view_, &QWebEngineView::loadFinished, this, &WebPlayerView::pageShown);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

WebPlayerView::~WebPlayerView()
{
    // The page must go before the profile it was made with.
    delete view_;
}

void WebPlayerView::showPage(const QString &html, const QUrl &baseUrl)
{
    static_cast<PlayerPage *>(view_->page())->allowNextLoad();
    view_->setHtml(html, baseUrl);
}
