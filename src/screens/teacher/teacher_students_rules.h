#pragma once

// The texts and choices of the teacher's student roster, apart from the
// views that show them.

#include "models/course_filter_option.h"
#include "models/student_roster.h"

#include <QList>
#include <QString>

namespace TeacherStudentsRules {

const QString all = QStringLiteral("all");

// 100 times the progress, rounded half away from zero.
int percentage(double progress);
// The progress bar's fill, held between 0 and 1.
double barValue(double progress);
// A finished course's bar turns green.
bool complete(double progress);
// The name's first character upper-cased, "S" for an empty name.
QString initial(const QString &name);
// The mobile as sent, "—" when there is none.
QString mobileText(const QString &mobile);
bool isActive(const QString &status);
// "Active Access" or "Expired".
QString statusLabel(const QString &status);
QString enrolledDate(const StudentRosterEntry &entry);

// One item of the course filter.
struct CourseItem
{
    QString value;
    QString label;

    bool operator==(const CourseItem &) const = default;
};

// "All Courses" and then each course of the reply, its title cut after 25 characters.
QList<CourseItem> courseItems(const QList<CourseFilterOption> &courses);

// Whether "Reset" shows for the search text and the two filters.
bool resetShown(const QString &search, const QString &courseFilter, const QString &statusFilter);

} // namespace TeacherStudentsRules
