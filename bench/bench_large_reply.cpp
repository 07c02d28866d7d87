// How long the window's event loop stands still while the client takes a
// large reply from the fake service on 127.0.0.1: a 5 ms timer notes the
// longest gap between its ticks, from the request's arrival to the decoded
// reply. Goal: no pause of 250 ms or more for a 40 MB reply (it is decoded
// off the window's thread).
// Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_large_reply [megabytes=40] [rounds=5]

#include "fake_service.h"
#include "services/api_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr double goalMs = 250;

QCoro::Task<> runInto(QCoro::Task<Json::Object> task, std::optional<Json::Object> &reply, bool &done)
{
    try {
        reply.emplace(co_await std::move(task));
    } catch (...) {
    }
    done = true;
}

struct Round
{
    // Between two ticks.
    double longestPause = 0;
    // From the last tick to the decoded reply.
    double lastStretch = 0;
    double total = 0;
    std::size_t items = 0;
};

Round takeReply(FakeService &service)
{
    const qsizetype before = service.requests().size();
    QElapsedTimer whole;
    whole.start();
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    std::optional<Json::Object> reply;
    bool done = false;
    runInto(ApiClient::instance().get(QStringLiteral("/big")), reply, done);
    // Counted from the request's arrival: the fake service writes the reply
    // on this same thread.
    while (!done && service.requests().size() == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    sinceTick.start();
    ticker.start();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ticker.stop();
    Round round;
    round.longestPause = longest;
    round.lastStretch = double(sinceTick.nsecsElapsed()) / 1e6;
    round.total = double(whole.nsecsElapsed()) / 1e6;
    if (reply && reply->contains("items"))
        round.items = reply->at("items").as_array().size();
    return round;
}

void print(const char *what, std::vector<double> values, const char *goal)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-38s min %8.1f  median %8.1f  max %8.1f ms   %s\n", what, values.front(), values[values.size() / 2],
                values.back(), goal);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QByteArray body = "{\"items\":[";
    const QByteArray item = R"({"id":123456,"title":"Course title with some words in it","price":499.5,"tags":["a","b"]},)";
    while (body.size() < qsizetype(megabytes) * 1024 * 1024)
        body += item;
    body.chop(1);
    body += "]}";

    FakeService service;
    ApiClient::instance().setBaseUrlForTesting(service.baseUrl());
    // A slow machine must not turn the measurement into a time-out.
    ApiClient::instance().setDeadlinesForTesting(std::chrono::minutes(10), std::chrono::minutes(10));
    service.onJson("GET", QStringLiteral("/big"), 200, body);

    std::vector<double> pauses, lastStretches, totals;
    std::size_t items = 0;
    for (int round = -1; round < rounds; ++round) {
        const Round taken = takeReply(service);
        items = taken.items;
        if (round >= 0) {
            pauses.push_back(taken.longestPause);
            lastStretches.push_back(taken.lastStretch);
            totals.push_back(taken.total);
        }
    }
    std::printf("a %.1f MB reply of %zu items, median of %d rounds after one warm-up:\n", double(body.size()) / (1024.0 * 1024.0),
                items, rounds);
    std::sort(pauses.begin(), pauses.end());
    const double median = pauses[pauses.size() / 2];
    char goal[64];
    std::snprintf(goal, sizeof goal, "goal under %.0f ms  %s", goalMs, median < goalMs ? "met" : "MISSED");
    print("longest pause of the event loop", pauses, goal);
    print("last tick to decoded reply", lastStretches, "(no goal)");
    print("request to decoded reply", totals, "(no goal)");
    return items > 0 && median < goalMs ? 0 : 1;
}
