#pragma once

#include "models/picked_file.h"
#include "services/reply_reader.h"
#include "utils/json_tree.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class TokenStore;

// Text parts of a multipart request, sent in this order.
using FormFields = QList<std::pair<QString, QString>>;

// Takes a 2xx reply's object where the reply is decoded: for a large reply
// that is off the window's thread, so what it builds from the object, and
// the object's freeing, stay off that thread too. It must not touch widgets.
using ReplyReader = std::function<void(Json::Object reply)>;

// The single way to the REST service: adds the headers and the token, keeps
// the deadlines and turns every reply into an object or a thrown failure.
class ApiClient : public QObject
{
    Q_OBJECT

public:
    // Larger replies are refused: by their declared length, or once that many
    // bytes have arrived.
    static constexpr qint64 replyLimit = 64 * 1024 * 1024;
    // Larger bodies are decoded, and their records built, off the window's
    // thread. Below this the hop to a worker costs the window's thread about
    // as much as it saves when the worker's thread has to be started anew
    // (bench_inline_decode).
    static constexpr qsizetype inlineDecodeLimit = 32 * 1024;
    // At most this much of a body is copied between two turns of the event
    // loop.
    static constexpr qint64 readSlice = 1024 * 1024;
    // The most of a body the network layer holds before it is copied out:
    // past it, the layer stops reading from the connection until there is
    // room again.
    static constexpr qint64 readBuffer = 2 * readSlice;

    static ApiClient &instance();
    ~ApiClient() override;

    QCoro::Task<Json::Object> get(QString path);
    // Without a body the request carries "{}".
    QCoro::Task<Json::Object> post(QString path, std::optional<Json::Object> body = std::nullopt);
    QCoro::Task<Json::Object> put(QString path, Json::Object body);
    QCoro::Task<Json::Object> del(QString path);
    QCoro::Task<Json::Object> postMultipart(QString path, FormFields fields, QList<PickedFile> files);
    // A POST without the bearer token, for a sign-in that must not present
    // the session it replaces.
    QCoro::Task<Json::Object> postWithoutToken(QString path, Json::Object body);

    // The same requests with the reply handed to `read` (see ReplyReader);
    // they complete once it has returned, and fail as the others do.
    QCoro::Task<> get(QString path, ReplyReader read);
    QCoro::Task<> post(QString path, std::optional<Json::Object> body, ReplyReader read);
    QCoro::Task<> put(QString path, Json::Object body, ReplyReader read);
    QCoro::Task<> del(QString path, ReplyReader read);
    QCoro::Task<> postMultipart(QString path, FormFields fields, QList<PickedFile> files, ReplyReader read);

    const std::optional<QString> &token() const { return token_; }
    // The in-memory token changes at once; completes when the store has it.
    // A new token the store refuses is dropped again; a removal stays, and
    // also forgets the service's cookies.
    QCoro::Task<> setToken(std::optional<QString> token);
    QCoro::Task<> loadToken();
    // Whether the token set last is there at the next start.
    bool keepsToken();

    // The service address every path is appended to.
    QString baseUrl() const;

    // Test seams: another service address (empty restores the configured one),
    // another token store, shorter deadlines (an upload's headers, then its
    // whole exchange).
    void setBaseUrlForTesting(const QString &baseUrl);
    void setTokenStoreForTesting(std::unique_ptr<TokenStore> store);
    void setDeadlinesForTesting(std::chrono::milliseconds json, std::chrono::milliseconds multipart,
                                std::chrono::milliseconds multipartTotal = std::chrono::milliseconds(120'000));
    // Test seams for time: how many requests have not yet been answered
    // (their callers resume before this drops), and the deadlines of those
    // sent to `path` (below the service address, without the query) passing
    // now, as if their time had run out.
    int requestsInFlight() const { return int(exchanges_.size()); }
    void expireDeadlinesForTesting(const QString &path);
    // Only the deadline of an upload's headers passing now: one whose headers
    // have come goes on.
    void expireHeaderDeadlinesForTesting(const QString &path);

private:
    ApiClient();

    TokenStore &store();
    QNetworkRequest request(const QString &path, bool json, bool withToken = true) const;
    QCoro::Task<> send(QByteArray method, QString path, std::optional<QByteArray> body, ReplyReader read,
                       bool withToken = true);
    // Follows the reply to its end within its deadlines and the size limit;
    // the reply's object goes to `read`, or its failure is thrown.
    QCoro::Task<> exchange(QNetworkReply *reply, std::chrono::milliseconds total,
                           std::optional<std::chrono::milliseconds> headers, QString timeoutText, ReplyReader read);

    QNetworkAccessManager *network();
    QNetworkAccessManager *network_ = nullptr;
    std::optional<QString> token_;
    std::unique_ptr<TokenStore> store_;
    std::chrono::milliseconds jsonDeadline_{10'000};
    std::chrono::milliseconds multipartDeadline_{30'000};
    std::chrono::milliseconds multipartTotalDeadline_{120'000};
    // The exchanges not yet ended (of the source's own Exchange class).
    QList<QObject *> exchanges_;
};
