#include "screens/teacher/teacher_dashboard_screen.h"

#include "screens/teacher/teacher_shell.h"
#include "widgets/portal_shell.h"

#include <QVBoxLayout>

TeacherDashboardScreen::TeacherDashboardScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherDashboardScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PortalShell::placeholderPage(TeacherShell::destinations().value(TeacherTab::dashboard)));
}
