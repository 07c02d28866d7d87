/*
 * Reads the student dashboard's reply strictly: an activity list item of the wrong kind fails the
 * read instead of being passed over. StudentDashboardData::fromJson first resolves the nested
 * blocks, then checks parts it does not keep, fills the record and last picks the course to
 * continue from the courses just read. The blocks are references into the caller's JSON or to one
 * shared empty object, so they must not outlive the call.
 */
#include "models/student_dashboard.h"

#include "utils/json_fields.h"

#include <cmath>
#include <limits>

namespace {

// Lives as long as the program, so block() can return a reference to it; a local object would
// dangle.
const Json::Object emptyBlock;

// A block of the reply: an object when present, an empty one when absent.
const Json::Object &block(const Json::Object &parent, std::string_view key)
{
    const Json::Object *found = Json::object(parent, key);
    // Blocks chain: with no learning_activity, activity_data is looked up in emptyBlock and comes
    // back as emptyBlock again.
    return found ? *found : emptyBlock;
}

int clampedToInt(double value)
{
    // Casting a double outside int's range is undefined, so 3e9 gives the largest int instead. The
    // negated test also catches NaN, which fails both comparisons and ends at the smallest int.
    if (!(value >= double(std::numeric_limits<int>::min()) && value <= double(std::numeric_limits<int>::max())))
        return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return int(value);
}

// Every item must be a number; its fraction is dropped.
QList<int> series(const Json::Object &parent, std::string_view key)
{
    QList<int> out;
    const Json::Array *items = Json::array(parent, key);
    if (!items)
        return out;
    for (const Json::Value &item : *items) {
        if (!item.is_number())
            Json::fail(key, "a list of numbers");
        // Cut toward zero, not rounded: 2.9 gives 2 and -2.9 gives -2.
        out.push_back(clampedToInt(std::trunc(item.to_number<double>())));
    }
    return out;
}

QStringList labels(const Json::Object &parent, std::string_view key)
{
    QStringList out;
    const Json::Array *items = Json::array(parent, key);
    if (!items)
        return out;
    for (const Json::Value &item : *items) {
        // Skipping an odd item would shift the later labels against the series, so it fails
        // instead.
        if (!item.is_string())
            Json::fail(key, "a list of texts");
        out.push_back(Json::toQString(item.get_string()));
    }
    return out;
}

// Present keys must be lists; their items are not read.
void checkList(const Json::Object &parent, std::string_view key)
{
    Json::array(parent, key);
}

// Of the continue-learning course only its id is read, in its text form.
std::optional<Course> courseToContinue(const Json::Object *continued, const QList<Course> &courses)
{
    // Also guards first() below, which needs a non-empty list.
    if (!continued || courses.isEmpty())
        return std::nullopt;
    // With courses 3 and 7 listed, a wanted 7 gives the second; an unlisted 9, or no id, gives the
    // first.
    if (const std::optional<QString> wanted = Json::optTextForm(*continued, "id")) {
        for (const Course &course : courses) {
            if (course.id == *wanted)
                return course;
        }
    }
    return courses.first();
}

} // namespace

StudentDashboardData StudentDashboardData::fromJson(const Json::Object &json)
{
    static const StudentDashboardData defaults;
    const Json::Object &stats = block(json, "stats");
    const Json::Object &continueLearning = block(json, "continue_learning");
    const Json::Object &activity = block(json, "learning_activity");
    const Json::Object &activityData = block(activity, "activity_data");
    const Json::Object &progress = block(json, "my_progress");
    const Json::Object &calendar = block(json, "calendar");

    // Checked even when the percentage is given.
    const double overall = Json::number(stats, "overall_progress", 0);
    // A given percentage wins; otherwise 66.5 rounds to 67, halves going away from zero.
    const int overallPercent = Json::field(stats, "overall_progress_percent")
        ? Json::integer(stats, "overall_progress_percent")
        : clampedToInt(std::round(overall));

    const Json::Object *continued = Json::object(continueLearning, "course");
    // The lesson is looked up for its check alone; the result is dropped.
    Json::object(continueLearning, "lesson");
    checkList(json, "assignments");
    checkList(json, "schedule_items");
    checkList(json, "recent_activities");
    Json::optText(calendar, "month_name");
    // None of these calendar values reaches the record.
    for (const char *key : {"current_day", "days_in_month", "start_day_of_week", "year", "month"})
        Json::integer(calendar, key);

    // continueCourse is left unset here because it is picked from read.courses, which has to be
    // filled first.
    StudentDashboardData read{
        .enrolledCourses = Json::integer(stats, "enrolled_courses", defaults.enrolledCourses),
        .totalLessons = Json::integer(stats, "total_lessons", defaults.totalLessons),
        .completedLessons = Json::integer(stats, "completed_lessons", defaults.completedLessons),
        .remainingLessons = Json::integer(stats, "remaining_lessons", defaults.remainingLessons),
        .overallProgressPercent = overallPercent,
        .totalPoints = Json::integer(stats, "total_points", defaults.totalPoints),
        .growthPercent = Json::integer(stats, "growth_percent", defaults.growthPercent),
        .studentNewTestsCount = Json::integer(stats, "student_new_tests_count", defaults.studentNewTestsCount),
        .months = labels(activity, "months"),
        .videoActivity = series(activityData, "video"),
        .readingActivity = series(activityData, "reading"),
        .assignmentActivity = series(activityData, "assignment"),
        .quizActivity = series(activityData, "quiz"),
        .completedPercent = Json::integer(progress, "completed_percent", defaults.completedPercent),
        .inProgressPercent = Json::integer(progress, "in_progress_percent", defaults.inProgressPercent),
        .notStartedPercent = Json::integer(progress, "not_started_percent", defaults.notStartedPercent),
        .courses = Json::listOf<Course>(json, "courses"),
    };
    read.continueCourse = courseToContinue(continued, read.courses);
    return read;
}
