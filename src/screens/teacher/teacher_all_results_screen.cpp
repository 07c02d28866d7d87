#include "screens/teacher/teacher_all_results_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherAllResultsScreen::TeacherAllResultsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherAllResultsScreen"));
    const QString title = QStringLiteral("Student Results");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("emoji_events_outlined"), title, QString()), 1, Qt::AlignCenter);
}
