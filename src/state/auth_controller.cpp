/*
 * Runs the sign-in state machine of the client as coroutines over AuthApi and ApiClient. Each
 * operation finishes its network and store calls first, then writes user_ or status_ and emits
 * changed() with no wait in between, so a listener never sees half a change. Both sign-in forms
 * share login(), which turns exceptions into an AuthLoginResult instead of letting them reach the
 * caller. Views reach the state through authController().
 */
#include "state/auth_controller.h"

#include "services/api_client.h"
#include "services/auth_api.h"
#include "utils/api_exception.h"

#include <QPointer>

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

QString AuthLoginResult::notRememberedText()
{
    return QStringLiteral("Your sign-in could not be saved: you will be asked to sign in again next time.");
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

// Each operation below checks after every wait that the controller still
// exists: a test's controller, or one replaced, may go while a call runs.
QCoro::Task<> AuthController::tryAutoLogin()
{
    // Lives in the coroutine's own frame and turns null when the controller is destroyed, so it
    // can still be tested when `this` is gone.
    QPointer<AuthController> self(this);
    bool haveToken = false;
    try {
        co_await ApiClient::instance().loadToken();
        haveToken = ApiClient::instance().token().has_value();
    } catch (const std::exception &) {
        haveToken = false;
    }
    if (!self)
        co_return;
    // A stored token alone does not count as signed in: me() must return a user with it. Without a
    // token no request is made and the state goes straight to signedOut.
    if (haveToken) {
        std::optional<AppUser> user;
        try {
            user = co_await AuthApi::me();
        } catch (const std::exception &) {
            // Refused, unreachable or not a user: signed out below.
        }
        if (!self)
            co_return;
        if (user) {
            user_ = std::move(user);
            status_ = AuthStatus::signedIn;
            Q_EMIT changed();
            co_return;
        }
        // The token is dropped before signedOut is announced, so listeners do not react while the
        // clearing is still awaited.
        try {
            co_await ApiClient::instance().setToken(std::nullopt);
        } catch (const std::exception &) {
            // The session is over either way.
        }
        if (!self)
            co_return;
    }
    status_ = AuthStatus::signedOut;
    Q_EMIT changed();
}

QCoro::Task<AuthLoginResult> AuthController::login(QCoro::Task<AppUser> attempt)
{
    QPointer<AuthController> self(this);
    std::optional<AuthLoginResult> failure;
    std::optional<AppUser> user;
    try {
        user = co_await std::move(attempt);
    } catch (const ApiException &error) {
        // This handler comes first because only an ApiException carries errors for single form
        // fields; the general one below has just a text.
        failure = AuthLoginResult{false, errorText(error), error.errors()};
    } catch (const std::exception &error) {
        failure = AuthLoginResult{false,
                                  QStringLiteral("Could not reach the server (%1). Make sure the API is running and reachable.")
                                      .arg(errorText(error)),
                                  std::nullopt};
    }
    // Returned before the lifetime check: it touches no member, so the caller gets the reason even
    // if the controller has gone.
    if (failure)
        co_return *failure;
    if (!self)
        co_return AuthLoginResult{false, std::nullopt, std::nullopt};
    user_ = std::move(user);
    status_ = AuthStatus::signedIn;
    Q_EMIT changed();
    // Still a success, with a message added. From here on no member is used, so a listener may
    // have deleted the controller during changed().
    if (!ApiClient::instance().keepsToken())
        co_return AuthLoginResult{true, AuthLoginResult::notRememberedText(), std::nullopt};
    co_return AuthLoginResult::succeeded();
}

QCoro::Task<AuthLoginResult> AuthController::loginStudent(QString mobile, QString pin)
{
    // Not a coroutine itself: it makes the request's task and hands it to login() to be awaited.
    return login(AuthApi::loginStudent(std::move(mobile), std::move(pin)));
}

QCoro::Task<AuthLoginResult> AuthController::loginTeacher(QString email, QString password)
{
    return login(AuthApi::loginTeacher(std::move(email), std::move(password)));
}

QCoro::Task<> AuthController::setSessionFromToken(QString token)
{
    QPointer<AuthController> self(this);
    try {
        // Set before me() is called, which takes no token argument and so depends on the client's.
        co_await ApiClient::instance().setToken(token);
    } catch (const std::exception &) {
        // Still usable for this run; only the stored copy is missing.
    }
    std::optional<AppUser> user;
    try {
        user = co_await AuthApi::me();
    } catch (const std::exception &) {
        // Signed in all the same; the user shows up on the next refresh.
    }
    if (!self)
        co_return;
    if (user)
        user_ = std::move(user);
    status_ = AuthStatus::signedIn;
    Q_EMIT changed();
}

QCoro::Task<> AuthController::reloadUser()
{
    QPointer<AuthController> self(this);
    std::optional<AppUser> user;
    try {
        user = co_await AuthApi::me();
    } catch (const std::exception &) {
        // Leaves without changed(), since neither the user nor the status is different.
        co_return;
    }
    if (!self)
        co_return;
    user_ = std::move(user);
    Q_EMIT changed();
}

QCoro::Task<> AuthController::logout()
{
    QPointer<AuthController> self(this);
    try {
        co_await AuthApi::logout();
    } catch (const std::exception &) {
        // Only the store can fail here; the local sign-out happens regardless.
    }
    if (!self)
        co_return;
    user_.reset();
    status_ = AuthStatus::signedOut;
    Q_EMIT changed();
}

namespace {
AuthController *installedController = nullptr;
}

AuthController &authController()
{
    // Also true after null was passed to setAuthControllerForTesting(), so the next call then
    // makes a new controller.
    if (!installedController)
        installedController = new AuthController;
    return *installedController;
}

void setAuthControllerForTesting(AuthController *controller)
{
    installedController = controller;
}
