// The video host and the surface that runs it, offscreen: a surface starts
// the host, the host loads the generated page, and the host is gone once the
// surface is; a host whose input closes ends by itself; a new host waits for
// the one before to go.

#include "utils/video_links.h"
#include "widgets/process_video_surface.h"
#include "widgets/video_host_protocol.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString hostProgram = QStringLiteral(KORVEL_VIDEO_HOST);

bool processAlive(qint64 pid)
{
    // A process that has ended but not yet been reaped still answers kill(0).
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

QString page(const QString &address)
{
    return *VideoLinks::embedPage(address, VideoLinks::PageStyle::lessonPlayer);
}

} // namespace

class TestVideoHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void protocolRoundTrip();
    void surfaceShowsPageAndHostGoesWithIt();
    void hostEndsWhenInputCloses();
    void nextHostWaitsForThePrevious();
    void missingHostFailsThePage();
    void factory();
};

void TestVideoHost::initTestCase()
{
    QVERIFY2(QFileInfo(hostProgram).isExecutable(), qPrintable(hostProgram));
}

void TestVideoHost::cleanup()
{
    // Each test starts with no host left from the one before.
    QTRY_COMPARE_WITH_TIMEOUT(ProcessVideoSurface::runningHosts(), 0, 10'000);
}

void TestVideoHost::protocolRoundTrip()
{
    const QString html = u"<p>one\ntwo \"quoted\" \u00e9</p>"_s;
    const QByteArray command = VideoHostProtocol::showCommand(html);
    QCOMPARE(command.count('\n'), 1);
    QVERIFY(command.endsWith('\n'));
    std::optional<VideoHostProtocol::Message> read = VideoHostProtocol::read(command);
    QVERIFY(read);
    QCOMPARE(read->kind, u"show"_s);
    QCOMPARE(read->html, html);

    read = VideoHostProtocol::read(VideoHostProtocol::placeCommand(quintptr(0x3a00007), QSize(640, 360)));
    QVERIFY(read);
    QCOMPARE(read->kind, u"place"_s);
    QCOMPARE(read->windowId, quintptr(0x3a00007));
    QCOMPARE(read->size, QSize(640, 360));
    read = VideoHostProtocol::read(VideoHostProtocol::shownEvent(true));
    QVERIFY(read && read->kind == u"shown"_s && read->ok);

    QVERIFY(!VideoHostProtocol::read("not json"));
    QVERIFY(!VideoHostProtocol::read(R"({"event":7})"));
    QVERIFY(!VideoHostProtocol::read(R"({"other":"x"})"));
}

void TestVideoHost::surfaceShowsPageAndHostGoesWithIt()
{
    auto surface = std::make_unique<ProcessVideoSurface>(hostProgram);
    surface->resize(320, 180);
    surface->show();
    QSignalSpy shown(surface.get(), &VideoSurface::pageShown);
    const QString html = page(u"https://127.0.0.1:9/clip.webm"_s);
    surface->showPage(html);
    QCOMPARE(surface->page(), html);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 30'000);
    QCOMPARE(shown.first().first().toBool(), true);
    // Offscreen there is no window to hold.
    QVERIFY(!surface->embedsWindow());

    const qint64 pid = surface->hostProcessId();
    QVERIFY(processAlive(pid));
    QCOMPARE(ProcessVideoSurface::runningHosts(), 1);

    // A second page in the same host.
    surface->showPage(page(u"https://127.0.0.1:9/other.webm"_s));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 30'000);
    QCOMPARE(shown.last().first().toBool(), true);

    surface.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(pid), 10'000);
    QTRY_COMPARE_WITH_TIMEOUT(ProcessVideoSurface::runningHosts(), 0, 5'000);
}

void TestVideoHost::hostEndsWhenInputCloses()
{
    QProcess host;
    host.setProgram(hostProgram);
    host.setArguments({u"-platform"_s, u"offscreen"_s});
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start();
    QVERIFY(host.waitForStarted(10'000));
    host.write(VideoHostProtocol::placeCommand(0, QSize(320, 180)));
    host.write(VideoHostProtocol::showCommand(page(u"https://127.0.0.1:9/clip.webm"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(host.canReadLine(), 30'000);
    const std::optional<VideoHostProtocol::Message> shown = VideoHostProtocol::read(host.readLine());
    QVERIFY(shown && shown->kind == u"shown"_s && shown->ok);

    // No quit command: a client that crashed only closes the pipe.
    host.closeWriteChannel();
    QTRY_COMPARE_WITH_TIMEOUT(host.state(), QProcess::NotRunning, 10'000);
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
}

void TestVideoHost::nextHostWaitsForThePrevious()
{
    auto first = std::make_unique<ProcessVideoSurface>(hostProgram);
    QSignalSpy firstShown(first.get(), &VideoSurface::pageShown);
    first->showPage(page(u"https://127.0.0.1:9/one.webm"_s));
    QTRY_COMPARE_WITH_TIMEOUT(firstShown.size(), 1, 30'000);
    const qint64 firstPid = first->hostProcessId();
    first.reset();

    // The next lesson at once: its host starts only when the last one has gone.
    ProcessVideoSurface second(hostProgram);
    QSignalSpy secondShown(&second, &VideoSurface::pageShown);
    second.showPage(page(u"https://127.0.0.1:9/two.webm"_s));
    int most = 0;
    QTRY_VERIFY_WITH_TIMEOUT((most = std::max(most, ProcessVideoSurface::runningHosts()), secondShown.size() == 1), 30'000);
    QCOMPARE(most, 1);
    QVERIFY(!processAlive(firstPid));
    QCOMPARE(secondShown.first().first().toBool(), true);
    QVERIFY(second.hostProcessId() != firstPid);
}

void TestVideoHost::missingHostFailsThePage()
{
    ProcessVideoSurface surface(u"/nonexistent/korvel-video-host"_s);
    QSignalSpy shown(&surface, &VideoSurface::pageShown);
    surface.showPage(page(u"https://127.0.0.1:9/clip.webm"_s));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 10'000);
    QCOMPARE(shown.first().first().toBool(), false);
    QVERIFY(!ProcessVideoSurface::canRun(u"/nonexistent/korvel-video-host"_s));
    QVERIFY(!ProcessVideoSurface::canRun(u"korvel-video-host"_s));
    QVERIFY(ProcessVideoSurface::canRun(hostProgram));
}

void TestVideoHost::factory()
{
    ProcessVideoSurface::install(hostProgram);
    QWidget parent;
    QPointer<VideoSurface> made = VideoSurface::create(&parent);
    QVERIFY(qobject_cast<ProcessVideoSurface *>(made.data()));
    QCOMPARE(made->parentWidget(), &parent);
    VideoSurface::setFactory({});
}

QTEST_MAIN(TestVideoHost)
#include "test_ui_video_host.moc"
