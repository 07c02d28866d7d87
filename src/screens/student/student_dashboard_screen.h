#pragma once

#include "services/student_api.h"
#include "widgets/async_view.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedLabel;
class MonthCalendar;

namespace DashboardViews {
class ProfilePill;
}

// The student frame's first destination: one dashboard reply, loaded when the
// page is made, shown as the greeting card, points, counts, the two charts, a
// month calendar and the quick actions. The calendar's month and selected day
// are this screen's state, kept across refreshes and lost with the page.
class StudentDashboardScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentDashboardScreen(QWidget *parent = nullptr);

    AsyncView<StudentDashboardData> *asyncView() const { return view_; }

    int calendarYear() const { return calendarYear_; }
    int calendarMonth() const { return calendarMonth_; }
    std::optional<int> selectedDay() const { return selectedDay_; }

private:
    QWidget *buildPage(const StudentDashboardData &data);
    QWidget *buildTopHeader();
    QWidget *buildHeroCard(const StudentDashboardData &data);
    QWidget *buildPerformanceCard(const StudentDashboardData &data);
    QWidget *buildThreeStatCards(const StudentDashboardData &data);
    QWidget *statMiniCard(const QString &icon, const QString &caption, const QString &value);
    QWidget *buildLearningActivityCard(const StudentDashboardData &data);
    QWidget *buildMyProgressCard(const StudentDashboardData &data);
    QWidget *buildCalendarCard();
    QWidget *buildQuickActionsCard(const StudentDashboardData &data);

    void continueLearning(const StudentDashboardData &data);
    void prevMonth();
    void nextMonth();
    void selectDay(int day);
    void showCalendar();
    // The name and initial follow the signed-in user.
    void applyUser();

    int calendarYear_;
    int calendarMonth_;
    std::optional<int> selectedDay_;
    QStringList monthNames_;

    AsyncView<StudentDashboardData> *view_;
    QPointer<MonthCalendar> calendar_;
    QPointer<ElidedLabel> greeting_;
    QPointer<DashboardViews::ProfilePill> pill_;
};
