// The video host: one web video surface in a frameless window of its own,
// for a client that shows the window inside its own (or, offscreen, only
// wants to know that the page loaded). Commands come on standard input and
// events go out on standard output, one JSON object a line; the host ends
// when its input closes, so it never outlives the client.

#include "video/web_video_surface.h"
#include "widgets/video_host_protocol.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QVBoxLayout>

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

class VideoHost : public QObject
{
public:
    explicit VideoHost(int events)
        : events_(events)
        , window_(new QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool))
        , surface_(new WebVideoSurface(window_.get()))
        , commands_(STDIN_FILENO, QSocketNotifier::Read)
    {
        auto *layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(surface_);
        connect(surface_, &VideoSurface::pageShown, this, [this](bool ok) { send(VideoHostProtocol::shownEvent(ok)); });
        connect(&commands_, &QSocketNotifier::activated, this, &VideoHost::readCommands);

        window_->resize(640, 360);
        // Out of sight until the client takes the window into its own.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            window_->move(-10'000, -10'000);
        window_->show();
        send(VideoHostProtocol::windowEvent(quintptr(window_->winId())));
    }

private:
    void send(const QByteArray &message)
    {
        qsizetype written = 0;
        while (written < message.size()) {
            const ssize_t n = ::write(events_, message.constData() + written, size_t(message.size() - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // Nobody listens any more.
                QCoreApplication::quit();
                return;
            }
            written += n;
        }
    }

    void readCommands()
    {
        char buffer[65536];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0) {
            // The client closed its end or is gone.
            commands_.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending_.append(buffer, n);
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            handle(line);
        }
    }

    void handle(const QByteArray &line)
    {
        const std::optional<VideoHostProtocol::Message> message = VideoHostProtocol::read(line);
        if (!message)
            return;
        if (message->kind == QLatin1String("show"))
            surface_->showPage(message->html);
        else if (message->kind == QLatin1String("quit"))
            QCoreApplication::quit();
    }

    int events_;
    std::unique_ptr<QWidget> window_;
    WebVideoSurface *surface_;
    QSocketNotifier commands_;
    QByteArray pending_;
};

} // namespace

int main(int argc, char *argv[])
{
    // The events have standard output to themselves: anything else the
    // libraries print there goes to standard error.
    const int events = ::dup(STDOUT_FILENO);
    if (events < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvel-video-host"));
    int status = 0;
    {
        VideoHost host(events);
        status = app.exec();
    }
    return status;
}
