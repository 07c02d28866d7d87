#include "screens/teacher/teacher_messages_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherMessagesScreen::TeacherMessagesScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherMessagesScreen"));
    const QString title = QStringLiteral("Direct Messages & Support");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("forum_outlined"), title, QString()), 1, Qt::AlignCenter);
}
