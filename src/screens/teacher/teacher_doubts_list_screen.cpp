#include "screens/teacher/teacher_doubts_list_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherDoubtsListScreen::TeacherDoubtsListScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherDoubtsListScreen"));
    const QString title = QStringLiteral("Student Doubts");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("help_outline_rounded"), title, QString()), 1, Qt::AlignCenter);
}
