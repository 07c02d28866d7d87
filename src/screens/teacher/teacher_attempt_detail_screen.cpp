#include "screens/teacher/teacher_attempt_detail_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherAttemptDetailScreen::TeacherAttemptDetailScreen(QString attemptId, QWidget *parent)
    : QWidget(parent)
    , attemptId_(std::move(attemptId))
{
    setObjectName(QStringLiteral("TeacherAttemptDetailScreen"));
    const QString title = QStringLiteral("Attempt Review");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("emoji_events_outlined"), title, QString()), 1, Qt::AlignCenter);
}
