/*
 * Reads a user object from the service and works out the name and initial to show for it. The
 * initial is drawn from firstName(), so both methods share the placeholders "Instructor" and
 * "Student" and must change together.
 */
#include "models/app_user.h"

#include "utils/formatters.h"
#include "utils/json_fields.h"

QString toString(UserRole role)
{
    return role == UserRole::teacher ? QStringLiteral("UserRole.teacher") : QStringLiteral("UserRole.student");
}

UserRole userRoleFromWire(const std::optional<QString> &value)
{
    // An empty optional equals no text, so it falls to student, as does "Teacher" with a capital.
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

AppUser AppUser::fromJson(const Json::Object &json)
{
    // Fallbacks come from a default-made AppUser, which keeps them in one place, the member
    // initialisers.
    static const AppUser defaults;
    return {
        .name = Json::text(json, "name", defaults.name),
        .role = roleOf(json),
        .mobile = Json::optText(json, "mobile"),
        .email = Json::optText(json, "email"),
        .avatarInitial = Json::text(json, "avatar_initial", defaults.avatarInitial),
        .avatarUrl = resolveImageUrl(Json::optText(json, "avatar_url")),
        .serverFirstName = Json::optText(json, "first_name"),
    };
}

QString AppUser::firstName() const
{
    if (serverFirstName && !serverFirstName->trimmed().isEmpty())
        return serverFirstName->trimmed();
    const QString drawn = getFirstName(name, QString());
    if (!drawn.isEmpty())
        return drawn;
    return role == UserRole::teacher ? QStringLiteral("Instructor") : QStringLiteral("Student");
}

QString AppUser::displayInitial() const
{
    const QString first = firstName();
    // firstName() ends in a placeholder, which must not supply the letter: a student with no names
    // would show "S" instead of avatarInitial. Someone really called "Student" is passed over too
    // and gets the initial of the full name.
    if (!first.isEmpty() && first != QLatin1String("Instructor") && first != QLatin1String("Student"))
        return first.left(1).toUpper();
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        return trimmed.left(1).toUpper();
    return avatarInitial;
}
