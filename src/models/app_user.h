#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

enum class UserRole { student, teacher };

// "UserRole.student" / "UserRole.teacher".
QString toString(UserRole role);
// Only the text "teacher" is a teacher; anything else, or nothing, a student.
UserRole userRoleFromWire(const std::optional<QString> &value);

// The signed-in person as the service describes it.
class AppUser
{
public:
    AppUser(QString name, UserRole role, std::optional<QString> mobile, std::optional<QString> email,
            QString avatarInitial, QString avatarUrl, std::optional<QString> serverFirstName);

    static AppUser fromJson(const Json::Object &json);

    const QString &name() const { return name_; }
    UserRole role() const { return role_; }
    const std::optional<QString> &mobile() const { return mobile_; }
    const std::optional<QString> &email() const { return email_; }
    const QString &avatarInitial() const { return avatarInitial_; }
    const QString &avatarUrl() const { return avatarUrl_; }
    const std::optional<QString> &serverFirstName() const { return serverFirstName_; }

    QString firstName() const;
    QString displayInitial() const;

private:
    QString name_;
    UserRole role_;
    std::optional<QString> mobile_;
    std::optional<QString> email_;
    QString avatarInitial_;
    QString avatarUrl_;
    std::optional<QString> serverFirstName_;
};
