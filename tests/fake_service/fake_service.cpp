/*
 * Answers requests from scripted tables and logs each one for the test to read back. A route's key
 * is its method, a space and its path. StubServer asks the chunked handler first, then the raw
 * one, then answer(), and whichever supplies the reply appends the request to requests_. The
 * count, sent, queries and last methods only read that log, so they see requests in order of
 * arrival.
 */
#include "fake_service.h"

#include <algorithm>
#include <iterator>

FakeService::FakeService(QObject *parent)
    : QObject(parent)
    , server_(new StubServer([this](const RecordedRequest &request) { return answer(request); }, 0, this))
{
    // Both handlers log only on a match. On a miss they return nullopt and the server asks the
    // next handler; logging here as well would count that request twice.
    server_->setRawHandler([this](const RecordedRequest &request) -> std::optional<RawReply> {
        const auto it = rawRoutes_.constFind(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
        if (it == rawRoutes_.constEnd())
            return std::nullopt;
        requests_.push_back(request);
        return *it;
    });
    server_->setChunkedHandler([this](const RecordedRequest &request) -> std::optional<ChunkedReply> {
        const auto it = chunkedRoutes_.constFind(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
        if (it == chunkedRoutes_.constEnd())
            return std::nullopt;
        requests_.push_back(request);
        return *it;
    });
}

void FakeService::onRaw(const QByteArray &method, const QString &path, RawReply reply)
{
    const QString key = QString::fromLatin1(method) + QLatin1Char(' ') + path;
    // A route sits in at most one table. A chunked entry left behind would be asked first and hide
    // the raw reply given now.
    routes_.remove(key);
    chunkedRoutes_.remove(key);
    rawRoutes_.insert(key, std::move(reply));
}

void FakeService::onChunked(const QByteArray &method, const QString &path, ChunkedReply reply)
{
    const QString key = QString::fromLatin1(method) + QLatin1Char(' ') + path;
    routes_.remove(key);
    rawRoutes_.remove(key);
    chunkedRoutes_.insert(key, reply);
}

void FakeService::on(const QByteArray &method, const QString &path, StubReply reply)
{
    // The latest script wins, also over raw bytes given before.
    const QString key = QString::fromLatin1(method) + QLatin1Char(' ') + path;
    rawRoutes_.remove(key);
    chunkedRoutes_.remove(key);
    routes_.insert(key, std::move(reply));
}

void FakeService::onJson(const QByteArray &method, const QString &path, int status, const QByteArray &body)
{
    on(method, path, StubReply::json(status, body));
}

void FakeService::onAny(StubReply reply)
{
    fallback_ = std::move(reply);
}

int FakeService::count(const QByteArray &method, const QString &path) const
{
    return count([&](const RecordedRequest &request) { return request.method == method && request.path == path; });
}

int FakeService::count(const QByteArray &method, const QString &path, const Pick &also) const
{
    // The && tests method and path first, so `also` runs only for requests to this route and may
    // rely on their shape.
    return count([&](const RecordedRequest &request) {
        return request.method == method && request.path == path && also(request);
    });
}

int FakeService::count(const QString &path) const
{
    return count([&](const RecordedRequest &request) { return request.path == path; });
}

int FakeService::countUnder(const QString &prefix) const
{
    // A plain text prefix, not whole path segments: "/courses" also counts "/courses-old".
    return count([&](const RecordedRequest &request) { return request.path.startsWith(prefix); });
}

int FakeService::count(const Pick &pick) const
{
    return int(std::count_if(requests_.begin(), requests_.end(), pick));
}

QList<RecordedRequest> FakeService::sent(const QByteArray &method, const QString &path) const
{
    return sent([&](const RecordedRequest &request) { return request.method == method && request.path == path; });
}

QList<RecordedRequest> FakeService::sent(const QString &path) const
{
    return sent([&](const RecordedRequest &request) { return request.path == path; });
}

QList<RecordedRequest> FakeService::sent(const Pick &pick) const
{
    // The result holds copies, so it stays usable after clearRequests() or further requests.
    QList<RecordedRequest> out;
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(out), pick);
    return out;
}

QStringList FakeService::queries(const QByteArray &method, const QString &path) const
{
    QStringList out;
    // A request without a query adds an empty string, so the list is as long as count() for the
    // same route.
    for (const RecordedRequest &request : sent(method, path))
        out << request.query;
    return out;
}

QStringList FakeService::queries(const QString &path) const
{
    QStringList out;
    for (const RecordedRequest &request : sent(path))
        out << request.query;
    return out;
}

RecordedRequest FakeService::last() const
{
    // QList::last() needs a list that is not empty, hence the check.
    return requests_.isEmpty() ? RecordedRequest{} : requests_.last();
}

StubReply FakeService::answer(const RecordedRequest &request)
{
    // Logged before a reply is chosen, so a request whose reply is held or delayed is already
    // counted while the client waits.
    requests_.push_back(request);
    const auto it = routes_.constFind(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    if (it != routes_.constEnd())
        return *it;
    // Reached only when the route has no script of its own; without a fallback the client gets the
    // 404 below.
    if (fallback_)
        return *fallback_;
    return StubReply::json(404, QByteArray(R"({"message":"No such route in the fake service"})"));
}
