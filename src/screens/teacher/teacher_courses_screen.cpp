#include "screens/teacher/teacher_courses_screen.h"

#include "screens/teacher/teacher_shell.h"
#include "widgets/portal_shell.h"

#include <QVBoxLayout>

TeacherCoursesScreen::TeacherCoursesScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherCoursesScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PortalShell::placeholderPage(TeacherShell::destinations().value(TeacherTab::courses)));
}
