#pragma once

#include <QWidget>

// The teacher's dashboard: counts, earnings, activity and recent submissions.
class TeacherDashboardScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherDashboardScreen(QWidget *parent = nullptr);
};
