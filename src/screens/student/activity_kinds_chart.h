#pragma once

#include "models/student_dashboard.h"
#include "widgets/activity_chart.h"

#include <QList>
#include <QString>

// The dashboard's learning-activity chart: one column per month of the reply,
// each a bar of fixed-height segments for the kinds of activity the month
// had (not how much), under a fixed decorative scale. Painted once per size
// and kept.
class ActivityKindsChart : public ActivityChart
{
    Q_OBJECT

public:
    // What one month's column shows.
    struct Column
    {
        QString label;
        bool last = false;
        // The kinds with a segment, from the bottom (ActivityKind order);
        // empty for the grey stub.
        QList<int> kinds;
    };

    static QList<Column> columns(const StudentDashboardData &data);

    explicit ActivityKindsChart(const StudentDashboardData &data, QWidget *parent = nullptr);

    const QList<Column> &shownColumns() const { return columns_; }

    // The segment heights, video to quiz.
    static constexpr int segmentHeights[] = {32, 26, 16, 10};
    static constexpr int chartHeight = 120;

protected:
    void paintChart(QPainter &painter) const override;

private:
    QList<Column> columns_;
};
