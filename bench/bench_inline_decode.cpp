// Where a reply is best turned into records: on the window's thread as soon
// as it is whole, or on a worker while that thread goes on
// (ApiClient::inlineDecodeLimit draws the line). For course-list replies of
// 4 KB to 1 MB it notes, for each way, the window's thread's processor time
// from the whole body to the records in hand, and the time that takes. Both
// ways are taken as ApiClient takes them: inline, readReply and the records
// in one call; on a worker, the body handed to QtConcurrent::run, the
// records built and the tree and body freed there, the future awaited by a
// coroutine on the window's thread. "cold" starts the worker's thread
// anew, as after a pause longer than the pool keeps an idle thread.
// Run by hand (not by CI), pinned to two cores:
//   taskset -c 2-3 build/bench/bench_inline_decode [rounds=200]

#include "models/course.h"
#include "services/api_client.h"
#include "services/reply_reader.h"
#include "utils/json_fields.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QtConcurrentRun>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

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
    R"j({"id":1005,"title":"Lab walkthrough (परिचय)","is_completed":false,"is_free":"1",)j"
    R"j("video_url":"https://youtu.be/zyxwvutsrqp"},{"id":1006,"title":"Lesson","is_completed":false,"is_published":false}]}]},)j";

// A list of courses of about `size` bytes.
QByteArray replyOf(qsizetype size)
{
    QByteArray body = R"({"success":true,"courses":[)";
    do
        body += courseItem;
    while (body.size() + courseItem.size() / 2 < size);
    body.chop(1);
    body += "]}";
    return body;
}

ReplyHead headOf(const QByteArray &body)
{
    ReplyHead head;
    head.status = 200;
    head.contentType = "application/json";
    head.contentLength = body.size();
    return head;
}

// What a facade hands the client: it builds the records where the reply is
// decoded and leaves them in a slot for the caller.
using Slot = std::shared_ptr<std::optional<QList<Course>>>;

ReplyReader readerInto(const Slot &slot)
{
    return [slot](Json::Object reply) { slot->emplace(Json::listOf<Course>(reply, "courses")); };
}

double threadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

struct Sample
{
    double threadUs = 0;
    double totalUs = 0;
};

// A body of its own for each round, as each reply brings one.
QByteArray freshCopy(const QByteArray &body)
{
    return QByteArray(body.constData(), body.size());
}

Sample readInline(const QByteArray &body, QList<Course> &kept)
{
    QByteArray bytes = freshCopy(body);
    const ReplyHead head = headOf(body);
    const double cpu = threadCpuUs();
    QElapsedTimer whole;
    whole.start();
    {
        const Slot slot = std::make_shared<std::optional<QList<Course>>>();
        const ReplyReader read = readerInto(slot);
        read(readReply(head, std::exchange(bytes, {})));
        kept = std::move(**slot);
    }
    return {threadCpuUs() - cpu, double(whole.nsecsElapsed()) / 1e3};
}

QCoro::Task<> readOnWorker(QThreadPool *pool, ReplyHead head, QByteArray body, QList<Course> *kept, bool *done)
{
    const Slot slot = std::make_shared<std::optional<QList<Course>>>();
    const std::exception_ptr failure =
        co_await QtConcurrent::run(pool, [head = std::move(head), body = std::move(body), read = readerInto(slot)]() mutable {
            const QByteArray bytes = std::exchange(body, {});
            const ReplyReader reader = std::move(read);
            try {
                reader(replyResult(head.status, decodeBody(head.contentType, bytes)));
            } catch (...) {
                return std::current_exception();
            }
            return std::exception_ptr();
        });
    if (failure)
        std::rethrow_exception(failure);
    *kept = std::move(**slot);
    *done = true;
}

Sample readElsewhere(QThreadPool *pool, const QByteArray &body, QList<Course> &kept)
{
    QByteArray bytes = freshCopy(body);
    ReplyHead head = headOf(body);
    bool done = false;
    const double cpu = threadCpuUs();
    QElapsedTimer whole;
    whole.start();
    const QCoro::Task<> task = readOnWorker(pool, std::move(head), std::exchange(bytes, {}), &kept, &done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return {threadCpuUs() - cpu, double(whole.nsecsElapsed()) / 1e3};
}

struct Figures
{
    double min = 0;
    double median = 0;
    double max = 0;
};

Figures figuresOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void print(const char *what, const std::vector<double> &values)
{
    const Figures f = figuresOf(values);
    std::printf("    %-34s min %9.1f  median %9.1f  max %9.1f us\n", what, f.min, f.median, f.max);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    // A pool whose thread ends as soon as its work is done.
    QThreadPool cold;
    cold.setExpiryTimeout(0);
    QThreadPool *const warm = QThreadPool::globalInstance();

    std::printf("client's line: decoded inline up to %lld bytes\n", qlonglong(ApiClient::inlineDecodeLimit));
    for (const qsizetype kilobytes : {4, 8, 16, 32, 64, 256, 1024}) {
        const QByteArray body = replyOf(kilobytes * 1024);
        std::vector<double> inlineThread, inlineTotal, warmThread, warmTotal, coldThread, coldTotal;
        qsizetype courses = 0;
        // Each way in turn within a round, so a busy machine slows them alike;
        // the first round warms up.
        for (int round = -1; round < rounds; ++round) {
            QList<Course> kept;
            const Sample here = readInline(body, kept);
            courses = kept.size();
            kept.clear();
            const Sample there = readElsewhere(warm, body, kept);
            kept.clear();
            const Sample fresh = readElsewhere(&cold, body, kept);
            kept.clear();
            if (round < 0)
                continue;
            inlineThread.push_back(here.threadUs);
            inlineTotal.push_back(here.totalUs);
            warmThread.push_back(there.threadUs);
            warmTotal.push_back(there.totalUs);
            coldThread.push_back(fresh.threadUs);
            coldTotal.push_back(fresh.totalUs);
        }
        std::printf("%lld KB reply (%lld bytes, %lld courses), %d rounds:\n", qlonglong(kilobytes), qlonglong(body.size()),
                    qlonglong(courses), rounds);
        std::printf("  window's thread, processor time\n");
        print("inline", inlineThread);
        print("worker", warmThread);
        print("worker, cold thread", coldThread);
        std::printf("  body to records in hand\n");
        print("inline", inlineTotal);
        print("worker", warmTotal);
        print("worker, cold thread", coldTotal);
    }
    cold.waitForDone();
    return 0;
}
