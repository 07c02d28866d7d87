#include "services/api_client.h"

#include "config.h"
#include "services/send_once_network_access.h"
#include "services/token_store.h"
#include "utils/api_exception.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace {

using std::chrono::milliseconds;

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// Follows one reply to its end: collects its body within the size limit and
// aborts it at its deadlines, so no late exchange keeps a connection busy.
class Exchange : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { pending, finished, timedOut, tooLarge };

    Exchange(QNetworkReply *reply, milliseconds total, std::optional<milliseconds> headers)
        : QObject(reply)
        , reply_(reply)
    {
        // Unbounded, the reply takes in the body as fast as the network gives
        // it, far ahead of what is copied out a slice a turn, and a body past
        // the limit is read on long after the limit was reached.
        reply->setReadBufferSize(ApiClient::readBuffer);
        connect(reply, &QNetworkReply::metaDataChanged, this, &Exchange::checkHeaders);
        connect(reply, &QNetworkReply::readyRead, this, &Exchange::collect);
        connect(reply, &QNetworkReply::finished, this, &Exchange::finish);
        startTimer(total, [this] { stop(Outcome::timedOut); });
        if (headers) {
            hasHeadersDeadline_ = true;
            startTimer(*headers, [this] { headersDue(); });
        }
        if (reply->isFinished())
            finish();
    }

    Outcome outcome() const { return outcome_; }
    qint64 bodySize() const { return size_; }
    QList<QByteArray> takeBody() { return std::exchange(slices_, {}); }
    QNetworkReply *reply() const { return reply_; }
    void expire() { stop(Outcome::timedOut); }
    void expireHeaders()
    {
        if (hasHeadersDeadline_)
            headersDue();
    }

Q_SIGNALS:
    void ended();

private:
    template<typename Fire>
    void startTimer(milliseconds after, Fire fire)
    {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, fire);
        timer->start(after);
    }

    // The deadline for the headers ends only an exchange they have not reached.
    void headersDue()
    {
        if (!reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            stop(Outcome::timedOut);
    }

    void checkHeaders()
    {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > ApiClient::replyLimit)
            stop(Outcome::tooLarge);
    }

    // Copies what has arrived a slice at a time, the event loop turning
    // between slices. A large body is parsed from its slices as they are;
    // growing one buffer would copy it whole at each reallocation.
    void collect()
    {
        if (outcome_ != Outcome::pending)
            return;
        const qint64 room = ApiClient::replyLimit + 1 - size_;
        const qint64 wanted = std::min({reply_->bytesAvailable(), room, ApiClient::readSlice});
        if (wanted > 0) {
            QByteArray slice = reply_->read(wanted);
            size_ += slice.size();
            slices_.push_back(std::move(slice));
        }
        if (size_ > ApiClient::replyLimit) {
            stop(Outcome::tooLarge);
            return;
        }
        if (reply_->bytesAvailable() > 0) {
            // No readyRead comes for what is already there.
            if (!collectQueued_) {
                collectQueued_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        collectQueued_ = false;
                        collect();
                    },
                    Qt::QueuedConnection);
            }
            return;
        }
        if (finishing_) {
            outcome_ = Outcome::finished;
            Q_EMIT ended();
        }
    }

    // The exchange ends once the rest of the body has been taken.
    void finish()
    {
        if (outcome_ != Outcome::pending)
            return;
        finishing_ = true;
        collect();
    }

    void stop(Outcome outcome)
    {
        if (outcome_ != Outcome::pending)
            return;
        outcome_ = outcome;
        reply_->abort();
        // Nothing read is of use any more: it goes now, not with the reply.
        slices_ = QList<QByteArray>();
        Q_EMIT ended();
    }

    QNetworkReply *reply_;
    QList<QByteArray> slices_;
    qint64 size_ = 0;
    Outcome outcome_ = Outcome::pending;
    bool hasHeadersDeadline_ = false;
    bool finishing_ = false;
    bool collectQueued_ = false;
};

// Runs `expire` on each exchange still in `exchanges` whose reply goes to the
// target path. Over a copy: an expiry resumes its caller, which may send again.
void expireEach(const QList<QObject *> &exchanges, const QString &target, void (Exchange::*expire)())
{
    const QList<QObject *> live = exchanges;
    for (QObject *object : live) {
        auto *exchange = static_cast<Exchange *>(object);
        if (exchanges.contains(object) && exchange->reply()->url().path() == target)
            (exchange->*expire)();
    }
}

// Failures of the connection itself, as opposed to the error statuses the
// service answers with.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure;
}

// A quote, backslash, NUL or line break in a name must not end or bend the
// part header.
QString escapeHeaderValue(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    value.replace(QChar(0), QLatin1String("%00"));
    value.replace(QLatin1Char('\r'), QLatin1String("%0D"));
    value.replace(QLatin1Char('\n'), QLatin1String("%0A"));
    value.replace(QLatin1Char('"'), QLatin1String("%22"));
    return value;
}

// A small reply's slices as one buffer, for reading it where it arrived.
QByteArray joined(QList<QByteArray> slices)
{
    if (slices.size() == 1)
        return std::move(slices.front());
    QByteArray whole;
    qsizetype size = 0;
    for (const QByteArray &slice : std::as_const(slices))
        size += slice.size();
    whole.reserve(size);
    for (const QByteArray &slice : std::as_const(slices))
        whole += slice;
    return whole;
}

// Decodes the body and hands the object to `read` on a worker: the body,
// the parsed tree and what `read` leaves behind are all freed there. The
// failure, if any, comes back to be thrown on the caller's thread.
QFuture<std::exception_ptr> readElsewhere(ReplyHead head, QList<QByteArray> body, ReplyReader read)
{
    return QtConcurrent::run([head = std::move(head), body = std::move(body), read = std::move(read)]() mutable {
        QList<QByteArray> slices = std::exchange(body, {});
        const ReplyReader reader = std::move(read);
        try {
            DecodedBody decoded = decodeBody(head.contentType, slices);
            // The parsed tree holds its own copy: the bytes go before the
            // records are built beside it.
            slices = QList<QByteArray>();
            reader(replyResult(head.status, std::move(decoded)));
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    });
}

} // namespace

ApiClient &ApiClient::instance()
{
    static ApiClient *client = new ApiClient;
    return *client;
}

ApiClient::ApiClient() = default;

QNetworkAccessManager *ApiClient::network()
{
    // Made for the first request: a screen that sends none (the sign-in
    // screen until it is used) does not start the network stack.
    if (!network_) {
        network_ = new SendOnceNetworkAccess(this);
        // The token goes only to the service's own origin.
        network_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    return network_;
}

ApiClient::~ApiClient() = default;

QString ApiClient::baseUrl() const
{
    return Config::apiBaseUrl();
}

void ApiClient::setBaseUrlForTesting(const QString &baseUrl)
{
    Config::setApiBaseUrlForTesting(baseUrl);
}

void ApiClient::setTokenStoreForTesting(std::unique_ptr<TokenStore> store)
{
    store_ = std::move(store);
}

void ApiClient::setDeadlinesForTesting(std::chrono::milliseconds json, std::chrono::milliseconds multipart,
                                       std::chrono::milliseconds multipartTotal)
{
    jsonDeadline_ = json;
    multipartDeadline_ = multipart;
    multipartTotalDeadline_ = multipartTotal;
}

void ApiClient::expireDeadlinesForTesting(const QString &path)
{
    expireEach(exchanges_, QUrl(baseUrl() + path).path(), &Exchange::expire);
}

void ApiClient::expireHeaderDeadlinesForTesting(const QString &path)
{
    expireEach(exchanges_, QUrl(baseUrl() + path).path(), &Exchange::expireHeaders);
}

TokenStore &ApiClient::store()
{
    if (!store_)
        store_ = makeDefaultTokenStore();
    return *store_;
}

QCoro::Task<> ApiClient::setToken(std::optional<QString> token)
{
    const std::optional<QString> previous = std::exchange(token_, token);
    if (!token) {
        // Whatever the service kept of the session ends with it.
        if (network_)
            network_->setCookieJar(new QNetworkCookieJar(network_));
    }
    if (!token) {
        co_await store().save(std::nullopt);
        co_return;
    }
    try {
        co_await store().save(token);
    } catch (...) {
        // A sign-in whose token could not be kept did not happen; a newer
        // token set meanwhile stays.
        if (token_ == token)
            token_ = previous;
        throw;
    }
}

bool ApiClient::keepsToken()
{
    return store().keepsToken();
}

QCoro::Task<> ApiClient::loadToken()
{
    // Always complete from the event loop, never inside the caller's frame.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    token_ = co_await store().load();
}

QNetworkRequest ApiClient::request(const QString &path, bool json, bool withToken) const
{
    QNetworkRequest request(QUrl(baseUrl() + path, QUrl::StrictMode));
    request.setRawHeader("Accept", "application/json");
    if (json)
        request.setRawHeader("Content-Type", "application/json");
    if (token_ && withToken)
        request.setRawHeader("Authorization", "Bearer " + token_->toUtf8());
    return request;
}

QCoro::Task<Json::Object> ApiClient::get(QString path)
{
    std::optional<Json::Object> out;
    co_await get(std::move(path), [&out](Json::Object reply) { out.emplace(std::move(reply)); });
    co_return std::move(*out);
}

QCoro::Task<Json::Object> ApiClient::post(QString path, std::optional<Json::Object> body)
{
    std::optional<Json::Object> out;
    co_await post(std::move(path), std::move(body), [&out](Json::Object reply) { out.emplace(std::move(reply)); });
    co_return std::move(*out);
}

QCoro::Task<Json::Object> ApiClient::put(QString path, Json::Object body)
{
    std::optional<Json::Object> out;
    co_await put(std::move(path), std::move(body), [&out](Json::Object reply) { out.emplace(std::move(reply)); });
    co_return std::move(*out);
}

QCoro::Task<Json::Object> ApiClient::del(QString path)
{
    std::optional<Json::Object> out;
    co_await del(std::move(path), [&out](Json::Object reply) { out.emplace(std::move(reply)); });
    co_return std::move(*out);
}

QCoro::Task<Json::Object> ApiClient::postMultipart(QString path, FormFields fields, QList<PickedFile> files)
{
    std::optional<Json::Object> out;
    co_await postMultipart(std::move(path), std::move(fields), std::move(files),
                           [&out](Json::Object reply) { out.emplace(std::move(reply)); });
    co_return std::move(*out);
}

QCoro::Task<Json::Object> ApiClient::postWithoutToken(QString path, Json::Object body)
{
    std::optional<Json::Object> out;
    co_await send("POST", std::move(path), Json::serialize(body), [&out](Json::Object reply) { out.emplace(std::move(reply)); },
                  false);
    co_return std::move(*out);
}

QCoro::Task<> ApiClient::get(QString path, ReplyReader read)
{
    return send("GET", std::move(path), std::nullopt, std::move(read));
}

QCoro::Task<> ApiClient::post(QString path, std::optional<Json::Object> body, ReplyReader read)
{
    return send("POST", std::move(path), body ? Json::serialize(*body) : QByteArray("{}"), std::move(read));
}

QCoro::Task<> ApiClient::put(QString path, Json::Object body, ReplyReader read)
{
    return send("PUT", std::move(path), Json::serialize(body), std::move(read));
}

QCoro::Task<> ApiClient::del(QString path, ReplyReader read)
{
    return send("DELETE", std::move(path), std::nullopt, std::move(read));
}

QCoro::Task<> ApiClient::send(QByteArray method, QString path, std::optional<QByteArray> body, ReplyReader read,
                              bool withToken)
{
    const QNetworkRequest req = request(path, true, withToken);
    if (!req.url().isValid())
        throw TransportError(QStringLiteral("The service address is not valid"));

    QNetworkAccessManager *manager = network();
    QNetworkReply *reply = body ? manager->sendCustomRequest(req, method, *body) : manager->sendCustomRequest(req, method);
    co_await exchange(reply, jsonDeadline_, std::nullopt, QStringLiteral("The request timed out"), std::move(read));
}

QCoro::Task<> ApiClient::postMultipart(QString path, FormFields fields, QList<PickedFile> files, ReplyReader read)
{
    const QNetworkRequest req = request(path, false);
    if (!req.url().isValid())
        throw TransportError(QStringLiteral("The service address is not valid"));

    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data; name=\"%1\"").arg(escapeHeaderValue(name)).toUtf8());
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    for (const PickedFile &file : files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                              .arg(escapeHeaderValue(file.field), escapeHeaderValue(file.filename))
                              .toUtf8());
        part.setRawHeader("Content-Type", "application/octet-stream");
        part.setBody(file.bytes);
        multipart->append(part);
    }

    QNetworkReply *reply = network()->post(req, multipart);
    multipart->setParent(reply);
    co_await exchange(reply, multipartTotalDeadline_, multipartDeadline_, QStringLiteral("The upload timed out"),
                      std::move(read));
}

QCoro::Task<> ApiClient::exchange(QNetworkReply *reply, std::chrono::milliseconds total,
                                  std::optional<std::chrono::milliseconds> headers, QString timeoutText, ReplyReader read)
{
    const std::unique_ptr<QNetworkReply, LaterDeleter> owned(reply);
    auto *follow = new Exchange(reply, total, headers);
    // Counted until this call ends, however it ends.
    exchanges_.append(follow);
    const auto counted = qScopeGuard([this, follow] { exchanges_.removeOne(follow); });
    if (follow->outcome() == Exchange::Outcome::pending)
        co_await qCoro(follow, &Exchange::ended);
    switch (follow->outcome()) {
    case Exchange::Outcome::timedOut:
        throw TimeoutError(timeoutText);
    case Exchange::Outcome::tooLarge:
        throw UnreadableReplyError(QStringLiteral("The reply is too large"), true);
    case Exchange::Outcome::pending:
    case Exchange::Outcome::finished:
        break;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt could not send the write again: its connection broke once it had
    // gone out, before any reply, so whether the service took it is not
    // known. (A redirect that could not be followed has its status.)
    if (!status.isValid() && reply->error() == QNetworkReply::ContentReSendError)
        throw OutcomeUnknownError();
    // The service answered, but its reply broke off before its end.
    if (status.toInt() >= 200 && !reply->rawHeaderPairs().isEmpty() && isTransportError(reply->error()))
        throw UnreadableReplyError(QStringLiteral("The reply was cut short"));
    if (!status.isValid() || isTransportError(reply->error()))
        throw TransportError(reply->errorString());
    ReplyHead head;
    head.status = status.toInt();
    head.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader); length.isValid())
        head.contentLength = length.toLongLong();
    head.contentEncoded = reply->hasRawHeader("Content-Encoding");
    const qint64 size = follow->bodySize();
    QList<QByteArray> body = follow->takeBody();
    if (size <= inlineDecodeLimit) {
        read(readReply(head, joined(std::move(body))));
        co_return;
    }
    checkWhole(head, qsizetype(size));
    // Decoding megabytes and building their records would hold the window still.
    const std::exception_ptr failure = co_await readElsewhere(std::move(head), std::move(body), std::move(read));
    if (failure)
        std::rethrow_exception(failure);
}

#include "api_client.moc"
