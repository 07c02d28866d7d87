#pragma once

#include "models/teacher_records.h"
#include "widgets/async_view.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>

class ElidedLabel;

namespace TeacherDashboardViews {
class ProfileChip;
}

// The teacher frame's first destination: one dashboard reply, loaded when the
// page is made, shown as the greeting and payout cards, three counts, the
// teaching-activity chart, quick actions and the latest student activity.
// Almost every card switches the frame to another destination.
class TeacherDashboardScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherDashboardScreen(QWidget *parent = nullptr);

    AsyncView<TeacherDashboardData> *asyncView() const { return view_; }
    // What the recent-activity search field holds; it filters nothing.
    QString searchText() const { return searchText_; }

private:
    QWidget *buildPage(const TeacherDashboardData &data);
    QWidget *buildTopHeader();
    QWidget *buildHeroCard();
    QWidget *buildPayoutCard(const TeacherDashboardData &data);
    QWidget *buildHeroAndPayoutRow(const TeacherDashboardData &data);
    QWidget *buildThreeStatCards(const TeacherDashboardData &data);
    QWidget *statMiniCard(const QString &icon, const QColor &color, const QString &caption, const QString &figure,
                          const QString &subCaption, int tab);
    QWidget *buildTeachingActivityCard(const TeacherDashboardData &data);
    QWidget *buildActivityAndQuickActionsRow(const TeacherDashboardData &data);
    QWidget *buildQuickActionsCard();
    QWidget *buildRecentActivitySection(const TeacherDashboardData &data);

    void openCourseForm();
    void go(int tab);
    // The name and initial follow the signed-in user.
    void applyUser();

    QString searchText_;
    AsyncView<TeacherDashboardData> *view_;
    QPointer<ElidedLabel> greeting_;
    QPointer<TeacherDashboardViews::ProfileChip> chip_;
};
