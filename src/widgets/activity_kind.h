#pragma once

#include "models/student_dashboard.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// The four kinds of learning activity, in the order the charts stack them
// from the bottom, with the colours both charts and their legends use.
namespace ActivityKind {

enum Kind { video, reading, assignment, quiz };
inline constexpr int count = 4;

QString label(int kind);
QColor color(int kind);

// The month's count of the kind; 0 past the end of the kind's series.
int countAt(const StudentDashboardData &data, int kind, qsizetype month);

// One kind's share of a stacked bar.
struct Segment
{
    int kind = 0;
    qreal height = 0;
};

// Fills `box` from its bottom with the segments in their kinds' colours,
// clipped to the box's rounded corners.
void paintStack(QPainter &painter, const QRectF &box, qreal radius, const QList<Segment> &segments);

} // namespace ActivityKind
