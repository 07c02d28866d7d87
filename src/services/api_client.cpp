#include "services/api_client.h"

#include "config.h"
#include "services/token_store.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>

namespace {

// Fires once the reply's status and headers are in, or it ended without them.
class HeadersWaiter : public QObject
{
    Q_OBJECT
public:
    explicit HeadersWaiter(QNetworkReply *reply)
        : QObject(reply)
    {
        connect(reply, &QNetworkReply::metaDataChanged, this, &HeadersWaiter::ready);
        connect(reply, &QNetworkReply::finished, this, &HeadersWaiter::ready);
        connect(reply, &QNetworkReply::errorOccurred, this, &HeadersWaiter::ready);
    }
Q_SIGNALS:
    void ready();
};

// A quote or line break in a name must not end the part header early.
QString escapeHeaderValue(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1String("%0D"));
    value.replace(QLatin1Char('\n'), QLatin1String("%0A"));
    value.replace(QLatin1Char('"'), QLatin1String("%22"));
    return value;
}

QByteArray charsetOf(const QByteArray &contentType)
{
    for (QByteArray piece : contentType.split(';')) {
        piece = piece.trimmed();
        if (piece.toLower().startsWith("charset=")) {
            QByteArray name = piece.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return {};
}

// The body as UTF-8 by the reply's declared character set, or nothing when
// its bytes do not decode.
std::optional<QByteArray> bodyAsUtf8(const QByteArray &contentType, const QByteArray &body)
{
    QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty())
        charset = contentType.toLower().contains("json") ? QByteArray("UTF-8") : QByteArray("ISO-8859-1");
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder(body);
    if (decoder.hasError())
        return std::nullopt;
    return text.toUtf8();
}

void dropWhenFinished(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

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
    return baseUrlOverride_.isEmpty() ? Config::apiBaseUrl() : baseUrlOverride_;
}

void ApiClient::setBaseUrlForTesting(const QString &baseUrl)
{
    baseUrlOverride_ = baseUrl;
}

void ApiClient::setTokenStoreForTesting(std::unique_ptr<TokenStore> store)
{
    store_ = std::move(store);
}

void ApiClient::setDeadlinesForTesting(std::chrono::milliseconds json, std::chrono::milliseconds multipart)
{
    jsonDeadline_ = json;
    multipartDeadline_ = multipart;
}

TokenStore &ApiClient::store()
{
    if (!store_)
        store_ = makeDefaultTokenStore();
    return *store_;
}

QCoro::Task<> ApiClient::setToken(std::optional<QString> token)
{
    token_ = token;
    co_await store().save(std::move(token));
}

QCoro::Task<> ApiClient::loadToken()
{
    // Always complete from the event loop, never inside the caller's frame.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    token_ = co_await store().load();
}

QNetworkRequest ApiClient::request(const QString &path, bool json) const
{
    QNetworkRequest request(QUrl(baseUrl() + path, QUrl::StrictMode));
    request.setRawHeader("Accept", "application/json");
    if (json)
        request.setRawHeader("Content-Type", "application/json");
    if (token_)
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

QCoro::Task<Json::Object> ApiClient::send(QByteArray method, QString path, std::optional<QByteArray> body)
{
    const QNetworkRequest req = request(path, true);
    if (!req.url().isValid())
        throw TransportError(QStringLiteral("The service address is not valid"));

    QNetworkReply *reply = body ? network_->sendCustomRequest(req, method, *body) : network_->sendCustomRequest(req, method);
    const auto finished = co_await qCoro(reply, &QNetworkReply::finished, jsonDeadline_);
    if (!finished) {
        // The exchange goes on; whatever arrives later is dropped.
        dropWhenFinished(reply);
        throw TimeoutError(QStringLiteral("The request timed out"));
    }
    co_return finish(reply);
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
    if (!reply->isFinished()) {
        auto *waiter = new HeadersWaiter(reply);
        const auto ready = co_await qCoro(waiter, &HeadersWaiter::ready, multipartDeadline_);
        delete waiter;
        if (!ready && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            dropWhenFinished(reply);
            throw TimeoutError(QStringLiteral("The upload timed out"));
        }
        // Once the headers are in, the body may take as long as it needs.
        if (!reply->isFinished())
            co_await qCoro(reply, &QNetworkReply::finished);
    }
    co_return finish(reply);
}

Json::Object ApiClient::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TransportError(reply->errorString());
    return handle(status.toInt(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll());
}

Json::Object ApiClient::handle(int status, const QByteArray &contentType, const QByteArray &body)
{
    std::optional<Json::Object> data;
    if (!body.isEmpty()) {
        if (const std::optional<QByteArray> utf8 = bodyAsUtf8(contentType, body))
            data = Json::parseObject(*utf8);
    }
    if (status >= 200 && status <= 299)
        return data ? std::move(*data) : Json::Object();

    std::optional<QString> message;
    if (data) {
        if (const Json::Value *m = Json::field(*data, "message"))
            message = Json::textForm(*m);
    }
    if (data) {
        const Json::Value *errors = data->if_contains("errors");
        if (errors && errors->is_object()) {
            const Json::Object &fieldErrors = errors->get_object();
            QString firstError = QStringLiteral("Validation error");
            if (!fieldErrors.empty()) {
                const Json::Value &first = fieldErrors.begin()->value();
                if (first.is_array()) {
                    if (!first.get_array().empty())
                        firstError = Json::textForm(first.get_array().front());
                } else if (!first.is_null()) {
                    firstError = Json::textForm(first);
                }
            }
            throw ApiException(message.value_or(firstError), fieldErrors, status);
        }
    }
    throw ApiException(message.value_or(QStringLiteral("Something went wrong (HTTP %1). Please try again.").arg(status)),
                       std::nullopt, status);
}

#include "api_client.moc"
