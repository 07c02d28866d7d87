/*
 * Turns one roster row of JSON into a record, checking the kind of the enrolment date at once but
 * parsing its text only when enrolledAt() is called.
 */
#include "models/student_roster.h"

#include "utils/json_dates.h"
#include "utils/json_fields.h"

QDateTime StudentRosterEntry::enrolledAt() const
{
    // The fallback is taken afresh on each call, so two calls on the same undated row can differ.
    return Json::parseDate(enrolledAtText).value_or(QDateTime::currentDateTime());
}

StudentRosterEntry StudentRosterEntry::fromJson(const Json::Object &json)
{
    static const StudentRosterEntry defaults;
    // Only the kind is checked here; a text that is no date passes and meets the fallback in
    // enrolledAt().
    if (const Json::Value *enrolled = Json::field(json, "enrolled_at"); enrolled && !enrolled->is_string())
        Json::fail("enrolled_at", "a date text");
    return {
        .name = Json::text(json, "name", defaults.name),
        .mobile = Json::text(json, "mobile", defaults.mobile),
        .courseTitle = Json::text(json, "course_title", defaults.courseTitle),
        .progress = Json::number(json, "progress", defaults.progress),
        .enrolledAtText = Json::text(json, "enrolled_at"),
        .status = Json::text(json, "status", defaults.status),
    };
}
