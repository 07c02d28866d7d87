/*
 * Joins the teacher portal's destinations to their pages and opens them. The shell receives the
 * list of destinations, the bottom bar's choice and makeTeacherPage as a factory, while
 * TeacherNav::to switches from any widget. A destination is known only by its index, so the
 * TeacherTab constants, the order of destinations() and the switch have to change together.
 */
#include "screens/teacher/teacher_shell.h"

#include "screens/teacher/teacher_courses_screen.h"
#include "screens/teacher/teacher_dashboard_screen.h"
#include "screens/teacher/teacher_earnings_screen.h"
#include "screens/teacher/teacher_messages_screen.h"
#include "screens/teacher/teacher_settings_screen.h"
#include "screens/teacher/teacher_students_screen.h"
#include "screens/teacher/teacher_tests_screen.h"

namespace {

QWidget *placeholder(int tab)
{
    // value() gives an empty destination for an index outside the list, where at() would assert.
    return PortalShell::placeholderPage(TeacherShell::destinations().value(tab));
}

// The page of each destination, made anew every time it is shown.
QWidget *makeTeacherPage(int tab)
{
    switch (tab) {
    case TeacherTab::dashboard:
        return new TeacherDashboardScreen;
    case TeacherTab::courses:
        return new TeacherCoursesScreen;
    case TeacherTab::students:
        return new TeacherStudentsScreen;
    case TeacherTab::tests:
        return new TeacherTestsScreen;
    case TeacherTab::messages:
        return new TeacherMessagesScreen;
    case TeacherTab::earnings:
        return new TeacherEarningsScreen;
    case TeacherTab::settings:
        return new TeacherSettingsScreen;
    }
    // Reached only by an index outside 0 to 6, which gets a placeholder under the Dashboard entry.
    return placeholder(TeacherTab::dashboard);
}

} // namespace

TeacherShellScope::TeacherShellScope(QWidget *parent)
    : PortalShellScope(parent)
{
}

TeacherShellScope *TeacherShellScope::containing(const QWidget *widget)
{
    return nearest<TeacherShellScope>(widget);
}

QList<ShellDestination> TeacherShell::destinations()
{
    return {
        {QStringLiteral("grid_view_rounded"), QStringLiteral("Dashboard")},
        {QStringLiteral("menu_book_outlined"), QStringLiteral("My Courses")},
        {QStringLiteral("group_outlined"), QStringLiteral("My Students")},
        {QStringLiteral("emoji_events_outlined"), QStringLiteral("Tests & Exams")},
        {QStringLiteral("chat_bubble_outline_rounded"), QStringLiteral("Messages")},
        {QStringLiteral("bar_chart_rounded"), QStringLiteral("Earnings")},
        {QStringLiteral("settings_outlined"), QStringLiteral("Settings")},
    };
}

QList<int> TeacherShell::bottomBarIndices()
{
    // These are destination indices, not places in the bar: the third entry is tests, index 3.
    // Students and messages are left out.
    return {TeacherTab::dashboard, TeacherTab::courses, TeacherTab::tests, TeacherTab::earnings, TeacherTab::settings};
}

TeacherShell::TeacherShell(int initialIndex, QWidget *parent)
    : PortalShell(new TeacherShellScope, initialIndex, destinations(), bottomBarIndices(), makeTeacherPage, parent)
{
}

void TeacherNav::to(const QWidget *from, int index)
{
    // The lambda copies the index, so it does not depend on this call's argument.
    PortalShell::navigate(TeacherShellScope::containing(from), from, index, [index] { return new TeacherShell(index); });
}
