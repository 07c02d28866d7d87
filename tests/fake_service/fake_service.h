#pragma once

#include "stub_server.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

// The service the tests talk to: replies are scripted by method and path,
// and every request received can be read back.
class FakeService : public QObject
{
    Q_OBJECT

public:
    explicit FakeService(QObject *parent = nullptr);

    QString baseUrl() const { return server_->baseUrl(); }

    // Answers method + path (below "/api", without the query, encoded as sent).
    // The latest scripted reply for a route wins, raw or not; an unscripted
    // route gets 404.
    void on(const QByteArray &method, const QString &path, StubReply reply);
    void onJson(const QByteArray &method, const QString &path, int status, const QByteArray &body);
    // Answers method + path with bytes no well-behaved server sends.
    void onRaw(const QByteArray &method, const QString &path, RawReply reply);
    // Answers method + path with a body sent in chunks, as the client reads it.
    void onChunked(const QByteArray &method, const QString &path, ChunkedReply reply);
    // The chunked replies sent so far, oldest first, each as far as it has gone.
    const QList<std::shared_ptr<ChunkedSent>> &chunkedReplies() const { return server_->chunkedReplies(); }
    // Answers every request nothing else answers.
    void onAny(StubReply reply);

    // Sends the replies held back for method + path (StubReply::held), oldest
    // first; returns how many there were.
    int release(const QByteArray &method, const QString &path) { return server_->release(method, path); }
    // How many requests to method + path wait for their held reply.
    int heldCount(const QByteArray &method, const QString &path) const { return server_->heldCount(method, path); }

    // Which of the requests received a test asks about.
    using Pick = std::function<bool(const RecordedRequest &)>;

    const QList<RecordedRequest> &requests() const { return requests_; }
    // How many requests to method + path have arrived.
    int count(const QByteArray &method, const QString &path) const;
    // How many requests to method + path have arrived that `also` picks: by
    // their query or their body.
    int count(const QByteArray &method, const QString &path, const Pick &also) const;
    // How many requests to the path have arrived, whatever their method.
    int count(const QString &path) const;
    // How many requests to paths that begin with the prefix have arrived.
    int countUnder(const QString &prefix) const;
    // How many of the requests received the pick takes.
    int count(const Pick &pick) const;
    // The requests to method + path, oldest first.
    QList<RecordedRequest> sent(const QByteArray &method, const QString &path) const;
    // The requests to the path, whatever their method, oldest first.
    QList<RecordedRequest> sent(const QString &path) const;
    // The requests the pick takes, oldest first.
    QList<RecordedRequest> sent(const Pick &pick) const;
    // The queries of the requests to method + path, in the order sent.
    QStringList queries(const QByteArray &method, const QString &path) const;
    // The queries of the requests to the path, whatever their method.
    QStringList queries(const QString &path) const;
    // The last request, or an empty one.
    RecordedRequest last() const;
    void clearRequests() { requests_.clear(); }

private:
    StubReply answer(const RecordedRequest &request);

    StubServer *server_;
    QHash<QString, StubReply> routes_;
    QHash<QString, RawReply> rawRoutes_;
    QHash<QString, ChunkedReply> chunkedRoutes_;
    std::optional<StubReply> fallback_;
    QList<RecordedRequest> requests_;
};
