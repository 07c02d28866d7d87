#pragma once

#include "models/app_user.h"
#include "models/field_errors.h"
#include "utils/json_tree.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

enum class AuthStatus { unknown, signedOut, signedIn };

// "AuthStatus.unknown", "AuthStatus.signedOut", "AuthStatus.signedIn".
QString toString(AuthStatus status);

// The outcome of a sign-in attempt. A sign-in that succeeded may carry a
// message too: that it will not be remembered at the next start
// (notRememberedText, also told when a save that outlasted the sign-in fails).
struct AuthLoginResult
{
    bool success = false;
    std::optional<QString> message;
    std::optional<Json::Object> errors;

    FieldErrors fieldErrors() const { return FieldErrors::fromJson(errors); }

    static const AuthLoginResult &succeeded();
    static QString notRememberedText();
};

// Whether somebody is signed in, and who, for the whole client. Every change
// is announced once through changed().
class AuthController : public QObject
{
    Q_OBJECT

public:
    explicit AuthController(QObject *parent = nullptr);

    AuthStatus status() const { return status_; }
    const std::optional<AppUser> &user() const { return user_; }

    QCoro::Task<> tryAutoLogin();
    QCoro::Task<AuthLoginResult> loginStudent(QString mobile, QString pin);
    QCoro::Task<AuthLoginResult> loginTeacher(QString email, QString password);
    // Signed in in every case; the user is set when /me answers.
    QCoro::Task<> setSessionFromToken(QString token);
    // Replaces the user on success; failures change nothing.
    QCoro::Task<> reloadUser();
    QCoro::Task<> logout();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<AuthLoginResult> login(QCoro::Task<AppUser> attempt);

    AuthStatus status_ = AuthStatus::unknown;
    std::optional<AppUser> user_;
};

// The one controller of the running client, created on first use; every view
// reads this same instance.
AuthController &authController();
// Test seam: the controller authController() returns from now on (not owned).
void setAuthControllerForTesting(AuthController *controller);
