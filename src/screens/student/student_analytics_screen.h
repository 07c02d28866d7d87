#pragma once

#include "services/student_api.h"
#include "widgets/async_view.h"

#include <QWidget>

#include <functional>

// The student frame's "Analytics" destination: the dashboard reply once more,
// shown as figures: metric cards, the amount of activity per month, the
// progress breakdown, each course's progress and three study-habit cards.
// It keeps nothing between loads.
class StudentAnalyticsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentAnalyticsScreen(QWidget *parent = nullptr);

    AsyncView<StudentDashboardData> *asyncView() const { return view_; }

private:
    QWidget *buildPage(const StudentDashboardData &data);
    QWidget *buildHeader();
    QWidget *buildMetricCards(const StudentDashboardData &data);
    QWidget *buildLearningActivityCard(const StudentDashboardData &data);
    QWidget *buildMyProgressCard(const StudentDashboardData &data);
    QWidget *buildCourseWiseProgressSection(const StudentDashboardData &data);
    QWidget *buildStudyHabitsRow(const StudentDashboardData &data);

    void openCourse(const Course &course);

    AsyncView<StudentDashboardData> *view_;
};
