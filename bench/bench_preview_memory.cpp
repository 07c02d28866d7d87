// The memory a free preview costs: the client's resident memory (its own and
// that of the web engine's helper processes) before a preview, while the
// sample clip plays and after the preview has closed. Run by hand, not by CI:
//
//   QTWEBENGINE_DISABLE_SANDBOX=1 xvfb-run -a build/bench/bench_preview_memory

#include "stub_server.h"
#include "utils/video_links.h"
#include "video/web_video_surface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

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

// This process and every process below it, in MiB.
double clientMiB()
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
    qint64 total = 0;
    for (const QString &pid : family)
        total += residentKiB(pid);
    return total / 1024.0;
}

void run(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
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
    const QByteArray clip = clipFile.readAll();
    StubServer server([&clip](const RecordedRequest &) {
        StubReply reply;
        reply.body = clip;
        reply.headers = {{"Content-Type", "video/webm"}};
        return reply;
    });
    QString address = server.baseUrl();
    address.replace(QStringLiteral("/api"), QStringLiteral("/media/preview-clip.webm"));

    QWidget window;
    window.resize(800, 450);
    window.show();
    run(1500);
    const double before = clientMiB();

    double playing = 0;
    {
        auto *surface = new WebVideoSurface(&window);
        surface->setGeometry(window.rect());
        surface->show();
        bool shown = false;
        QObject::connect(surface, &VideoSurface::pageShown, surface, [&shown] { shown = true; });
        surface->showPage(*VideoLinks::embedPage(address, VideoLinks::PageStyle::courseDetail));
        QElapsedTimer waited;
        waited.start();
        while (!shown && waited.elapsed() < 30'000)
            run(50);
        run(2500);
        playing = clientMiB();
        delete surface;
    }
    run(4000);
    const double after = clientMiB();

    out << "before preview: " << QString::number(before, 'f', 1) << " MiB" << Qt::endl;
    out << "while playing:  " << QString::number(playing, 'f', 1) << " MiB" << Qt::endl;
    out << "after closing:  " << QString::number(after, 'f', 1) << " MiB (" << QString::number(after - before, 'f', 1)
        << " MiB above before)" << Qt::endl;
    return 0;
}
