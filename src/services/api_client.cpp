#include "services/api_client.h"

#include "config.h"
#include "services/token_store.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUrl>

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
    const QByteArray &body() const { return body_; }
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

    void collect()
    {
        if (outcome_ != Outcome::pending)
            return;
        body_ += reply_->read(ApiClient::replyLimit + 1 - body_.size());
        if (body_.size() > ApiClient::replyLimit)
            stop(Outcome::tooLarge);
    }

    void finish()
    {
        if (outcome_ != Outcome::pending)
            return;
        collect();
        if (outcome_ != Outcome::pending)
            return;
        outcome_ = Outcome::finished;
        Q_EMIT ended();
    }

    void stop(Outcome outcome)
    {
        if (outcome_ != Outcome::pending)
            return;
        outcome_ = outcome;
        reply_->abort();
        Q_EMIT ended();
    }

    QNetworkReply *reply_;
    QByteArray body_;
    Outcome outcome_ = Outcome::pending;
    bool hasHeadersDeadline_ = false;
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

// Decodes a large body on a thread of its own; done() comes on the thread
// that started it. The state outlives this object while the thread runs.
class BodyDecoder : public QObject
{
    Q_OBJECT
public:
    BodyDecoder(QByteArray contentType, QByteArray body)
        : state_(std::make_shared<State>())
    {
        state_->contentType = std::move(contentType);
        state_->body = std::move(body);
    }

    void start()
    {
        QThread *thread = QThread::create([state = state_] {
            state->decoded = decodeBody(state->contentType, state->body);
            state->body.clear();
        });
        connect(thread, &QThread::finished, this, &BodyDecoder::done);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
    }

    DecodedBody take() { return std::move(state_->decoded); }

Q_SIGNALS:
    void done();

private:
    struct State
    {
        QByteArray contentType;
        QByteArray body;
        DecodedBody decoded;
    };
    std::shared_ptr<State> state_;
};

} // namespace

ApiClient &ApiClient::instance()
{
    static ApiClient *client = new ApiClient;
    return *client;
}

ApiClient::ApiClient()
    : network_(new QNetworkAccessManager(this))
{
    // The token goes only to the service's own origin.
    network_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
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
    return send("GET", std::move(path), std::nullopt);
}

QCoro::Task<Json::Object> ApiClient::post(QString path, std::optional<Json::Object> body)
{
    return send("POST", std::move(path), body ? Json::serialize(*body) : QByteArray("{}"));
}

QCoro::Task<Json::Object> ApiClient::put(QString path, Json::Object body)
{
    return send("PUT", std::move(path), Json::serialize(body));
}

QCoro::Task<Json::Object> ApiClient::del(QString path)
{
    return send("DELETE", std::move(path), std::nullopt);
}

QCoro::Task<Json::Object> ApiClient::postWithoutToken(QString path, Json::Object body)
{
    return send("POST", std::move(path), Json::serialize(body), false);
}

QCoro::Task<Json::Object> ApiClient::send(QByteArray method, QString path, std::optional<QByteArray> body, bool withToken)
{
    const QNetworkRequest req = request(path, true, withToken);
    if (!req.url().isValid())
        throw TransportError(QStringLiteral("The service address is not valid"));

    QNetworkReply *reply = body ? network_->sendCustomRequest(req, method, *body) : network_->sendCustomRequest(req, method);
    co_return co_await exchange(reply, jsonDeadline_, std::nullopt, QStringLiteral("The request timed out"));
}

QCoro::Task<Json::Object> ApiClient::postMultipart(QString path, FormFields fields, QList<ApiFile> files)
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
    for (const ApiFile &file : files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                              .arg(escapeHeaderValue(file.field), escapeHeaderValue(file.filename))
                              .toUtf8());
        part.setRawHeader("Content-Type", "application/octet-stream");
        part.setBody(file.bytes);
        multipart->append(part);
    }

    QNetworkReply *reply = network_->post(req, multipart);
    multipart->setParent(reply);
    co_return co_await exchange(reply, multipartTotalDeadline_, multipartDeadline_, QStringLiteral("The upload timed out"));
}

QCoro::Task<Json::Object> ApiClient::exchange(QNetworkReply *reply, std::chrono::milliseconds total,
                                              std::optional<std::chrono::milliseconds> headers, QString timeoutText)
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
    if (follow->body().size() <= inlineDecodeLimit)
        co_return readReply(head, follow->body());
    checkWhole(head, follow->body().size());
    // Decoding megabytes would hold the window still.
    const std::unique_ptr<BodyDecoder, LaterDeleter> decoder(new BodyDecoder(head.contentType, follow->body()));
    decoder->start();
    co_await qCoro(decoder.get(), &BodyDecoder::done);
    co_return replyResult(head.status, decoder->take());
}

#include "api_client.moc"
