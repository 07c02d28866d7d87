#pragma once

#include "stub_server.h"
#include "utils/json_tree.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <functional>

// The sample service: sample data for every endpoint the client calls, with
// bearer tokens checked as a real service would.
class SampleService
{
public:
    struct Call
    {
        const RecordedRequest &request;
        QRegularExpressionMatch match;
        // The signed-in account's key ("student" or "teacher"), empty when none.
        QString account;
        std::optional<Json::Object> body() const { return request.json(); }
        // The n-th captured part of the path, decoded.
        QString arg(int n) const { return QUrl::fromPercentEncoding(match.captured(n).toUtf8()); }
    };
    using Route = std::function<StubReply(Call &)>;

    explicit SampleService(quint16 port);

    bool isListening() const { return server_.isListening(); }
    QString baseUrl() const { return server_.baseUrl(); }

    // pattern matches the whole path below "/api" as sent (still encoded);
    // signedIn routes refuse a
    // missing or unknown token with 401.
    void route(const QByteArray &method, const QString &pattern, bool signedIn, Route handler);

    QString newSession(const QString &account);
    void endSession(const QString &token);

    // The demo accounts' sign-in secrets: the published ones until a change
    // while this service runs, kept in memory only.
    const QString &studentPin() const { return studentPin_; }
    void setStudentPin(const QString &pin) { studentPin_ = pin; }
    const QString &teacherPassword() const { return teacherPassword_; }
    void setTeacherPassword(const QString &password) { teacherPassword_ = password; }

    // A sample data file (data/<name>.json) as an object.
    static Json::Object data(const QString &name);
    static StubReply ok(const Json::Object &body);
    static StubReply error(int status, const QString &message, std::optional<Json::Object> errors = std::nullopt);

    // The reply to a request, asked in-process: for a stand-in that reworks
    // the replies on their way, in the same thread.
    StubReply reply(const RecordedRequest &request) { return answer(request); }

private:
    struct Entry
    {
        QByteArray method;
        QRegularExpression pattern;
        bool signedIn;
        Route handler;
    };
    StubReply answer(const RecordedRequest &request);

    StubServer server_;
    QList<Entry> routes_;
    QHash<QString, QString> sessions_;
    QString studentPin_;
    QString teacherPassword_;
};

// Each area of the service adds its routes.
void addAuthRoutes(SampleService &service);
void addPublicRoutes(SampleService &service);
void addStudentRoutes(SampleService &service);
void addTeacherRoutes(SampleService &service);
void addMediaRoutes(SampleService &service);
// A sample clip's address on the port this service listens on.
Json::Value sampleMediaAddress(const Json::Value &address);
