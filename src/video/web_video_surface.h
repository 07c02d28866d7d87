#pragma once

#include "widgets/video_surface.h"

class QWebEngineView;
class WebPlayerView;

// The video surface on the web engine in this process, as the video host
// runs it.
class WebVideoSurface : public VideoSurface
{
    Q_OBJECT

public:
    explicit WebVideoSurface(QWidget *parent = nullptr);

    // Makes every VideoSurface::create() build a web surface.
    static void install();

    void showPage(const QString &html) override;
    QString page() const override { return html_; }

    QWebEngineView *view() const;

private:
    WebPlayerView *player_;
    QString html_;
};
