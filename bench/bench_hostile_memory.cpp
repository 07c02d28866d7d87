// What hostile replies cost in memory, one case a run, so that each run's
// peak is its own:
//  - contact | curriculum, with ordinary or megabyte texts: the page from
//    its reply to painted, the time it took and its peak resident size
//    beyond the process before it (goal: the megabyte page within 100 MiB
//    of the ordinary one), beside the reply alone read into its record (the
//    least the page can take); the service runs in a process of its own, so
//    what it holds and writes is not counted;
//  - oversized: replies past the size limit, sent in chunks with no length
//    given, one after another: the peak and the resident size after each,
//    and the bytes the service wrote before the client closed.
// Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_hostile_memory contact|curriculum ordinary|huge
//   QT_QPA_PLATFORM=offscreen build/bench/bench_hostile_memory oversized [replies=5]

#include "fake_service.h"
#include "models/course.h"
#include "screens/public/public_contact_screen.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "services/api_client.h"
#include "utils/api_exception.h"
#include "services/public_api.h"
#include "services/teacher_api.h"
#include "widgets/async_view.h"
#include "widgets/navigation_stack.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>

#include <malloc.h>

namespace {

qint64 statusField(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qstrlen(name)).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    qFatal("no %s in /proc/self/status", name);
}

// The peak resident size starts afresh from what is resident now.
void restartPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak resident size");
}

double mib(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

QByteArray text(bool huge, const char *ordinary)
{
    return huge ? QByteArray("Projectile motion ").repeated(58255) : QByteArray(ordinary);
}

QByteArray contactReply(bool huge)
{
    return "{\"contact\":{\"helpline_title\":\"" + text(huge, "Helpline & Admissions") + "\",\"phone\":\""
         + text(huge, "+91 6758422035") + "\",\"working_hours\":\"" + text(huge, "Mon - Sat, 9:00 AM - 7:00 PM")
         + "\",\"support_email\":\"" + text(huge, "support@example.org") + "\",\"campus_title\":\""
         + text(huge, "Corporate Campus") + "\",\"address\":\"" + text(huge, "12 Ring Road, Pune") + "\"}}";
}

QByteArray curriculumReply(bool huge)
{
    QByteArray sections;
    for (int chapter = 0; chapter < 3; ++chapter) {
        if (chapter)
            sections += ',';
        sections += "{\"id\":" + QByteArray::number(31 + chapter) + ",\"title\":\"" + text(huge, "Kinematics") + "\",\"lessons\":[";
        for (int lesson = 0; lesson < 3; ++lesson) {
            if (lesson)
                sections += ',';
            sections += "{\"id\":" + QByteArray::number(300 + chapter * 10 + lesson) + ",\"title\":\"" + text(huge, "Vectors")
                      + "\",\"duration_text\":\"" + text(huge, "12:30") + "\",\"duration_minutes\":12}";
        }
        sections += "]}";
    }
    return "{\"course\":{\"id\":301,\"title\":\"" + text(huge, "Physics") + "\",\"duration_text\":\"" + text(huge, "4h")
         + "\",\"sections\":[" + sections + "]}}";
}

bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 600'000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void route(FakeService &service, const char *which, bool huge)
{
    if (std::strcmp(which, "contact") == 0)
        service.onJson("GET", QStringLiteral("/pages/contact"), 200, contactReply(huge));
    else
        service.onJson("GET", QStringLiteral("/teacher/courses/301/curriculum"), 200, curriculumReply(huge));
}

// The service of the page, in this program started again: its address.
QString serviceElsewhere(QProcess &service, const char *which, bool huge)
{
    service.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("serve"), QString::fromLatin1(which), huge ? QStringLiteral("huge") : QStringLiteral("ordinary")});
    QByteArray line;
    while (!line.endsWith('\n') && service.waitForReadyRead(60'000))
        line += service.readAll();
    return QString::fromLatin1(line.trimmed());
}

QCoro::Task<> fetchRecord(bool contact, bool &done)
{
    if (contact) {
        const ContactDetails details = co_await PublicApi::contact();
        std::printf("  the reply alone, read into its record (%lld characters): ",
                    qint64(details.address.size() + details.phone.size() + details.helplineTitle.size()));
    } else {
        const Course course = co_await TeacherApi::curriculum(QStringLiteral("301"));
        std::printf("  the reply alone, read into its record (%lld chapters): ", qint64(course.sections.size()));
    }
    done = true;
}

// The peak of reading the page's reply into its record, shown nowhere.
void replyAlone(bool contact)
{
    restartPeak();
    const qint64 before = statusField("VmRSS:");
    bool done = false;
    fetchRecord(contact, done);
    waitFor([&done] { return done; });
    std::printf("peak %.1f MiB over the %.1f MiB before\n", mib(statusField("VmHWM:") - before), mib(before));
}

int page(const char *which, bool huge)
{
    const bool contact = std::strcmp(which, "contact") == 0;
    QProcess service;
    const QString address = serviceElsewhere(service, which, huge);
    if (address.isEmpty())
        return 1;
    ApiClient::instance().setBaseUrlForTesting(address);
    restartPeak();
    const qint64 before = statusField("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    NavigationStack stack;
    AsyncViewBase *view = nullptr;
    if (contact) {
        auto *screen = new PublicContactScreen;
        view = screen->asyncView();
        stack.push(screen);
    } else {
        Course course;
        course.id = QStringLiteral("301");
        course.title = QString::fromUtf8(text(huge, "Physics"));
        auto *screen = new TeacherCourseCurriculumScreen(course);
        view = screen->view();
        stack.push(screen);
    }
    stack.resize(1000, 800);
    stack.show();
    if (!waitFor([view] { return view->phase() != AsyncViewBase::Phase::loading; }))
        return 1;
    stack.repaint();
    QCoreApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%s, %s texts: %s in %.1f ms, peak %.1f MiB over the %.1f MiB before\n", which, huge ? "megabyte" : "ordinary",
                view->phase() == AsyncViewBase::Phase::loaded ? "painted" : "FAILED", ms, mib(statusField("VmHWM:") - before),
                mib(before));
    const bool loaded = view->phase() == AsyncViewBase::Phase::loaded;
    replyAlone(contact);
    service.kill();
    service.waitForFinished();
    return loaded ? 0 : 1;
}

QCoro::Task<> fetchOversized(std::exception_ptr &failure, bool &done)
{
    try {
        co_await ApiClient::instance().get(QStringLiteral("/huge"));
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
}

int oversized(FakeService &service, int replies)
{
    ApiClient::instance().setDeadlinesForTesting(std::chrono::hours(24), std::chrono::milliseconds(30'000));
    service.onChunked("GET", QStringLiteral("/huge"), ChunkedReply{qint64(1) << 32});
    malloc_trim(0);
    const qint64 start = statusField("VmRSS:");
    for (int i = 0; i < replies; ++i) {
        restartPeak();
        const qint64 before = statusField("VmRSS:");
        std::exception_ptr failure;
        bool done = false;
        fetchOversized(failure, done);
        if (!waitFor([&done] { return done; }))
            return 1;
        const qint64 peak = statusField("VmHWM:");
        // What is let go later goes now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const qint64 after = statusField("VmRSS:");
        QString error;
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const ClientError &e) {
            error = e.text();
        }
        const ChunkedSent sent = *service.chunkedReplies().constLast();
        std::printf("reply %d: %s; peak %.1f MiB over the %.1f MiB before, %.1f MiB resident after (%+.1f MiB since the "
                    "start); %.1f MiB sent%s\n",
                    i + 1, failure ? qPrintable(error) : "ACCEPTED", mib(peak - before), mib(before), mib(after), mib(after - start),
                    mib(sent.bytes), sent.closedEarly ? ", then closed by the client" : "");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "serve") == 0) {
        FakeService service;
        route(service, argv[2], std::strcmp(argv[3], "huge") == 0);
        std::printf("%s\n", qPrintable(service.baseUrl()));
        std::fflush(stdout);
        return app.exec();
    }
    if (argc >= 2 && std::strcmp(argv[1], "oversized") == 0) {
        FakeService service;
        ApiClient::instance().setBaseUrlForTesting(service.baseUrl());
        return oversized(service, argc > 2 ? std::max(1, std::atoi(argv[2])) : 5);
    }
    if (argc >= 3 && (std::strcmp(argv[1], "contact") == 0 || std::strcmp(argv[1], "curriculum") == 0))
        return page(argv[1], std::strcmp(argv[2], "huge") == 0);
    std::fprintf(stderr, "usage: %s contact|curriculum ordinary|huge | oversized [replies]\n", argv[0]);
    return 2;
}
