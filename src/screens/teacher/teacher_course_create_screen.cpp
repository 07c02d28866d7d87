#include "screens/teacher/teacher_course_create_screen.h"

#include "screens/public/page_title_bar.h"
#include "widgets/common.h"

#include <QVBoxLayout>

TeacherCourseCreateScreen::TeacherCourseCreateScreen(std::optional<Course> course, QWidget *parent)
    : QWidget(parent)
    , course_(std::move(course))
{
    setObjectName(QStringLiteral("TeacherCourseCreateScreen"));
    const QString title = course_ ? QStringLiteral("Edit Course") : QStringLiteral("Create Course");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageTitleBar(title));
    layout->addWidget(new EmptyState(QStringLiteral("menu_book_outlined"), title, QString()), 1, Qt::AlignCenter);
}
