/*
 * Serves scripted HTTP replies on the loopback address and turns each request into a
 * RecordedRequest that tests can inspect. handleRequest asks the chunked, raw and plain handlers
 * in that order and writes the reply to the socket itself. Replies that must wait are stored in
 * held_ as closures, which release() runs for one route. Chunked replies feed themselves from the
 * socket's bytesWritten signal and report their progress through shared ChunkedSent records.
 */
#include "stub_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <boost/json.hpp>

#include <algorithm>
#include <memory>

QString RecordedRequest::target() const
{
    return query.isEmpty() ? path : path + QLatin1Char('?') + query;
}

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<boost::json::object> RecordedRequest::json() const
{
    boost::json::error_code ec;
    // The error code overload does not throw on malformed JSON; a bad body and a valid one that is
    // not an object both give nullopt.
    boost::json::value parsed = boost::json::parse(boost::json::string_view(body.constData(), std::size_t(body.size())), ec);
    if (ec || !parsed.is_object())
        return std::nullopt;
    return parsed.get_object();
}

namespace {

QByteArray parameter(const QByteArray &headerValue, const QByteArray &name)
{
    // name="value" with the value taken raw up to the closing quote.
    const QByteArray quoted = name + "=\"";
    // The leading "; " keeps a search for name from matching inside filename="a.txt", which also
    // contains name=". The 2 added below steps over it.
    qsizetype at = headerValue.indexOf("; " + quoted);
    if (at >= 0)
        at += 2;
    else if (headerValue.startsWith(quoted))
        at = 0;
    if (at < 0)
        return {};
    at += quoted.size();
    const qsizetype end = headerValue.indexOf('"', at);
    return end < 0 ? QByteArray() : headerValue.mid(at, end - at);
}

} // namespace

// Walks the body from delimiter to delimiter. A body cut short ends the walk, and the parts
// completed before the cut are returned.
QList<RecordedPart> RecordedRequest::parts() const
{
    QList<RecordedPart> out;
    const QByteArray type = header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return out;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after a delimiter mark the end of the multipart body.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            break;
        // The CRLF before a delimiter belongs to the delimiter, so it is part of the search and
        // stays out of the part's body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (next < 0)
            break;
        RecordedPart part;
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype colon = trimmed.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray key = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (key == "content-disposition") {
                part.disposition = value;
                part.name = parameter(value, "name");
                // Set only when the parameter was sent, so a test can tell an empty filename from
                // none.
                if (value.contains("filename=\""))
                    part.filename = parameter(value, "filename");
            } else if (key == "content-type") {
                part.contentType = value;
            }
        }
        // With headersEnd at 40 and next at 60, the body is the 16 bytes from 44 up to 60.
        part.body = body.mid(headersEnd + 4, next - headersEnd - 4);
        out.push_back(part);
        // Steps over the CRLF so that pos stands on the delimiter, where the loop expects it.
        pos = next + 2;
    }
    return out;
}

StubReply StubReply::json(int status, QByteArray body)
{
    StubReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

StubReply StubReply::json(int status, const boost::json::object &body)
{
    const std::string text = boost::json::serialize(body);
    return json(status, QByteArray(text.data(), qsizetype(text.size())));
}

StubServer::StubServer(Handler handler, quint16 port, QObject *parent)
    : QAbstractHttpServer(parent)
    , handler_(std::move(handler))
{
    auto *tcp = new QTcpServer(this);
    // Port 0 lets the system choose, so the real port is read back afterwards. If listening fails,
    // port_ stays 0 and isListening() returns false.
    if (tcp->listen(QHostAddress::LocalHost, port)) {
        bind(tcp);
        port_ = tcp->serverPort();
    }
}

QString StubServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(port_);
}

bool StubServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    RecordedRequest recorded;
    const QUrl url = request.url();
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: recorded.method = "GET"; break;
    case QHttpServerRequest::Method::Post: recorded.method = "POST"; break;
    case QHttpServerRequest::Method::Put: recorded.method = "PUT"; break;
    case QHttpServerRequest::Method::Delete: recorded.method = "DELETE"; break;
    case QHttpServerRequest::Method::Patch: recorded.method = "PATCH"; break;
    case QHttpServerRequest::Method::Head: recorded.method = "HEAD"; break;
    case QHttpServerRequest::Method::Options: recorded.method = "OPTIONS"; break;
    default: recorded.method = "OTHER"; break;
    }
    // Fully encoded, so "/api/courses/a%2Fb" is recorded as "/courses/a%2Fb" and the encoded slash
    // does not turn into a separator.
    QString path = url.path(QUrl::FullyEncoded);
    if (path.startsWith(QLatin1String("/api")))
        path = path.mid(4);
    recorded.path = path;
    recorded.query = url.query(QUrl::FullyEncoded);
    for (const auto &[key, value] : request.headers())
        recorded.headers.push_back({key, value});
    recorded.body = request.body();

    if (chunkedHandler_) {
        if (const std::optional<ChunkedReply> chunked = chunkedHandler_(recorded)) {
            sendChunked(socket, *chunked);
            return true;
        }
    }
    if (rawHandler_) {
        if (const std::optional<RawReply> raw = rawHandler_(recorded)) {
            socket->write(raw->bytes);
            if (raw->end == RawReply::End::close) {
                socket->disconnectFromHost();
            } else if (raw->end == RawReply::End::reset) {
                // abort() throws away what is still buffered, so the bytes are flushed first.
                // disconnectFromHost() above waits for pending data by itself.
                socket->flush();
                socket->abort();
            }
            return true;
        }
    }
    StubReply reply = handler_(recorded);
    if (reply.onArrival)
        QTimer::singleShot(0, this, reply.onArrival);
    // Written by hand: the responder holds back the end of the headers until
    // the body, and the tests need headers that arrive before a late body.
    QPointer<QTcpSocket> peer(socket);
    // This may run long after handleRequest has returned, so the reply is captured by value, and
    // the QPointer turns null if the socket has been deleted meanwhile.
    auto writeBody = [peer, reply] {
        if (peer)
            peer->write(reply.body);
    };
    auto writeAll = [peer, reply, writeBody, method = recorded.method, path = recorded.path, this] {
        if (!peer)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
        for (const auto &[key, value] : reply.headers)
            head += key + ": " + value + "\r\n";
        // The length is that of the whole body even when the body comes later, so the client knows
        // to wait for it.
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
        peer->write(head);
        // A body held back is a new entry under the same route. With held and bodyHeld both set,
        // the first release sends the headers and a second one the body.
        if (reply.bodyHeld)
            held_.push_back(Held{method, path, writeBody});
        else if (reply.bodyDelayMs > 0)
            QTimer::singleShot(reply.bodyDelayMs, this, writeBody);
        else
            writeBody();
    };
    // held is looked at before delayMs, so a held reply starts no timer here; bodyDelayMs still
    // counts from the moment the headers are written.
    if (reply.held)
        held_.push_back(Held{recorded.method, recorded.path, writeAll});
    else if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, writeAll);
    else
        writeAll();
    return true;
}

void StubServer::sendChunked(QTcpSocket *socket, const ChunkedReply &reply)
{
    // Shared between chunked_ and the signal handlers, so a test can still read the result after
    // the socket is gone.
    auto sent = std::make_shared<ChunkedSent>();
    chunked_.push_back(sent);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
    const QPointer<QTcpSocket> peer(socket);
    const QByteArray piece(reply.piece, ' ');
    const qint64 total = reply.total;
    // Shared because pump is copied into the connection below; each copy and the disconnected
    // handler must see the same count.
    auto queued = std::make_shared<qint64>(0);
    // A piece goes to the socket only when the one before has gone to the
    // connection, so what the client does not read stays unwritten.
    const auto pump = [peer, sent, piece, total, queued] {
        if (!peer || peer->state() != QAbstractSocket::ConnectedState || *queued >= total || peer->bytesToWrite() > 0)
            return;
        // A total of 600000 with pieces of 262144 goes out as 262144, 262144 and 75712 bytes. Each
        // chunk starts with its size in hexadecimal, 40000 for the full ones.
        const qint64 size = std::min<qint64>(piece.size(), total - *queued);
        peer->write(QByteArray::number(size, 16) + "\r\n");
        peer->write(piece.constData(), size);
        // The last piece is followed by the zero-length chunk that ends a chunked body.
        peer->write(*queued + size == total ? QByteArray("\r\n0\r\n\r\n") : QByteArray("\r\n"));
        *queued += size;
    };
    // Each write that reaches the connection triggers the next piece, so pieces follow the
    // client's reading without a timer.
    connect(socket, &QTcpSocket::bytesWritten, this, [sent, pump](qint64 written) {
        sent->bytes += written;
        pump();
    });
    connect(socket, &QTcpSocket::disconnected, this, [sent, queued, total] {
        if (*queued < total)
            sent->closedEarly = true;
    });
    // While the headers are still buffered this call writes nothing; the bytesWritten signal for
    // them then starts the first piece.
    pump();
}

int StubServer::release(const QByteArray &method, const QString &path)
{
    // Entries are taken out of held_ before any is run, because a reply with bodyHeld appends to
    // held_ while it is sent. That would upset the iteration, and the new entry has to wait for
    // the next release.
    QList<std::function<void()>> due;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->method == method && it->path == path) {
            due.push_back(std::move(it->send));
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto &send : due)
        send();
    return int(due.size());
}

int StubServer::heldCount(const QByteArray &method, const QString &path) const
{
    // Counts bodies that wait after their headers have gone as well as whole replies.
    return int(std::count_if(held_.begin(), held_.end(),
                             [&](const Held &held) { return held.method == method && held.path == path; }));
}

void StubServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // The base class calls this for requests that handleRequest declines; handleRequest here
    // returns true on each of its paths.
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
