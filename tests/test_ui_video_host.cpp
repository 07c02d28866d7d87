// The video host and the surface that runs it, offscreen: a surface starts
// the host, the host loads the generated page, and the host is gone once the
// surface is; a host whose input closes ends by itself, and so does one whose
// client is killed; a new host waits for the one before to go.

#include "utils/video_links.h"
#include "widgets/process_video_surface.h"
#include "widgets/video_host_protocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Both paths are string macros set by the build. QStringLiteral takes only a literal, so the
// macros must expand to quoted text.
const QString hostProgram = QStringLiteral(KORVEL_VIDEO_HOST);
const QString clientProgram = QStringLiteral(KORVEL_VIDEO_CLIENT);

// Signal 0 delivers nothing and only asks whether the process exists. The state letter in /proc
// then sorts out a process that has ended but is not yet reaped, which counts as gone here.
bool processAlive(qint64 pid)
{
    // A process that has ended but not yet been reaped still answers kill(0).
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may itself hold blanks or a ')', so the search
    // runs from the last one. In "12 (a) b) S 1" the character two places on is "S", the state;
    // "Z" marks a zombie.
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

// The processes whose parent is the process, and theirs, and so on.
QList<qint64> descendants(qint64 pid)
{
    // One pass over /proc maps each parent to its children, then the tree is walked level by level
    // from that snapshot. Processes started after the pass are not in the result.
    QMultiHash<qint64, qint64> children;
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 child = entry.toLongLong(&numeric);
        QFile stat(u"/proc/%1/stat"_s.arg(entry));
        // Entries such as "self" are not numbers, and a process may end between the listing and
        // the open; both are passed over rather than failing the walk.
        if (!numeric || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // Behind the name, field 0 is the state and field 1 the parent: "S 41 ..." files the child
        // under 41.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields.at(1).toLongLong(), child);
    }
    QList<qint64> found;
    // The given process only seeds the walk and is never added to the result, so a caller that
    // wants it too must add it.
    QList<qint64> next{pid};
    while (!next.isEmpty()) {
        const QList<qint64> below = children.values(next.takeFirst());
        found += below;
        next += below;
    }
    return found;
}

// A display server of the test's own, for a client that embeds the host's
// window as it does on X11.
class XServer
{
public:
    // Starting does not block; display() does the waiting, so it has to be called before a client
    // is pointed at the server.
    XServer()
    {
        process_.setProgram(u"Xvfb"_s);
        // With -displayfd the server picks a free display number itself and writes it to the given
        // descriptor, here its standard output, so it cannot clash with a display already in use.
        process_.setArguments({u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x800x24"_s, u"-nolisten"_s, u"tcp"_s});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~XServer()
    {
        // The wait lets the process end before the QProcess member is destroyed, which would
        // otherwise complain about a process still running.
        process_.kill();
        process_.waitForFinished(10'000);
    }
    // ":N" once the server takes clients, or an empty text.
    QString display()
    {
        // The number is written once and its line is used up by reading, so later calls have to
        // answer from display_.
        if (display_.isEmpty() && process_.waitForStarted(10'000)) {
            // A partial line is not enough. The loop ends on a whole line, or when a wait fails
            // because the server ended or stayed silent for 20 seconds.
            while (!process_.canReadLine() && process_.waitForReadyRead(20'000)) {
            }
            const QByteArray number = process_.readLine().trimmed();
            if (!number.isEmpty())
                display_ = u":"_s + QString::fromLatin1(number);
        }
        return display_;
    }

private:
    QProcess process_;
    QString display_;
};

// The optional is read unchecked, so the address must be one that embedPage accepts, such as an
// https one.
QString page(const QString &address)
{
    return *VideoLinks::embedPage(address, VideoLinks::PageStyle::lessonPlayer);
}

} // namespace

// The tests share one piece of state, the count of running hosts kept by ProcessVideoSurface.
// QtTest calls cleanup() after every test function and every data row, so a host that lingers
// fails the row that left it.
class TestVideoHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void protocolRoundTrip();
    void surfaceShowsPageAndHostGoesWithIt();
    void hostEndsWhenInputCloses();
    void hostGoesWithAKilledClient_data();
    void hostGoesWithAKilledClient();
    void nextHostWaitsForThePrevious();
    void missingHostFailsThePage();
    void canRunBeforeStart_data();
    void canRunBeforeStart();
    void factory();
};

void TestVideoHost::initTestCase()
{
    // A failure here makes QtTest skip all the tests, instead of letting each one run into its own
    // timeout.
    QVERIFY2(QFileInfo(hostProgram).isExecutable(), qPrintable(hostProgram));
}

void TestVideoHost::cleanup()
{
    // Each test starts with no host left from the one before.
    QTRY_COMPARE_WITH_TIMEOUT(ProcessVideoSurface::runningHosts(), 0, 10'000);
}

void TestVideoHost::protocolRoundTrip()
{
    // A newline, quotes and a letter outside ASCII are what a line-based text protocol would
    // garble if they went through unescaped.
    const QString html = u"<p>one\ntwo \"quoted\" \u00e9</p>"_s;
    const QByteArray command = VideoHostProtocol::showCommand(html);
    // Both sides read by line, so the only newline may be the one at the end; a raw one from the
    // page would split the command in two.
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

    // Bad input gives an empty optional, not a half-filled message: text that is no JSON, a number
    // in place of the event's name, and an object with an unknown key.
    QVERIFY(!VideoHostProtocol::read("not json"));
    QVERIFY(!VideoHostProtocol::read(R"({"event":7})"));
    QVERIFY(!VideoHostProtocol::read(R"({"other":"x"})"));
}

void TestVideoHost::surfaceShowsPageAndHostGoesWithIt()
{
    // Held by pointer so that the test can destroy the surface midway and watch what becomes of
    // the host.
    auto surface = std::make_unique<ProcessVideoSurface>(hostProgram);
    surface->resize(320, 180);
    surface->show();
    QSignalSpy shown(surface.get(), &VideoSurface::pageShown);
    // Nothing is expected to answer on port 9, yet pageShown must carry true: it reports the
    // generated page, not the clip inside it.
    const QString html = page(u"https://127.0.0.1:9/clip.webm"_s);
    surface->showPage(html);
    QCOMPARE(surface->page(), html);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 30'000);
    QCOMPARE(shown.first().first().toBool(), true);
    // Offscreen there is no window to hold.
    QVERIFY(!surface->embedsWindow());

    // The id is taken now because the surface that knows it is gone by the time the host's end is
    // checked.
    const qint64 pid = surface->hostProcessId();
    QVERIFY(processAlive(pid));
    QCOMPARE(ProcessVideoSurface::runningHosts(), 1);

    // A second page in the same host.
    surface->showPage(page(u"https://127.0.0.1:9/other.webm"_s));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 30'000);
    QCOMPARE(shown.last().first().toBool(), true);

    surface.reset();
    // Polled, since the host may still be shutting down when the surface's destructor has
    // returned.
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(pid), 10'000);
    QTRY_COMPARE_WITH_TIMEOUT(ProcessVideoSurface::runningHosts(), 0, 5'000);
}

void TestVideoHost::hostEndsWhenInputCloses()
{
    // The host is driven here without a surface, with protocol lines written straight to its input
    // and read from its output.
    QProcess host;
    host.setProgram(hostProgram);
    host.setArguments({u"-platform"_s, u"offscreen"_s});
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start();
    QVERIFY(host.waitForStarted(10'000));
    // Window id 0 goes with the offscreen platform, where no client window exists to draw into.
    host.write(VideoHostProtocol::placeCommand(0, QSize(320, 180)));
    host.write(VideoHostProtocol::showCommand(page(u"https://127.0.0.1:9/clip.webm"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(host.canReadLine(), 30'000);
    const std::optional<VideoHostProtocol::Message> shown = VideoHostProtocol::read(host.readLine());
    QVERIFY(shown && shown->kind == u"shown"_s && shown->ok);

    // No quit command: a client that crashed only closes the pipe.
    host.closeWriteChannel();
    // A normal exit with code 0 tells an orderly end from a crash or a kill, which would also
    // leave the process not running.
    QTRY_COMPARE_WITH_TIMEOUT(host.state(), QProcess::NotRunning, 10'000);
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
}

void TestVideoHost::hostGoesWithAKilledClient_data()
{
    // The four rows cross two platforms with two moments for the kill: during play, and right
    // after the client has confirmed leaving.
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("leave");
    QTest::newRow("offscreen, while the video plays") << u"offscreen"_s << false;
    QTest::newRow("offscreen, just after leaving the player") << u"offscreen"_s << true;
    // Drawn into the client's window, the host did not end by itself.
    QTest::newRow("X11, while the video plays") << u"xcb"_s << false;
    QTest::newRow("X11, just after leaving the player") << u"xcb"_s << true;
}

void TestVideoHost::hostGoesWithAKilledClient()
{
    QFETCH(QString, platform);
    QFETCH(bool, leave);
    // Only the xcb rows start a display server. It is declared before the client so that it is
    // destroyed after it, and the client never loses its display first.
    std::optional<XServer> server;
    QProcess client;
    if (platform == u"xcb"_s) {
        server.emplace();
        const QString display = server->display();
        QVERIFY2(!display.isEmpty(), "Xvfb did not start");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, display);
        // An inherited setting such as offscreen must not reach the client or what it starts; the
        // platform is to come from the argument below.
        environment.remove(u"QT_QPA_PLATFORM"_s);
        client.setProcessEnvironment(environment);
    }
    client.setProgram(clientProgram);
    client.setArguments({hostProgram, u"-platform"_s, platform});
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start();
    QVERIFY(client.waitForStarted(10'000));
    QTRY_VERIFY_WITH_TIMEOUT(client.canReadLine(), 30'000);
    const QByteArray shown = client.readLine().trimmed();
    QVERIFY2(shown.startsWith("shown "), shown.constData());
    // Skips the six characters of "shown ", so "shown 4321" gives 4321. Text that is no number
    // gives 0, which processAlive() rejects in the next check.
    const qint64 host = shown.mid(6).toLongLong();
    QVERIFY(processAlive(host));
    // The web engine's own processes run under the host.
    QList<qint64> family;
    // Each poll assigns a fresh list, and the first one that is not empty stays in family. The
    // engine's processes may start later than the page's report.
    QTRY_VERIFY_WITH_TIMEOUT(!(family = descendants(host)).isEmpty(), 10'000);
    family.prepend(host);

    if (leave) {
        // The answer is awaited so that the kill falls after the client has handled the command,
        // not before it has read it.
        client.write("leave\n");
        QTRY_VERIFY_WITH_TIMEOUT(client.canReadLine(), 10'000);
        QCOMPARE(client.readLine().trimmed(), QByteArray("left"));
    }
    // Killed as an ended session kills it: it can neither close the host's
    // input nor wait for the host to go.
    QVERIFY(::kill(pid_t(client.processId()), SIGKILL) == 0);
    QVERIFY(client.waitForFinished(10'000));
    // The ids had to be collected before the kill: once a parent dies its children get another
    // parent, and a walk from the host would no longer find them.
    QTRY_VERIFY_WITH_TIMEOUT(std::none_of(family.cbegin(), family.cend(), processAlive), 20'000);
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
    // The comma expression notes the host count on each poll before it tests for the page, so most
    // ends as the highest count seen during the whole wait. The extra parentheses keep it a single
    // macro argument.
    QTRY_VERIFY_WITH_TIMEOUT((most = std::max(most, ProcessVideoSurface::runningHosts()), secondShown.size() == 1), 30'000);
    QCOMPARE(most, 1);
    QVERIFY(!processAlive(firstPid));
    QCOMPARE(secondShown.first().first().toBool(), true);
    // A different id shows that the second surface got a new process and did not take over the
    // first one's.
    QVERIFY(second.hostProcessId() != firstPid);
}

void TestVideoHost::missingHostFailsThePage()
{
    // A host that cannot start must still produce pageShown, with false, so that whoever waits for
    // the page hears of the failure.
    ProcessVideoSurface surface(u"/nonexistent/korvel-video-host"_s);
    QSignalSpy shown(&surface, &VideoSurface::pageShown);
    surface.showPage(page(u"https://127.0.0.1:9/clip.webm"_s));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 10'000);
    QCOMPARE(shown.first().first().toBool(), false);
    QVERIFY(!ProcessVideoSurface::canRun(u"/nonexistent/korvel-video-host"_s));
    QVERIFY(!ProcessVideoSurface::canRun(u"korvel-video-host"_s));
    QVERIFY(ProcessVideoSurface::canRun(hostProgram));
}

void TestVideoHost::canRunBeforeStart_data()
{
    QTest::addColumn<bool>("hostThere");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("runs");
    const QStringList none;
    // In these rows the platform asked for decides first, by argument and then by QT_QPA_PLATFORM;
    // the session type counts only when neither names one.
    QTest::newRow("x11 session") << true << none << QStringList{u"XDG_SESSION_TYPE=x11"_s} << true;
    QTest::newRow("no session named") << true << none << none << true;
    QTest::newRow("no host") << false << none << QStringList{u"XDG_SESSION_TYPE=x11"_s} << false;
    QTest::newRow("wayland session") << true << none << QStringList{u"XDG_SESSION_TYPE=wayland"_s} << false;
    QTest::newRow("xcb asked in a wayland session")
        << true << none << QStringList{u"XDG_SESSION_TYPE=wayland"_s, u"QT_QPA_PLATFORM=xcb"_s} << true;
    QTest::newRow("wayland asked") << true << none << QStringList{u"QT_QPA_PLATFORM=wayland"_s} << false;
    QTest::newRow("offscreen") << true << none << QStringList{u"QT_QPA_PLATFORM=offscreen"_s} << true;
    // Qt reads the value as a list in order of preference, so wayland decides although xcb
    // follows.
    QTest::newRow("first of a list") << true << none << QStringList{u"QT_QPA_PLATFORM=wayland;xcb"_s} << false;
    // What follows the colon are options to the plugin; only "xcb" is compared.
    QTest::newRow("options after the name") << true << none << QStringList{u"QT_QPA_PLATFORM=xcb:nodpi"_s} << true;
    QTest::newRow("argument over environment")
        << true << QStringList{u"-platform"_s, u"wayland"_s} << QStringList{u"QT_QPA_PLATFORM=xcb"_s} << false;
    QTest::newRow("argument xcb") << true << QStringList{u"-platform"_s, u"xcb"_s} << QStringList{u"XDG_SESSION_TYPE=wayland"_s}
                                  << true;
    // A trailing -platform has no value to read and counts as not given, so the row ends like the
    // one with no session named.
    QTest::newRow("argument without a value") << true << QStringList{u"-platform"_s} << none << true;
    // Being refused without being wayland, this row shows that the rule is more than a ban on
    // wayland.
    QTest::newRow("vnc") << true << none << QStringList{u"QT_QPA_PLATFORM=vnc"_s} << false;
}

void TestVideoHost::canRunBeforeStart()
{
    QFETCH(bool, hostThere);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, runs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the path of the client is needed, so no such file is created. The host is looked for
    // beside it, which is why both names share the directory.
    const QString client = dir.filePath(u"korvel-lms"_s);
    if (hostThere) {
        QFile host(dir.filePath(u"korvel-video-host"_s));
        QVERIFY(host.open(QIODevice::WriteOnly));
        host.write("#!/bin/sh\n");
        host.close();
        // A newly written file has no execute permission, and a host that cannot be executed would
        // not count as there.
        QVERIFY(host.setPermissions(host.permissions() | QFileDevice::ExeOwner));
    }
    // Starts empty rather than from the system's environment, so the session the test runs in
    // cannot sway a row.
    QProcessEnvironment variables;
    // Splits at the first '=' only: the name is before it, and everything after it is the value,
    // further '=' included.
    for (const QString &pair : std::as_const(environment))
        variables.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QCOMPARE(ProcessVideoSurface::canRunBeforeStart(client, QStringList{client} + arguments, variables), runs);
}

void TestVideoHost::factory()
{
    ProcessVideoSurface::install(hostProgram);
    QWidget parent;
    // The parent owns the surface; the QPointer only watches it and would turn null if it were
    // deleted early.
    QPointer<VideoSurface> made = VideoSurface::create(&parent);
    QVERIFY(qobject_cast<ProcessVideoSurface *>(made.data()));
    QCOMPARE(made->parentWidget(), &parent);
    // The factory is shared by the whole process, so it is cleared again to leave no trace of this
    // test.
    VideoSurface::setFactory({});
}

QTEST_MAIN(TestVideoHost)
#include "test_ui_video_host.moc"
