#include "screens/teacher/teacher_students_screen.h"

#include "screens/teacher/teacher_shell.h"
#include "widgets/portal_shell.h"

#include <QVBoxLayout>

TeacherStudentsScreen::TeacherStudentsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherStudentsScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PortalShell::placeholderPage(TeacherShell::destinations().value(TeacherTab::students)));
}
