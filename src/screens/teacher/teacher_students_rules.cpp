/*
 * Turns roster values into the texts, fractions and flags of the student list, keeping no state.
 * The finished flag and the status label build on percentage and isActive, so a flag cannot
 * disagree with the figure or label beside it.
 */
#include "screens/teacher/teacher_students_rules.h"

#include "utils/formatters.h"

#include <algorithm>
#include <cmath>

namespace TeacherStudentsRules {

int percentage(double progress)
{
    return int(std::lround(progress * 100));
}

double barValue(double progress)
{
    // A progress of 1.2 fills the bar to 1.0, though percentage still gives 120.
    return std::clamp(progress, 0.0, 1.0);
}

bool complete(double progress)
{
    // Tests the rounded figure: 0.996 counts as complete, 0.994 gives 99 and does not.
    return percentage(progress) >= 100;
}

QString initial(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("S");
    // Keep a character outside the basic plane whole.
    return name.left(name.at(0).isHighSurrogate() ? 2 : 1).toUpper();
}

QString mobileText(const QString &mobile)
{
    return mobile.isEmpty() ? QStringLiteral("—") : mobile;
}

bool isActive(const QString &status)
{
    // An exact match: "Active" with a capital counts as expired.
    return status == QLatin1String("active");
}

QString statusLabel(const QString &status)
{
    return isActive(status) ? QStringLiteral("Active Access") : QStringLiteral("Expired");
}

QString enrolledDate(const StudentRosterEntry &entry)
{
    return formatDate(entry.enrolledAt());
}

QList<CourseItem> courseItems(const QList<CourseFilterOption> &courses)
{
    QList<CourseItem> items{{all, QStringLiteral("All Courses")}};
    items.reserve(courses.size() + 1);
    for (const CourseFilterOption &course : courses) {
        QString label = course.title;
        // A title of 25 stays whole; one of 26 becomes 25 and three dots.
        if (label.size() > 25)
            label = label.left(25) + QStringLiteral("...");
        items.append({course.id, label});
    }
    return items;
}

bool resetShown(const QString &search, const QString &courseFilter, const QString &statusFilter)
{
    return !search.isEmpty() || courseFilter != all || statusFilter != all;
}

} // namespace TeacherStudentsRules
