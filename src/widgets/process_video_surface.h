#pragma once

#include "widgets/video_surface.h"

class QProcess;
class QProcessEnvironment;

// A video surface whose web engine runs in a helper process, so that all of
// its memory goes back when the surface goes. The host draws into a native
// window of this surface where the windowing system lets one process draw in
// another's window (X11); elsewhere (offscreen) the host still loads the page
// and reports it. The host ends when its input closes or the client ends,
// however it ends, and a new host waits until the one before has gone.
class ProcessVideoSurface : public VideoSurface
{
    Q_OBJECT

public:
    explicit ProcessVideoSurface(const QString &hostProgram, QWidget *parent = nullptr);
    ~ProcessVideoSurface() override;

    // The host program installed beside the client at `clientPath`.
    static QString hostBeside(const QString &clientPath);
    // Whether surfaces can run on this program under this platform.
    static bool canRun(const QString &hostProgram);
    // The same, asked before the application exists, for the client at
    // `clientPath` started with `arguments` in `environment`: whether the
    // host lies beside it and the platform will be one its window can show
    // on. Without a platform named, a Wayland session counts as one it
    // cannot.
    static bool canRunBeforeStart(const QString &clientPath, const QStringList &arguments,
                                  const QProcessEnvironment &environment);
    // Makes every VideoSurface::create() start a host of the program.
    static void install(const QString &hostProgram);
    // Hosts of this client still running, those shutting down included.
    static int runningHosts();

    void showPage(const QString &html) override;
    QString page() const override { return html_; }

    // The running host's process id, or 0.
    qint64 hostProcessId() const;
    // Whether the host draws inside this surface.
    bool embedsWindow() const { return socket_ != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void send(const QByteArray &message);
    void readEvents();
    void place();
    void fail();

    QString program_;
    QProcess *host_ = nullptr;
    // The native window the host draws in, on X11 only.
    QWidget *socket_ = nullptr;
    QString html_;
    QByteArray unsent_;
    bool waiting_ = false;
};
