#include "screens/student/student_dashboard_rules.h"

#include "utils/formatters.h"
#include "widgets/service_text.h"

#include <QColor>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace DashboardRules {

QString displayName(const std::optional<AppUser> &user)
{
    if (user && !user->name.isEmpty())
        return user->name;
    return QStringLiteral("Student");
}

QString displayInitial(const std::optional<AppUser> &user)
{
    // An existing user with an empty name is still asked for the initial; the fallback here covers
    // only a missing user.
    if (user)
        return user->displayInitial();
    return getDisplayInitial(QStringLiteral("Student"), QStringLiteral("S"));
}

QString greeting(const QString &displayName)
{
    return QStringLiteral("Hello, ") + ServiceText::isolated(displayName) + QLatin1Char('!');
}

QString lessonsValue(int totalLessons)
{
    return QString::number(totalLessons) + QStringLiteral(" Lessons");
}

QString coursesValue(int enrolledCourses)
{
    // The plural starts at 2, so zero reads "0 Course", unlike activeCoursesLine, which gives "0
    // Active Courses".
    return QString::number(enrolledCourses) + QStringLiteral(" Course") + (enrolledCourses >= 2 ? QStringLiteral("s") : QString());
}

QString lecturesValue(int completedLessons)
{
    return QString::number(completedLessons) + QStringLiteral(" Lectures");
}

QString signedPercent(int percent)
{
    // A negative number brings its own minus sign, so only zero and above need a sign added.
    return (percent < 0 ? QString() : QStringLiteral("+")) + QString::number(percent) + QLatin1Char('%');
}

QString growthLine(int growthPercent)
{
    return signedPercent(growthPercent) + QStringLiteral(" this month");
}

QString newTestsLine(int newTests)
{
    // Zero and negative counts give the general line instead of a number.
    if (newTests < 1)
        return QStringLiteral("Practice tests, exams & scorecard");
    return QString::number(newTests) + QStringLiteral(" new test") + (newTests >= 2 ? QStringLiteral("s") : QString())
        + QStringLiteral(" available!");
}

int wholePercent(double fraction)
{
    // 0.29 * 100 is 28.999999999999996 in binary fractions.
    constexpr double tolerance = 1e-9;
    const double percent = fraction * 100;
    // NaN and infinity have no whole percentage and cannot be converted to int, so they count as
    // 0.
    if (!std::isfinite(percent))
        return 0;
    // The tolerance pushes away from zero before the cut: 0.29 gives 29, 0.295 also gives 29, and
    // -0.295 gives -29.
    const double cut = percent >= 0 ? std::floor(percent + tolerance) : std::ceil(percent - tolerance);
    // Converting a double outside the range of int is undefined, so the value is limited first;
    // 1e9 still fits in 32 bits.
    return int(std::clamp(cut, -1e9, 1e9));
}

double pointsFraction(int totalPoints)
{
    // Dividing by 500.0 keeps the fraction: 250 points give 0.5, 20 points are raised to 0.1, and
    // anything from 500 on fills the ring.
    return std::clamp(totalPoints / 500.0, 0.1, 1.0);
}

double completedFraction(int completedPercent)
{
    return std::clamp(completedPercent / 100.0, 0.05, 1.0);
}

QString activeCoursesLine(int courses)
{
    return QString::number(courses) + QStringLiteral(" Active ") + (courses == 1 ? QStringLiteral("Course") : QStringLiteral("Courses"));
}

QString instructorLine(const Course &course)
{
    const QString teacher = course.teacherName.isEmpty() ? QStringLiteral("Faculty") : course.teacherName;
    return QStringLiteral("Instructor: ") + ServiceText::isolated(teacher) + QStringLiteral(" \u2022 ") + QString::number(course.totalLessons)
        + QStringLiteral(" Lessons");
}

QString activityFootnote(const QStringList &months, int totalLessons)
{
    // The last entry is taken as the most recent, so the months must come in time order.
    const QString last = months.isEmpty() ? QStringLiteral("recent months") : months.last();
    return QStringLiteral("Most recent study sessions recorded in ") + last + QStringLiteral(" with ")
        + QString::number(totalLessons) + QStringLiteral(" total lessons enrolled.");
}

double analyticsCompletedFraction(int completedPercent)
{
    // At 3 percent this ring shows 0.03, where completedFraction would already raise it to 0.05.
    return std::clamp(completedPercent / 100.0, 0.02, 1.0);
}

// Gives three cards in a fixed order: progress, growth, tests. The first and the last change their
// wording when their count is below 1; the growth card has a single form.
QList<HabitCard> habitCards(const StudentDashboardData &data)
{
    QList<HabitCard> cards;
    if (data.completedLessons < 1) {
        cards.append({QStringLiteral("🔥"), QStringLiteral("Get Started"), QColor(0xD97706), QColor(0xFFFBEB),
                      QStringLiteral("Start Your First Lesson"),
                      QStringLiteral("Watch your first video lesson to activate your study streak!")});
    } else {
        cards.append({QStringLiteral("🔥"), QString::number(data.overallProgressPercent) + QStringLiteral("% Progress"),
                      QColor(0x059669), QColor(0xECFDF5),
                      QString::number(data.completedLessons) + QStringLiteral(" Lectures Completed"),
                      QStringLiteral("Great consistency! You are actively mastering your syllabus.")});
    }
    cards.append({QStringLiteral("⚡"), signedPercent(data.growthPercent) + QStringLiteral(" Growth"), QColor(0x2563EB),
                  QColor(0xEFF6FF), QString::number(data.totalPoints) + QStringLiteral(" Reward Points"),
                  QStringLiteral("Points earned through verified lesson completions and practice.")});
    const QColor violet(0x7C3AED);
    const QColor violetTint(0xF5F3FF);
    if (data.studentNewTestsCount < 1) {
        // The closing true sets opensTests; the other cards leave it out and keep the default
        // false. Both forms of the tests card need it.
        cards.append({QStringLiteral("🎓"), QStringLiteral("Explore Tests"), violet, violetTint,
                      QStringLiteral("Exams & Certifications"),
                      QStringLiteral("Attempt scheduled term tests to unlock certified credentials."), true});
    } else {
        cards.append({QStringLiteral("🎓"), QStringLiteral("Attempt Now"), violet, violetTint,
                      QString::number(data.studentNewTestsCount) + QStringLiteral(" Tests Available"),
                      QStringLiteral("You have mock exams assigned and open to attempt."), true});
    }
    return cards;
}

} // namespace DashboardRules
