/*
 * Supplies the general portal frame with the student's content: the destination list, the bottom
 * bar's selection and a factory that makes the page for an index. The constructor hands these to
 * PortalShell together with a new student scope, and navigation later finds the frame through that
 * scope. The StudentTab integers index the destination list, choose the page and fill the bottom
 * bar, so these must stay in step.
 */
#include "screens/student/student_shell.h"

#include "area_links.h"
#include "screens/student/student_analytics_screen.h"
#include "screens/student/student_course_player_screen.h"
#include "screens/student/student_courses_screen.h"
#include "screens/student/student_dashboard_screen.h"
#include "screens/student/student_doubts_list_screen.h"
#include "screens/student/student_payments_screen.h"
#include "screens/student/student_profile_screen.h"
#include "screens/student/student_tests_screen.h"
#include "widgets/back_button.h"

#include <QVBoxLayout>

namespace {

// QList::value() returns a default-constructed destination for an index outside the list, so a bad
// index does not read past its end.
QWidget *placeholder(int tab)
{
    return PortalShell::placeholderPage(StudentShell::destinations().value(tab));
}

// The page of each destination, made anew every time it is shown.
QWidget *makeStudentPage(int tab)
{
    switch (tab) {
    case StudentTab::dashboard:
        return new StudentDashboardScreen;
    case StudentTab::explore:
        return AreaLinks::courseCatalogue();
    case StudentTab::courses:
        return new StudentCoursesScreen;
    case StudentTab::subscription:
        return new StudentPaymentsScreen;
    case StudentTab::analytics:
        return new StudentAnalyticsScreen;
    case StudentTab::tests:
        return new StudentTestsScreen;
    case StudentTab::doubts:
        return new StudentDoubtsListScreen;
    case StudentTab::settings:
        return new StudentProfileScreen;
    }
    // Reached for an integer outside 0 to 7, since the switch has no default.
    return placeholder(StudentTab::dashboard);
}

} // namespace

StudentShellScope::StudentShellScope(QWidget *parent)
    : PortalShellScope(parent)
{
}

StudentShellScope *StudentShellScope::containing(const QWidget *widget)
{
    return nearest<StudentShellScope>(widget);
}

QList<ShellDestination> StudentShell::destinations()
{
    // An entry's position is its StudentTab index: "My Tests" is sixth because tests is 5. Moving
    // an entry means renumbering the constants.
    return {
        {QStringLiteral("grid_view_rounded"), QStringLiteral("Dashboard")},
        {QStringLiteral("explore_outlined"), QStringLiteral("Explore")},
        {QStringLiteral("menu_book_outlined"), QStringLiteral("Courses")},
        {QStringLiteral("auto_awesome_outlined"), QStringLiteral("Subscription")},
        {QStringLiteral("bar_chart_rounded"), QStringLiteral("Analytics")},
        {QStringLiteral("emoji_events_outlined"), QStringLiteral("My Tests")},
        {QStringLiteral("help_outline_rounded"), QStringLiteral("Doubts")},
        {QStringLiteral("settings_outlined"), QStringLiteral("Settings")},
    };
}

QList<int> StudentShell::bottomBarIndices()
{
    return {StudentTab::dashboard, StudentTab::courses, StudentTab::tests, StudentTab::doubts, StudentTab::settings};
}

StudentShell::StudentShell(int initialIndex, QWidget *parent)
    : PortalShell(new StudentShellScope, initialIndex, destinations(), bottomBarIndices(), makeStudentPage, parent)
{
}

void StudentNav::to(const QWidget *from, int index)
{
    // The index is captured by value, so the lambda does not depend on this call's arguments when
    // it builds a frame.
    PortalShell::navigate(StudentShellScope::containing(from), from, index, [index] { return new StudentShell(index); });
}

QWidget *StudentPages::coursePlayer(const Course &course)
{
    return new StudentCoursePlayerScreen(course);
}
