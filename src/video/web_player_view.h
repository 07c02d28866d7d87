#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineProfile;
class QWebEngineView;

// A web view that plays one generated page. It has its own private profile
// (nothing is stored on disk) and shows only the text it is given: it opens
// no windows, lets no frame navigate it away, and reaches no local file.
// Only Qt is used here, so the same view builds into the client's loadable
// player module, which is reached by name, and into the video host.
class WebPlayerView : public QWidget
{
    Q_OBJECT

public:
    explicit WebPlayerView(QWidget *parent = nullptr);
    ~WebPlayerView() override;

    Q_INVOKABLE void showPage(const QString &html, const QUrl &baseUrl);

    QWebEngineView *view() const { return view_; }

Q_SIGNALS:
    // The page has been shown (or failed to load).
    void pageShown(bool ok);

private:
    QWebEngineProfile *profile_;
    QWebEngineView *view_;
};
