#include "screens/teacher/teacher_settings_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherSettingsScreen::TeacherSettingsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherSettingsScreen"));
    const QString title = QStringLiteral("Settings");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("settings_outlined"), title, QString()), 1, Qt::AlignCenter);
}
