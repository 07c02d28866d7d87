// How long the window's thread stands still while the client takes a large
// reply and turns it into records (StudentApi::myCourses, a list of courses
// with their sections and lessons), paired in each round with a plain
// QNetworkAccessManager that takes the same reply with readAll at its end and
// reads nothing from it. The fake service runs on a thread of its own, so
// its writing is not counted. A 1 ms timer notes the longest gap between its
// ticks from the request to the records, and the most processor time the
// window's thread spent within one gap: on a busy machine a gap also counts
// the time the thread waited for a core. Goal: no stall over 50 ms.
// Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_large_reply [megabytes=50] [rounds=7]

#include "fake_service.h"
#include "services/api_client.h"
#include "services/student_api.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double goalMs = 50;

// One course as the service sends it, with two sections of three lessons.
const QByteArray courseItem = R"j({"id":14,"title":"Class 10 Science (Hindi Medium)",)j"
    R"j("subtitle":"Physics, chemistry and biology for the board exam","thumbnail_url":"/uploads/thumbnails/science-10.jpg",)j"
    R"j("teacher_name":"Dr. Meera Iyer","price":1499,"discount_price":999.5,"duration_text":"42h 30m","total_lessons":6,)j"
    R"j("level":"Beginner","language":null,"medium":{"id":2,"name":"Hindi"},"rating":4.7,"enrollment_count":1280,)j"
    R"j("progress":0.5,"is_enrolled":true,"status":"published","description":"<p>Everything for the board exam.</p>",)j"
    R"j("sections":[{"id":101,"title":"Chemical Reactions","description":"Balancing and types of reactions","lessons":[)j"
    R"j({"id":1001,"title":"Introduction","duration_text":"12:30","is_completed":true,"is_free":null,"is_demo":1,)j"
    R"j("video_url":"https://youtu.be/abcdefghijk","video_type":"youtube","duration_minutes":13,"is_published":true},)j"
    R"j({"id":1002,"title":"Balancing equations","duration_text":"18:05","is_completed":true,"is_free":false,)j"
    R"j("is_demo":true,"video_url":"https://vimeo.com/123456","video_type":"vimeo","duration_minutes":18},)j"
    R"j({"id":"1003","title":"Types of reactions","is_completed":false,"video_url":"","duration_minutes":0}]},)j"
    R"j({"id":102,"title":"Democracy and Diversity","lessons":[{"id":1004,"title":"Democracy in practice",)j"
    R"j("is_completed":true,"video_url":"https://cdn.example/v.mp4","video_type":"mp4","duration_minutes":25},)j"
    R"j({"id":1005,"title":"Lab walkthrough (Free Demo)","is_completed":false,"is_free":"1",)j"
    R"j("video_url":"https://youtu.be/zyxwvutsrqp"},{"id":1006,"title":"Lesson","is_completed":false,"is_published":false}]}]},)j";

// The fake service with one route, served from its own thread.
class ServiceThread : public QThread
{
public:
    explicit ServiceThread(QByteArray body)
        : body_(std::move(body))
    {
    }

    QString start()
    {
        QThread::start();
        ready_.acquire();
        return baseUrl_;
    }

protected:
    void run() override
    {
        FakeService service;
        service.onJson("GET", u"/student/courses"_s, 200, body_);
        baseUrl_ = service.baseUrl();
        ready_.release();
        exec();
    }

private:
    QByteArray body_;
    QString baseUrl_;
    QSemaphore ready_;
};

struct Round
{
    double longestStall = 0;
    double longestBusy = 0;
    double total = 0;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs `start` (which calls `done` once the reply is taken) while a 1 ms
// timer notes the longest gap between its ticks.
Round measure(const std::function<void(std::function<void()> done)> &start)
{
    bool finished = false;
    double longest = 0;
    double busiest = 0;
    double cpuAtTick = threadCpuMs();
    QElapsedTimer sinceTick;
    QElapsedTimer whole;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
        const double cpu = threadCpuMs();
        busiest = std::max(busiest, cpu - cpuAtTick);
        cpuAtTick = cpu;
    });
    whole.start();
    sinceTick.start();
    cpuAtTick = threadCpuMs();
    ticker.start();
    start([&] { finished = true; });
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ticker.stop();
    // The stretch from the last tick to the end counts too.
    longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
    busiest = std::max(busiest, threadCpuMs() - cpuAtTick);
    return Round{longest, busiest, double(whole.nsecsElapsed()) / 1e6};
}

// The records are kept past the measurement: a page would hold them, and
// their freeing is no part of taking the reply.
QCoro::Task<> takeCourses(std::function<void()> done, QList<Course> &kept)
{
    try {
        kept = co_await StudentApi::myCourses();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "the client's request failed: %s\n", error.what());
        kept.clear();
    }
    done();
}

void print(const char *what, std::vector<double> values, const char *goal)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-44s min %7.1f  median %7.1f  max %7.1f ms  %s\n", what, values.front(), values[values.size() / 2],
                values.back(), goal);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    QByteArray body = R"({"success":true,"courses":[)";
    while (body.size() < qsizetype(megabytes) * 1024 * 1024)
        body += courseItem;
    body.chop(1);
    body += "]}";

    ServiceThread service(body);
    const QString baseUrl = service.start();
    ApiClient::instance().setBaseUrlForTesting(baseUrl);
    // A slow machine must not turn the measurement into a time-out.
    ApiClient::instance().setDeadlinesForTesting(std::chrono::minutes(10), std::chrono::minutes(10));

    QNetworkAccessManager plain;
    const QUrl url(baseUrl + u"/student/courses"_s);

    std::vector<double> clientStalls, clientBusy, clientTotals, plainStalls, plainBusy, plainTotals, freeTimes;
    qsizetype courses = 0;
    qsizetype plainBytes = 0;
    for (int round = -1; round < rounds; ++round) {
        QList<Course> kept;
        const Round client = measure([&](std::function<void()> done) { takeCourses(std::move(done), kept); });
        courses = kept.size();
        QElapsedTimer freeing;
        freeing.start();
        kept = {};
        const double freed = double(freeing.nsecsElapsed()) / 1e6;
        const Round bare = measure([&](std::function<void()> done) {
            QNetworkReply *reply = plain.get(QNetworkRequest(url));
            QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done, &plainBytes] {
                plainBytes = reply->readAll().size();
                reply->deleteLater();
                done();
            });
        });
        if (round < 0)
            continue;
        clientStalls.push_back(client.longestStall);
        clientBusy.push_back(client.longestBusy);
        plainBusy.push_back(bare.longestBusy);
        clientTotals.push_back(client.total);
        freeTimes.push_back(freed);
        plainStalls.push_back(bare.longestStall);
        plainTotals.push_back(bare.total);
    }

    std::printf("a %.1f MB reply of %lld courses (%lld bytes by readAll), %d rounds after one warm-up:\n",
                double(body.size()) / (1024.0 * 1024.0), qlonglong(courses), qlonglong(plainBytes), rounds);
    std::sort(clientStalls.begin(), clientStalls.end());
    const double worst = clientStalls.back();
    char goal[64];
    std::snprintf(goal, sizeof goal, "goal: none over %.0f ms, %s", goalMs, worst <= goalMs ? "met" : "MISSED");
    print("client, longest stall to the records", clientStalls, goal);
    print("plain readAll, longest stall to the bytes", plainStalls, "");
    print("client, most thread time within one stall", clientBusy, "");
    print("plain readAll, most thread time within one stall", plainBusy, "");
    print("client, request to records", clientTotals, "");
    print("freeing the records afterwards (by the page)", freeTimes, "");
    print("plain readAll, request to bytes", plainTotals, "");
    service.quit();
    service.wait();
    return courses > 0 && worst <= goalMs ? 0 : 1;
}
