#include "models/app_user.h"

#include "utils/formatters.h"

QString toString(UserRole role)
{
    return role == UserRole::teacher ? QStringLiteral("UserRole.teacher") : QStringLiteral("UserRole.student");
}

UserRole userRoleFromWire(const std::optional<QString> &value)
{
    return value == QStringLiteral("teacher") ? UserRole::teacher : UserRole::student;
}

namespace {

// Any value but the text "teacher" means a student, so the role is not type-checked.
UserRole roleOf(const Json::Object &json)
{
    const Json::Value *role = Json::field(json, "role");
    return role && role->is_string() && role->get_string() == "teacher" ? UserRole::teacher : UserRole::student;
}

} // namespace

AppUser::AppUser(QString name, UserRole role, std::optional<QString> mobile, std::optional<QString> email,
                 QString avatarInitial, QString avatarUrl, std::optional<QString> serverFirstName)
    : name_(std::move(name))
    , role_(role)
    , mobile_(std::move(mobile))
    , email_(std::move(email))
    , avatarInitial_(std::move(avatarInitial))
    , avatarUrl_(std::move(avatarUrl))
    , serverFirstName_(std::move(serverFirstName))
{
}

AppUser AppUser::fromJson(const Json::Object &json)
{
    return AppUser(Json::text(json, "name"), roleOf(json), Json::optText(json, "mobile"),
                   Json::optText(json, "email"), Json::text(json, "avatar_initial", QStringLiteral("U")),
                   resolveImageUrl(Json::optText(json, "avatar_url")), Json::optText(json, "first_name"));
}

QString AppUser::firstName() const
{
    if (serverFirstName_ && !serverFirstName_->trimmed().isEmpty())
        return serverFirstName_->trimmed();
    const QString drawn = getFirstName(name_, QString());
    if (!drawn.isEmpty())
        return drawn;
    return role_ == UserRole::teacher ? QStringLiteral("Instructor") : QStringLiteral("Student");
}

QString AppUser::displayInitial() const
{
    const QString first = firstName();
    if (!first.isEmpty() && first != QLatin1String("Instructor") && first != QLatin1String("Student"))
        return first.left(1).toUpper();
    const QString trimmed = name_.trimmed();
    if (!trimmed.isEmpty())
        return trimmed.left(1).toUpper();
    return avatarInitial_;
}
