/*
 * Answers each request from an in-memory route table: the first entry whose method and whole path
 * fit runs its handler, and a 404 goes out when none does. The server's callback and reply() both
 * end in answer(), which turns the bearer token into an account before the handler sees the call.
 * Handlers get in through route(), tokens through newSession(), and both last as long as this
 * object.
 */
#include "sample_service.h"

#include "config.h"

#include <QFile>
#include <QUuid>

SampleService::SampleService(quint16 port)
    : server_([this](const RecordedRequest &request) { return answer(request); }, port)
    , studentPin_(Config::demoStudentPin())
    , teacherPassword_(Config::demoTeacherPassword())
{
}

void SampleService::route(const QByteArray &method, const QString &pattern, bool signedIn, Route handler)
{
    // Anchoring makes the pattern cover the whole path, so a route for one test does not also
    // catch the longer path that submits it.
    routes_.push_back({method, QRegularExpression(QRegularExpression::anchoredPattern(pattern)), signedIn, std::move(handler)});
}

QString SampleService::newSession(const QString &account)
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    sessions_.insert(token, account);
    return token;
}

void SampleService::endSession(const QString &token)
{
    sessions_.remove(token);
}

Json::Object SampleService::data(const QString &name)
{
    QFile file(QStringLiteral(":/sample/data/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Json::parseObject(file.readAll()).value_or(Json::Object());
}

StubReply SampleService::ok(const Json::Object &body)
{
    return StubReply::json(200, body);
}

StubReply SampleService::error(int status, const QString &message, std::optional<Json::Object> errors)
{
    Json::Object body{{"message", Json::value(message)}};
    if (errors)
        body["errors"] = *errors;
    return StubReply::json(status, body);
}

StubReply SampleService::answer(const RecordedRequest &request)
{
    // Matched as sent: an encoded "/" inside an id must not split it.
    const QString &path = request.path;
    for (const Entry &entry : std::as_const(routes_)) {
        if (entry.method != request.method)
            continue;
        QRegularExpressionMatch match = entry.pattern.match(path);
        if (!match.hasMatch())
            continue;
        QString account;
        const QByteArray authorization = request.header("Authorization");
        // The prefix is seven characters long. An unknown or ended token gives an empty account,
        // the same as sending none.
        if (authorization.startsWith("Bearer "))
            account = sessions_.value(QString::fromUtf8(authorization.mid(7)));
        if (entry.signedIn && account.isEmpty())
            return error(401, QStringLiteral("Unauthenticated."));
        Call call{request, match, account};
        return entry.handler(call);
    }
    return error(404, QStringLiteral("Not found."));
}
