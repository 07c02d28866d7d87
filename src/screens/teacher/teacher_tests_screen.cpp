#include "screens/teacher/teacher_tests_screen.h"

#include "screens/teacher/teacher_shell.h"
#include "widgets/portal_shell.h"

#include <QVBoxLayout>

TeacherTestsScreen::TeacherTestsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherTestsScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PortalShell::placeholderPage(TeacherShell::destinations().value(TeacherTab::tests)));
}
