#include "models/student_roster.h"

StudentRosterEntry::StudentRosterEntry(QString name, QString mobile, QString courseTitle, double progress,
                                       QDateTime enrolledAt, QString status)
    : name_(std::move(name))
    , mobile_(std::move(mobile))
    , courseTitle_(std::move(courseTitle))
    , progress_(progress)
    , enrolledAt_(std::move(enrolledAt))
    , status_(std::move(status))
{
}

StudentRosterEntry StudentRosterEntry::fromJson(const Json::Object &json)
{
    return StudentRosterEntry(Json::text(json, "name"), Json::text(json, "mobile"), Json::text(json, "course_title"),
                              Json::number(json, "progress"), Json::date(json, "enrolled_at"),
                              Json::text(json, "status", QStringLiteral("active")));
}
