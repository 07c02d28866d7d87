#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class TokenStore;

// One file part of a multipart request.
struct ApiFile
{
    QString field;
    QByteArray bytes;
    QString filename;
};

// Text parts of a multipart request, sent in this order.
using FormFields = QList<std::pair<QString, QString>>;

// The single way to the REST service: adds the headers and the token, keeps
// the deadlines and turns every reply into an object or a thrown failure.
class ApiClient : public QObject
{
    Q_OBJECT

public:
    static ApiClient &instance();
    ~ApiClient() override;

    QCoro::Task<Json::Object> get(QString path);
    // Without a body the request carries "{}".
    QCoro::Task<Json::Object> post(QString path, std::optional<Json::Object> body = std::nullopt);
    QCoro::Task<Json::Object> put(QString path, Json::Object body);
    QCoro::Task<Json::Object> del(QString path);
    QCoro::Task<Json::Object> postMultipart(QString path, FormFields fields, QList<ApiFile> files);

    const std::optional<QString> &token() const { return token_; }
    // The in-memory token changes at once; completes when the store has it.
    QCoro::Task<> setToken(std::optional<QString> token);
    QCoro::Task<> loadToken();

    // The service address every path is appended to.
    QString baseUrl() const;

    // Test seams: another service address (empty restores the configured one),
    // another token store, shorter deadlines.
    void setBaseUrlForTesting(const QString &baseUrl);
    void setTokenStoreForTesting(std::unique_ptr<TokenStore> store);
    void setDeadlinesForTesting(std::chrono::milliseconds json, std::chrono::milliseconds multipart);

private:
    ApiClient();

    TokenStore &store();
    QNetworkRequest request(const QString &path, bool json) const;
    QCoro::Task<Json::Object> send(QByteArray method, QString path, std::optional<QByteArray> body);
    // The finished reply as an object, or its failure thrown.
    static Json::Object finish(QNetworkReply *reply);
    static Json::Object handle(int status, const QByteArray &contentType, const QByteArray &body);

    QNetworkAccessManager *network_;
    std::optional<QString> token_;
    std::unique_ptr<TokenStore> store_;
    QString baseUrlOverride_;
    std::chrono::milliseconds jsonDeadline_{10'000};
    std::chrono::milliseconds multipartDeadline_{30'000};
};
