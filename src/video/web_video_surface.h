#pragma once

#include "widgets/video_surface.h"

class QWebEngineProfile;
class QWebEngineView;

// The video surface on the web engine. Each surface has its own private
// profile (nothing is stored on disk) and a page that shows only the text it
// is given: it opens no windows, lets no frame navigate it away, and reaches
// no local file.
class WebVideoSurface : public VideoSurface
{
    Q_OBJECT

public:
    explicit WebVideoSurface(QWidget *parent = nullptr);
    ~WebVideoSurface() override;

    // Makes every VideoSurface::create() build a web surface.
    static void install();

    void showPage(const QString &html) override;
    QString page() const override { return html_; }

    QWebEngineView *view() const { return view_; }

private:
    QWebEngineProfile *profile_;
    QWebEngineView *view_;
    QString html_;
};
