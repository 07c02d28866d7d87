#pragma once

#include "models/student_dashboard.h"
#include "widgets/activity_chart.h"
#include "widgets/activity_kind.h"

#include <QList>
#include <QString>

// The analytics page's learning-activity chart: one bar per month of the
// reply whose height grows with the month's total activity and whose
// segments share it by kind. Painted once per size and kept.
class ActivityAmountChart : public ActivityChart
{
    Q_OBJECT

public:
    using Segment = ActivityKind::Segment;

    // What one month's bar shows.
    struct Bar
    {
        QString label;
        bool last = false;
        int total = 0;
        int height = 0;
        // From the bottom; empty for the grey bar of a month without activity.
        QList<Segment> segments;
    };

    static QList<Bar> bars(const StudentDashboardData &data);

    explicit ActivityAmountChart(const StudentDashboardData &data, QWidget *parent = nullptr);

    const QList<Bar> &shownBars() const { return bars_; }

    static constexpr int chartHeight = 160;

protected:
    void paintChart(QPainter &painter) const override;

private:
    QList<Bar> bars_;
};
