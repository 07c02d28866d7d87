#pragma once

// The texts and choices the student dashboard and analytics pages make from
// the dashboard reply and the signed-in user, apart from the views that show
// them.

#include "models/app_user.h"
#include "models/course.h"
#include "models/student_dashboard.h"
#include "utils/formatters.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace DashboardRules {

// "January" to "December"; "Tuesday, March 3, 2026".
using ::dateLine;
using ::monthNames;

// The user's name, or "Student" without a user or with an empty name.
QString displayName(const std::optional<AppUser> &user);
// The user's initial, or "S" without a user.
QString displayInitial(const std::optional<AppUser> &user);
// "Hello, Asha!"
QString greeting(const QString &displayName);

// "12 Lessons", "0 Course" / "1 Course" / "2 Courses", "5 Lectures".
QString lessonsValue(int totalLessons);
QString coursesValue(int enrolledCourses);
QString lecturesValue(int completedLessons);

// The growth with its own sign: "+12%", "+0%", "-3%".
QString signedPercent(int percent);
// "+12% this month".
QString growthLine(int growthPercent);
// The "Test" quick action's subtitle.
QString newTestsLine(int newTests);

// A completed fraction as a whole percentage, its fraction cut off toward
// zero; a product a hair below a whole number (0.29 * 100) counts as that
// number.
int wholePercent(double fraction);

// The performance ring: points against 500, never below a tenth.
double pointsFraction(int totalPoints);
// The dashboard's progress ring: never below 5 %.
double completedFraction(int completedPercent);

// Analytics: "2 Active Courses", "1 Active Course".
QString activeCoursesLine(int courses);
// "Instructor: Dr. Meera Iyer • 6 Lessons", "Faculty" for an empty name.
QString instructorLine(const Course &course);
// "Most recent study sessions recorded in Jul with 20 total lessons enrolled."
QString activityFootnote(const QStringList &months, int totalLessons);
// The analytics progress ring: never below 2 %.
double analyticsCompletedFraction(int completedPercent);

// One study-habit card of the analytics page.
struct HabitCard
{
    QString emoji;
    QString badge;
    QColor badgeText;
    QColor badgeFill;
    QString title;
    QString description;
    // Only the tests card leads somewhere.
    bool opensTests = false;
};
QList<HabitCard> habitCards(const StudentDashboardData &data);

} // namespace DashboardRules
