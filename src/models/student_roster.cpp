#include "models/student_roster.h"

StudentRosterEntry StudentRosterEntry::fromJson(const Json::Object &json)
{
    static const StudentRosterEntry defaults;
    return {
        .name = Json::text(json, "name", defaults.name),
        .mobile = Json::text(json, "mobile", defaults.mobile),
        .courseTitle = Json::text(json, "course_title", defaults.courseTitle),
        .progress = Json::number(json, "progress", defaults.progress),
        .enrolledAt = Json::date(json, "enrolled_at"),
        .status = Json::text(json, "status", defaults.status),
    };
}
