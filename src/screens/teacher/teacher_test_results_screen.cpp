#include "screens/teacher/teacher_test_results_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherTestResultsScreen::TeacherTestResultsScreen(TestModel test, QWidget *parent)
    : QWidget(parent)
    , test_(std::move(test))
{
    setObjectName(QStringLiteral("TeacherTestResultsScreen"));
    const QString title = test_.title;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("emoji_events_outlined"), title, QString()), 1, Qt::AlignCenter);
}
