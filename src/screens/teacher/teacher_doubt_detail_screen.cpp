#include "screens/teacher/teacher_doubt_detail_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherDoubtDetailScreen::TeacherDoubtDetailScreen(Doubt doubt, QWidget *parent)
    : QWidget(parent)
    , doubt_(std::move(doubt))
{
    setObjectName(QStringLiteral("TeacherDoubtDetailScreen"));
    const QString title = doubt_.studentName;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("help_outline_rounded"), title, QString()), 1, Qt::AlignCenter);
}
