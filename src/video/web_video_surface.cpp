/*
 * Adapts the web player view to the surface interface: pages go in through showPage(), and the
 * player's load result comes out as the surface's own pageShown signal.
 */
#include "video/web_video_surface.h"

#include "utils/video_links.h"
#include "video/web_player_view.h"

#include <QVBoxLayout>

WebVideoSurface::WebVideoSurface(QWidget *parent)
    : VideoSurface(parent)
    , player_(new WebPlayerView(this))
{
    setObjectName(QStringLiteral("webVideoSurface"));
    connect(player_, &WebPlayerView::pageShown, this, &VideoSurface::pageShown);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(player_);
}

void WebVideoSurface::install()
{
    VideoSurface::setFactory([](QWidget *parent) -> VideoSurface * { return new WebVideoSurface(parent); });
}

void WebVideoSurface::showPage(const QString &html)
{
    // Kept so that page() can return the markup last handed over, whether or not it loaded.
    html_ = html;
    player_->showPage(html, VideoLinks::pageBaseUrl());
}

QWebEngineView *WebVideoSurface::view() const
{
    return player_->view();
}
