#pragma once

#include "models/course.h"
#include "widgets/async_view.h"

#include <QList>
#include <QWidget>

#include <functional>

// The student frame's "Courses" destination: the enrolled courses as a grid
// of cards, each opening the lesson player or the doubt form for its course.
// The page only shows; progress made elsewhere shows on the next load.
class StudentCoursesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentCoursesScreen(QWidget *parent = nullptr);

    AsyncView<QList<Course>> *asyncView() const { return view_; }

private:
    QWidget *buildPage(const QList<Course> &courses);
    QWidget *buildHeader();
    QWidget *buildEmptyState();
    QWidget *buildGrid(const QList<Course> &courses);

    AsyncView<QList<Course>> *view_;
};

// One enrolled course: picture, pills, title, teacher, progress and the two
// ways on.
class EnrolledCourseCard : public QWidget
{
    Q_OBJECT

public:
    explicit EnrolledCourseCard(const Course &course, QWidget *parent = nullptr);

    const Course &course() const { return course_; }

private:
    void continueLearning();
    void askDoubt();

    Course course_;
};
