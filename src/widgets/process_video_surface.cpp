#include "widgets/process_video_surface.h"

#include "utils/helper_paths.h"
#include "widgets/video_host_protocol.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

// How long a host may take to close its page before it is killed.
constexpr int quitGraceMs = 1000;

const QString hostName = QStringLiteral("korvel-video-host");

bool platformEmbeds()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Keeps the hosts that are shutting down until they have gone, so that a
// new host starts only when no other engine is left.
class Leaving : public QObject
{
    Q_OBJECT

public:
    static Leaving &instance()
    {
        static QPointer<Leaving> leaving;
        if (!leaving)
            leaving = new Leaving(QCoreApplication::instance());
        return *leaving;
    }

    void add(QProcess *host)
    {
        host->setParent(this);
        hosts_.append(host);
        connect(host, &QProcess::finished, this, [this, host] { drop(host); });
        connect(host, &QProcess::errorOccurred, this, [this, host](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                drop(host);
        });
        if (host->state() == QProcess::NotRunning) {
            drop(host);
            return;
        }
        QTimer::singleShot(quitGraceMs, host, [host] { host->kill(); });
        host->write(VideoHostProtocol::quitCommand());
        host->closeWriteChannel();
    }

    bool empty() const { return hosts_.isEmpty(); }

Q_SIGNALS:
    void allGone();

private:
    using QObject::QObject;

    void drop(QProcess *host)
    {
        if (!hosts_.removeOne(host))
            return;
        host->deleteLater();
        if (hosts_.isEmpty())
            Q_EMIT allGone();
    }

    QList<QProcess *> hosts_;
};

// Every host this client made that has not been deleted yet.
QList<QPointer<QProcess>> &madeHosts()
{
    static QList<QPointer<QProcess>> hosts;
    return hosts;
}

} // namespace

ProcessVideoSurface::ProcessVideoSurface(const QString &hostProgram, QWidget *parent)
    : VideoSurface(parent)
    , program_(hostProgram)
{
    setObjectName(QStringLiteral("processVideoSurface"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (platformEmbeds()) {
        socket_ = new QWidget(this);
        socket_->setObjectName(QStringLiteral("videoHostWindow"));
        socket_->setAccessibleName(QStringLiteral("Video player"));
        socket_->setAttribute(Qt::WA_NativeWindow);
        socket_->installEventFilter(this);
        layout->addWidget(socket_);
    }

    Leaving &leaving = Leaving::instance();
    if (leaving.empty()) {
        start();
        return;
    }
    auto *once = new QObject(this);
    connect(&leaving, &Leaving::allGone, once, [this, once] {
        delete once;
        start();
    });
}

ProcessVideoSurface::~ProcessVideoSurface()
{
    if (host_) {
        host_->disconnect(this);
        Leaving::instance().add(host_);
    }
}

QString ProcessVideoSurface::hostBeside(const QString &clientPath)
{
    return HelperPaths::locate(QFileInfo(clientPath).absolutePath(), hostName);
}

bool ProcessVideoSurface::canRun(const QString &hostProgram)
{
    const QFileInfo program(hostProgram);
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable())
        return false;
    // Anywhere but X11 the host's window cannot be shown here; offscreen
    // nothing is shown anyway.
    return platformEmbeds() || QGuiApplication::platformName() == QLatin1String("offscreen");
}

bool ProcessVideoSurface::canRunBeforeStart(const QString &clientPath, const QStringList &arguments,
                                            const QProcessEnvironment &environment)
{
    const QFileInfo program(hostBeside(clientPath));
    if (!program.isFile() || !program.isExecutable())
        return false;
    // As the application will choose: its -platform argument, else the
    // environment's, else by the session.
    QString platform;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-platform")) {
            platform = arguments.at(i + 1);
            break;
        }
    }
    if (platform.isEmpty())
        platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (platform.isEmpty())
        platform = environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland") ? QStringLiteral("wayland")
                                                                                                    : QStringLiteral("xcb");
    // The first of a list is tried first; options follow a colon.
    const QString first = platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
    return first == QLatin1String("xcb") || first == QLatin1String("offscreen");
}

void ProcessVideoSurface::install(const QString &hostProgram)
{
    VideoSurface::setFactory([hostProgram](QWidget *parent) -> VideoSurface * { return new ProcessVideoSurface(hostProgram, parent); });
}

int ProcessVideoSurface::runningHosts()
{
    QList<QPointer<QProcess>> &hosts = madeHosts();
    hosts.removeAll(nullptr);
    return int(std::count_if(hosts.cbegin(), hosts.cend(), [](const QPointer<QProcess> &host) { return host->state() != QProcess::NotRunning; }));
}

qint64 ProcessVideoSurface::hostProcessId() const
{
    return host_ ? host_->processId() : 0;
}

void ProcessVideoSurface::start()
{
    host_ = new QProcess(this);
    madeHosts().append(host_);
    host_->setProgram(program_);
    // Said outright, so the host never picks another platform than the one
    // its window must live on.
    host_->setArguments({QStringLiteral("-platform"), platformEmbeds() ? QStringLiteral("xcb") : QStringLiteral("offscreen")});
    host_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The host goes with the client however the client ends, even when it
    // is killed before it could close the host's input or tell it to quit.
    host_->setChildProcessModifier([client = ::getpid()] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != client)
            ::_exit(1);
    });
    connect(host_, &QProcess::readyReadStandardOutput, this, &ProcessVideoSurface::readEvents);
    connect(host_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail();
    });
    connect(host_, &QProcess::finished, this, &ProcessVideoSurface::fail);
    host_->start(QIODevice::ReadWrite);
    // Offscreen the host's window only needs a size; on X11 it waits for
    // this surface's window to be shown.
    if (!socket_)
        host_->write(VideoHostProtocol::placeCommand(0, size().isEmpty() ? QSize(640, 360) : size()));
    else if (socket_->isVisible())
        place();
    if (!unsent_.isEmpty()) {
        host_->write(unsent_);
        unsent_.clear();
    }
}

void ProcessVideoSurface::send(const QByteArray &message)
{
    if (host_)
        host_->write(message);
    else
        unsent_ += message;
}

void ProcessVideoSurface::showPage(const QString &html)
{
    html_ = html;
    waiting_ = true;
    send(VideoHostProtocol::showCommand(html));
}

void ProcessVideoSurface::readEvents()
{
    while (host_ && host_->canReadLine()) {
        const std::optional<VideoHostProtocol::Message> message = VideoHostProtocol::read(host_->readLine());
        if (!message)
            continue;
        if (message->kind == QLatin1String("shown")) {
            waiting_ = false;
            Q_EMIT pageShown(message->ok);
        }
    }
}

bool ProcessVideoSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == socket_ && host_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::WinIdChange:
            if (socket_->isVisible())
                place();
            break;
        default:
            break;
        }
    }
    return VideoSurface::eventFilter(watched, event);
}

void ProcessVideoSurface::place()
{
    // The window is made only now that the surface has its place: made
    // earlier, moving the surface into its parent would make a new one.
    host_->write(VideoHostProtocol::placeCommand(quintptr(socket_->winId()), socket_->size()));
}

void ProcessVideoSurface::fail()
{
    // A host that could not start or went away leaves no page standing.
    if (!waiting_)
        return;
    waiting_ = false;
    Q_EMIT pageShown(false);
}

#include "process_video_surface.moc"
