#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct RecordedPart
{
    QByteArray name;
    std::optional<QByteArray> filename;
    QByteArray contentType;
    QByteArray disposition;
    QByteArray body;
};

// A request as the server received it.
struct RecordedRequest
{
    QByteArray method;
    // Below "/api", encoded as sent: "/courses/a%2Fb".
    QString path;
    // Encoded as sent, without "?"; empty when there is none.
    QString query;
    HeaderList headers;
    QByteArray body;

    // The path with "?" and the query when there is one.
    QString target() const;
    // Case-insensitive; empty when absent.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    std::optional<boost::json::object> json() const;
    QList<RecordedPart> parts() const;
};

// How to answer one request.
struct StubReply
{
    int status = 200;
    QByteArray body;
    HeaderList headers{{"Content-Type", "application/json"}};
    // Wait before the status line and headers are written.
    int delayMs = 0;
    // Wait after the headers, before the body.
    int bodyDelayMs = 0;
    // Called from the event loop once the request has arrived, before any of
    // the reply is written: a test's clock can move on from there.
    std::function<void()> onArrival = nullptr;
    // Nothing is written until the test releases the route's held replies
    // (after the delays above): the test decides when a reply arrives.
    bool held = false;
    // The headers go as they would; the body waits for the release instead.
    bool bodyHeld = false;

    static StubReply json(int status, QByteArray body);
    static StubReply json(int status, const boost::json::object &body);
};

// Bytes written as they are in place of a reply, for what no well-behaved
// server sends (a false length, a cut body), and what then becomes of the
// connection.
struct RawReply
{
    enum class End { keepOpen, close, reset };
    QByteArray bytes;
    End end = End::keepOpen;

    // The request is taken whole, then the connection closes without a
    // byte of reply: the service may have acted, the client cannot know.
    static RawReply unanswered() { return RawReply{QByteArray(), End::close}; }
};

// A 200 reply whose body goes in chunks with no length given, a piece at a
// time as the client takes it, until `total` bytes have gone or the client
// closes the connection: a reply of any size costs the server only a piece.
struct ChunkedReply
{
    qint64 total = 0;
    qint64 piece = 256 * 1024;
};

// What became of a chunked reply: the bytes of the reply written to the
// connection (the chunks' framing and the headers too), and whether the
// client closed it before the last of them.
struct ChunkedSent
{
    qint64 bytes = 0;
    bool closedEarly = false;
};

// An HTTP server on 127.0.0.1 (random port unless given) that hands every
// request to one handler.
class StubServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Handler = std::function<StubReply(const RecordedRequest &)>;
    // Asked first; a raw reply it gives replaces the handler's.
    using RawHandler = std::function<std::optional<RawReply>(const RecordedRequest &)>;
    // Asked before the raw handler.
    using ChunkedHandler = std::function<std::optional<ChunkedReply>(const RecordedRequest &)>;

    explicit StubServer(Handler handler, quint16 port = 0, QObject *parent = nullptr);

    bool isListening() const { return port_ != 0; }
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>/api"
    QString baseUrl() const;
    void setRawHandler(RawHandler handler) { rawHandler_ = std::move(handler); }
    void setChunkedHandler(ChunkedHandler handler) { chunkedHandler_ = std::move(handler); }
    // The chunked replies begun, oldest first; each is brought up to date as
    // it is written.
    const QList<std::shared_ptr<ChunkedSent>> &chunkedReplies() const { return chunked_; }
    // Sends the held replies to requests for method + path, oldest first;
    // returns how many there were.
    int release(const QByteArray &method, const QString &path);
    int heldCount(const QByteArray &method, const QString &path) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Held
    {
        QByteArray method;
        QString path;
        std::function<void()> send;
    };

    void sendChunked(QTcpSocket *socket, const ChunkedReply &reply);

    Handler handler_;
    RawHandler rawHandler_;
    ChunkedHandler chunkedHandler_;
    QList<std::shared_ptr<ChunkedSent>> chunked_;
    quint16 port_ = 0;
    QList<Held> held_;
};
