#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Where a generated video page plays. The web engine behind it costs about
// 170 MiB, so the interface knows nothing of it: the application installs the
// factory that makes web views, the tests a light stand-in, and a screen makes
// a surface only when a video starts and deletes it when the video closes.
class VideoSurface : public QWidget
{
    Q_OBJECT

public:
    using Factory = std::function<VideoSurface *(QWidget *parent)>;

    explicit VideoSurface(QWidget *parent = nullptr);

    // Replaces the factory; an empty one makes no surfaces.
    static void setFactory(Factory factory);
    // A new surface from the installed factory, or nullptr without one.
    static VideoSurface *create(QWidget *parent = nullptr);
    // Why no surface can be made here (the video player is missing, say),
    // for a player to say in the video's place; empty where surfaces can be
    // made, or none are wanted. A new factory clears it.
    static QString unavailableReason();
    static void setUnavailableReason(const QString &reason);

    // Shows the page text, loaded under VideoLinks::pageBaseUrl().
    virtual void showPage(const QString &html) = 0;
    // The page text last given.
    virtual QString page() const = 0;

Q_SIGNALS:
    // The page has been shown (or failed to load); either way it stands.
    void pageShown(bool ok);
};
