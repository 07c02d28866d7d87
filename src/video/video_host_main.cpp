// The video host: one web video surface in a frameless window, drawn inside
// a native window the client names (or, offscreen, nowhere: the client only
// wants to know that the page loaded). Commands come on standard input and
// events go out on standard output, one JSON object a line; the host ends
// when its input closes, so it never outlives the client.

#include "video/web_video_surface.h"
#include "widgets/video_host_protocol.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWindow>

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

class VideoHost : public QObject
{
public:
    explicit VideoHost(int events)
        : events_(events)
        , window_(new QWidget(nullptr, Qt::FramelessWindowHint))
        , surface_(new WebVideoSurface(window_.get()))
        , commands_(STDIN_FILENO, QSocketNotifier::Read)
    {
        auto *layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(surface_);
        window_->resize(640, 360);
        connect(surface_, &VideoSurface::pageShown, this, [this](bool ok) { send(VideoHostProtocol::shownEvent(ok)); });
        connect(&commands_, &QSocketNotifier::activated, this, &VideoHost::readCommands);
        window_->installEventFilter(this);
    }

    ~VideoHost() override
    {
        // The client's window may be gone already; nothing is drawn into it again.
        if (QWindow *handle = window_->windowHandle()) {
            window_->hide();
            handle->setParent(nullptr);
        }
        delete parent_;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The web view turns the window into an OpenGL one when its first
        // page arrives, which makes a new native window: it goes back into
        // the client's.
        if (watched == window_.get() && event->type() == QEvent::WinIdChange && parent_) {
            QWindow *handle = window_->windowHandle();
            if (handle && handle->parent() != parent_) {
                handle->setParent(parent_);
                window_->move(0, 0);
            }
        }
        return false;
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
        if (message->kind == QLatin1String("place"))
            place(message->windowId, message->size);
        else if (message->kind == QLatin1String("show"))
            surface_->showPage(message->html);
        else if (message->kind == QLatin1String("quit"))
            QCoreApplication::quit();
    }

    // Draws inside the client's window: as a child of it, this window's
    // place is its parent's corner and its size the one the client gives.
    void place(quintptr parentId, QSize size)
    {
        if (parentId && parentId != parentId_) {
            QWindow *parent = QWindow::fromWinId(WId(parentId));
            if (!parent)
                return;
            window_->winId();
            window_->windowHandle()->setParent(parent);
            // Its children went with the setParent above; only the old parent itself goes.
            delete parent_;
            parent_ = parent;
            parentId_ = parentId;
        }
        if (size.isValid() && !size.isEmpty())
            window_->setGeometry(QRect(QPoint(0, 0), size));
        if (!window_->isVisible())
            window_->show();
    }

    int events_;
    std::unique_ptr<QWidget> window_;
    WebVideoSurface *surface_;
    QSocketNotifier commands_;
    QByteArray pending_;
    QPointer<QWindow> parent_;
    quintptr parentId_ = 0;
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
