// The memory videos cost, on the client's own path (the video host beside
// it): the client's resident memory (its own and that of every process below
// it) before a free preview, while the sample clip plays and after it has
// closed; then the lesson player playing ten lessons one after another, with
// the most video hosts seen running at once, and the memory after the player
// has closed. Run by hand, not by CI:
//
//   QTWEBENGINE_DISABLE_SANDBOX=1 xvfb-run -a build/bench/bench_preview_memory

#include "stub_server.h"
#include "screens/student/student_course_player_screen.h"
#include "services/api_client.h"
#include "utils/video_links.h"
#include "widgets/process_video_surface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

qint64 residentKiB(const QString &pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

QString parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The command name may hold blanks: the fields after it follow its ")".
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? QString::fromLatin1(fields.at(1)) : QString();
}

QString commandOf(const QString &pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll().trimmed()) : QString();
}

// This process and every process below it.
QStringList family()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    QStringList family{self};
    bool grew = true;
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    while (grew) {
        grew = false;
        for (const QString &pid : all) {
            if (!pid.front().isDigit() || family.contains(pid))
                continue;
            if (family.contains(parentOf(pid))) {
                family << pid;
                grew = true;
            }
        }
    }
    return family;
}

double clientMiB()
{
    qint64 total = 0;
    for (const QString &pid : family())
        total += residentKiB(pid);
    return total / 1024.0;
}

// Video hosts this process started. Only its own children count: a host
// forking to start the engine's helpers briefly has a child of its name.
int hostsRunning()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QString name = QStringLiteral("korvel-video-host").left(15);
    const QStringList all = family();
    return int(std::count_if(all.cbegin(), all.cend(), [&](const QString &pid) {
        return parentOf(pid) == self && commandOf(pid) == name;
    }));
}

int mostHosts = 0;

void run(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 counted = -50;
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
        if (clock.elapsed() - counted >= 50) {
            counted = clock.elapsed();
            mostHosts = std::max(mostHosts, hostsRunning());
        }
    }
}

// Until the surface has shown its page, or 30 s.
void awaitShown(VideoSurface *surface)
{
    bool shown = false;
    QObject::connect(surface, &VideoSurface::pageShown, surface, [&shown] { shown = true; });
    QElapsedTimer waited;
    waited.start();
    while (!shown && waited.elapsed() < 30'000)
        run(50);
}

// Until every host has gone (the last one may still be shutting down).
void awaitNoHost()
{
    QElapsedTimer waited;
    waited.start();
    while (hostsRunning() > 0 && waited.elapsed() < 10'000)
        run(50);
}

QString mib(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral(" MiB");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QFile clipFile(QStringLiteral(KORVEL_SAMPLE_CLIP));
    if (!clipFile.open(QIODevice::ReadOnly)) {
        out << "no sample clip at " << clipFile.fileName() << " (build korvel_sample_clip)" << Qt::endl;
        return 1;
    }
    const QString host = QStringLiteral(KORVEL_VIDEO_HOST);
    if (!ProcessVideoSurface::canRun(host)) {
        out << "cannot run the video host " << host << " here" << Qt::endl;
        return 1;
    }
    ProcessVideoSurface::install(host);
    const QByteArray clip = clipFile.readAll();
    // The clip for every address; the player's course refresh gets it too and
    // goes on with the course it holds.
    StubServer server([&clip](const RecordedRequest &) {
        StubReply reply;
        reply.body = clip;
        reply.headers = {{"Content-Type", "video/webm"}};
        return reply;
    });
    ApiClient::instance().setBaseUrlForTesting(server.baseUrl());
    QString address = server.baseUrl();
    address.replace(QStringLiteral("/api"), QStringLiteral("/media/preview-clip.webm"));

    QWidget window;
    window.resize(1000, 700);
    window.show();
    run(1500);
    const double before = clientMiB();

    // A free preview.
    double playing = 0;
    {
        VideoSurface *surface = VideoSurface::create(&window);
        surface->setGeometry(0, 0, 800, 450);
        surface->show();
        surface->showPage(*VideoLinks::embedPage(address, VideoLinks::PageStyle::courseDetail));
        awaitShown(surface);
        run(2500);
        playing = clientMiB();
        delete surface;
    }
    awaitNoHost();
    run(2000);
    const double after = clientMiB();

    // Ten lessons one after another, each its own direct file.
    Course course;
    course.id = QStringLiteral("bench");
    course.title = QStringLiteral("Ten lessons");
    CourseSectionModel chapter;
    chapter.id = QStringLiteral("1");
    chapter.title = QStringLiteral("Chapter 1");
    for (int i = 1; i <= 10; ++i) {
        CourseLesson lesson;
        lesson.id = QString::number(i);
        lesson.title = QStringLiteral("Lesson %1").arg(i);
        lesson.videoUrl = address + QStringLiteral("?lesson=%1").arg(i);
        lesson.videoType = QStringLiteral("file");
        chapter.lessons.append(lesson);
    }
    course.sections.append(chapter);
    course.totalLessons = 10;

    const double beforePlayer = clientMiB();
    mostHosts = 0;
    double mostPlaying = 0;
    {
        auto *player = new StudentCoursePlayerScreen(course, &window);
        player->setGeometry(window.rect());
        player->show();
        for (const CourseLesson &lesson : course.sections.first().lessons) {
            player->setLesson(lesson);
            if (VideoSurface *surface = player->surface())
                awaitShown(surface);
            run(1500);
            mostPlaying = std::max(mostPlaying, clientMiB());
        }
        delete player;
    }
    awaitNoHost();
    run(2000);
    const double afterPlayer = clientMiB();

    out << "before preview: " << mib(before) << Qt::endl;
    out << "while playing:  " << mib(playing) << Qt::endl;
    out << "after closing:  " << mib(after) << " (" << mib(after - before) << " above before)" << Qt::endl;
    out << "player, before:        " << mib(beforePlayer) << Qt::endl;
    out << "player, ten lessons:   " << mib(mostPlaying) << " at most, " << mostHosts << " video host(s) at most at once" << Qt::endl;
    out << "player, after closing: " << mib(afterPlayer) << " (" << mib(afterPlayer - beforePlayer) << " above before)" << Qt::endl;
    return 0;
}
