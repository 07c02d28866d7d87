#include "state/auth_controller.h"

#include "services/api_client.h"
#include "services/auth_api.h"

QString toString(AuthStatus status)
{
    switch (status) {
    case AuthStatus::unknown:
        return QStringLiteral("AuthStatus.unknown");
    case AuthStatus::signedOut:
        return QStringLiteral("AuthStatus.signedOut");
    case AuthStatus::signedIn:
        return QStringLiteral("AuthStatus.signedIn");
    }
    return {};
}

const AuthLoginResult &AuthLoginResult::succeeded()
{
    static const AuthLoginResult result{true, std::nullopt, std::nullopt};
    return result;
}

AuthController::AuthController(QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<> AuthController::tryAutoLogin()
{
    bool haveToken = false;
    try {
        co_await ApiClient::instance().loadToken();
        haveToken = ApiClient::instance().token().has_value();
    } catch (const std::exception &) {
        haveToken = false;
    }
    if (!haveToken) {
        status_ = AuthStatus::signedOut;
        Q_EMIT changed();
        co_return;
    }
    bool accepted = false;
    try {
        user_ = co_await AuthApi::me();
        accepted = true;
    } catch (const std::exception &) {
        accepted = false;
    }
    if (accepted) {
        status_ = AuthStatus::signedIn;
    } else {
        try {
            co_await ApiClient::instance().setToken(std::nullopt);
        } catch (const std::exception &) {
            // The session is over either way.
        }
        status_ = AuthStatus::signedOut;
    }
    Q_EMIT changed();
}

QCoro::Task<AuthLoginResult> AuthController::login(QCoro::Task<AppUser> attempt)
{
    std::optional<AuthLoginResult> failure;
    try {
        AppUser user = co_await std::move(attempt);
        user_ = std::move(user);
    } catch (const ApiException &error) {
        failure = AuthLoginResult{false, errorText(error), error.errors()};
    } catch (const std::exception &error) {
        failure = AuthLoginResult{false,
                                  QStringLiteral("Could not reach the server (%1). Make sure the API is running and reachable.")
                                      .arg(errorText(error)),
                                  std::nullopt};
    }
    if (failure)
        co_return *failure;
    status_ = AuthStatus::signedIn;
    Q_EMIT changed();
    co_return AuthLoginResult::succeeded();
}

QCoro::Task<AuthLoginResult> AuthController::loginStudent(QString mobile, QString pin)
{
    return login(AuthApi::loginStudent(std::move(mobile), std::move(pin)));
}

QCoro::Task<AuthLoginResult> AuthController::loginTeacher(QString email, QString password)
{
    return login(AuthApi::loginTeacher(std::move(email), std::move(password)));
}

QCoro::Task<> AuthController::setSessionFromToken(QString token)
{
    try {
        co_await ApiClient::instance().setToken(token);
    } catch (const std::exception &) {
        // Still usable for this run; only the stored copy is missing.
    }
    try {
        user_ = co_await AuthApi::me();
    } catch (const std::exception &) {
        // Signed in all the same; the user shows up on the next refresh.
    }
    status_ = AuthStatus::signedIn;
    Q_EMIT changed();
}

QCoro::Task<> AuthController::reloadUser()
{
    try {
        user_ = co_await AuthApi::me();
    } catch (const std::exception &) {
        co_return;
    }
    Q_EMIT changed();
}

QCoro::Task<> AuthController::logout()
{
    try {
        co_await AuthApi::logout();
    } catch (const std::exception &) {
        // Only the store can fail here; the local sign-out happens regardless.
    }
    user_.reset();
    status_ = AuthStatus::signedOut;
    Q_EMIT changed();
}

namespace {
AuthController *installedController = nullptr;
}

AuthController &authController()
{
    if (!installedController)
        installedController = new AuthController;
    return *installedController;
}

void setAuthControllerForTesting(AuthController *controller)
{
    installedController = controller;
}
