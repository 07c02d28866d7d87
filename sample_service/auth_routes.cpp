/*
 * Signs the sample accounts in and out. Login compares the sent details with the demo ones and
 * answers with a new session token and the account's record from the users data, /me returns that
 * record for the session's account, and logout ends the session named in the request.
 */
#include "config.h"
#include "sample_service.h"
#include "utils/json_fields.h"

namespace {

// An account that is missing from the data, or is no object there, gives an empty object.
Json::Object userOf(const QString &account)
{
    const Json::Object users = SampleService::data(QStringLiteral("users"));
    const Json::Value *user = users.if_contains(account.toStdString());
    return user && user->is_object() ? user->get_object() : Json::Object();
}

} // namespace

void addAuthRoutes(SampleService &service)
{
    service.route("POST", QStringLiteral("/login"), false, [&service](SampleService::Call &call) {
        const Json::Object body = call.body().value_or(Json::Object());
        const QString type = Json::textForm(body, "login_type");
        QString account;
        if (type == QLatin1String("student")) {
            if (Json::textForm(body, "mobile") == Config::demoStudentMobile()
                && Json::textForm(body, "pin_code") == service.studentPin())
                account = QStringLiteral("student");
        } else if (type == QLatin1String("teacher")) {
            if (Json::textForm(body, "email").compare(Config::demoTeacherEmail(), Qt::CaseInsensitive) == 0
                && Json::textForm(body, "password") == service.teacherPassword())
                account = QStringLiteral("teacher");
        }
        // An unknown login type and wrong details both leave the account empty, so they get the
        // same 422.
        if (account.isEmpty())
            return SampleService::error(422, QStringLiteral("Invalid credentials. Please check your details and try again."));
        return SampleService::ok(Json::Object{{"token", Json::value(service.newSession(account))}, {"user", userOf(account)}});
    });
    service.route("GET", QStringLiteral("/me"), true, [](SampleService::Call &call) {
        return SampleService::ok(Json::Object{{"user", userOf(call.account)}});
    });
    service.route("POST", QStringLiteral("/logout"), true, [&service](SampleService::Call &call) {
        // Cuts the seven characters of "Bearer " off the header to leave the token.
        service.endSession(QString::fromUtf8(call.request.header("Authorization").mid(7)));
        return SampleService::ok(Json::Object{{"message", "Logged out successfully."}});
    });
}
