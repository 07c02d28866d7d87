#pragma once

#include "models/app_user.h"

#include <QCoroTask>

// Sign-in, the current user and sign-out.
class AuthApi
{
public:
    // Stores the reply's token once its "user" was read; a reply without a
    // token fails like any reply that does not fit.
    static QCoro::Task<AppUser> loginStudent(QString mobile, QString pin);
    static QCoro::Task<AppUser> loginTeacher(QString email, QString password);
    static QCoro::Task<AppUser> me();
    // Never fails: the local token is cleared whatever the service says.
    static QCoro::Task<> logout();
};
