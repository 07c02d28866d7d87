/*
 * Turns sign-in, current-user and sign-out calls into service requests. Both sign-ins share one
 * path that posts without the old token, checks the reply and only then replaces the client's
 * token.
 */
#include "services/auth_api.h"

#include "services/api_client.h"
#include "services/facade_support.h"
#include "utils/json_fields.h"

namespace {

AppUser userOf(const Json::Object &reply)
{
    const Json::Object *user = Json::object(reply, "user");
    if (!user)
        Json::fail("user", "an object");
    return AppUser::fromJson(*user);
}

QCoro::Task<AppUser> login(Json::Object body)
{
    const Json::Object reply = co_await ApiClient::instance().postWithoutToken(QStringLiteral("/login"), std::move(body));
    const std::optional<QString> token = Json::optText(reply, "token");
    if (!token || token->isEmpty())
        Json::fail("token", "a sign-in token");
    // Read before the token is set, so a reply with an unusable user leaves the earlier session in
    // place.
    AppUser user = userOf(reply);
    // If the store refuses the token, this throws and the caller gets no user.
    co_await ApiClient::instance().setToken(token);
    co_return user;
}

} // namespace

QCoro::Task<AppUser> AuthApi::loginStudent(QString mobile, QString pin)
{
    return login(Json::Object{{"login_type", "student"}, {"mobile", Json::value(mobile)}, {"pin_code", Json::value(pin)}});
}

QCoro::Task<AppUser> AuthApi::loginTeacher(QString email, QString password)
{
    return login(Json::Object{{"login_type", "teacher"}, {"email", Json::value(email)}, {"password", Json::value(password)}});
}

QCoro::Task<AppUser> AuthApi::me()
{
    co_return co_await Facade::get(QStringLiteral("/me"), [](const Json::Object &reply) {
        return userOf(reply);
    });
}

QCoro::Task<> AuthApi::logout()
{
    try {
        // Must come before the token is cleared, or the request would go out without its
        // Authorization header.
        co_await ApiClient::instance().post(QStringLiteral("/logout"));
    } catch (const std::exception &) {
        // Signing out locally must not depend on the service.
    }
    co_await ApiClient::instance().setToken(std::nullopt);
}
