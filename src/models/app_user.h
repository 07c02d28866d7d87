#pragma once

#include "utils/json_tree.h"

#include <QString>

#include <optional>

enum class UserRole { student, teacher };

// "UserRole.student" / "UserRole.teacher".
QString toString(UserRole role);
// Only the text "teacher" is a teacher; anything else, or nothing, a student.
UserRole userRoleFromWire(const std::optional<QString> &value);

// The signed-in person as the service describes it.
struct AppUser
{
    QString name;
    UserRole role = UserRole::student;
    std::optional<QString> mobile;
    std::optional<QString> email;
    QString avatarInitial = QStringLiteral("U");
    // Already resolved to a full address ("" when there is none).
    QString avatarUrl;
    std::optional<QString> serverFirstName;

    static AppUser fromJson(const Json::Object &json);

    QString firstName() const;
    QString displayInitial() const;
};
