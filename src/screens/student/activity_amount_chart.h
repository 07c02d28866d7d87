#pragma once

#include "models/student_dashboard.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The analytics page's learning-activity chart: one bar per month of the
// reply whose height grows with the month's total activity and whose
// segments share it by kind. Painted once per size and kept.
class ActivityAmountChart : public QWidget
{
    Q_OBJECT

public:
    struct Segment
    {
        int kind = 0;
        qreal height = 0;
    };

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
    void paintEvent(QPaintEvent *event) override;

private:
    void paintChart(QPainter &painter) const;

    QList<Bar> bars_;
    QPixmap cache_;
};
