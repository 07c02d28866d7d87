/*
 * Gives each activity kind its label, colour and data series by number, and paints stacked bars in
 * those colours. The tables follow the order of the Kind enum, so a new kind needs its entry at
 * the same place in each, and a higher count.
 */
#include "widgets/activity_kind.h"

#include <QPainter>
#include <QPainterPath>

namespace ActivityKind {

QString label(int kind)
{
    static const char *const labels[] = {"Video", "Reading", "Assignment", "Quiz"};
    return kind >= 0 && kind < count ? QLatin1String(labels[kind]) : QString();
}

QColor color(int kind)
{
    static const QColor colors[] = {QColor(0x176BFF), QColor(0xF472B6), QColor(0xFBBF24), QColor(0xA855F7)};
    return kind >= 0 && kind < count ? colors[kind] : QColor();
}

int countAt(const StudentDashboardData &data, int kind, qsizetype month)
{
    const QList<int> *series[] = {&data.videoActivity, &data.readingActivity, &data.assignmentActivity,
                                  &data.quizActivity};
    if (kind < 0 || kind >= count)
        return 0;
    return month < series[kind]->size() ? series[kind]->at(month) : 0;
}

void paintStack(QPainter &painter, const QRectF &box, qreal radius, const QList<Segment> &segments)
{
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // Saved so that the clip ends with this bar and does not cut what the caller paints next.
    painter.save();
    painter.setClipPath(shape);
    // y grows downwards, so each segment starts above the last: in a box ending at 100, heights 30
    // and 20 fill 70 to 100, then 50 to 70.
    qreal top = box.bottom();
    for (const Segment &segment : segments) {
        top -= segment.height;
        painter.fillRect(QRectF(box.left(), top, box.width(), segment.height), color(segment.kind));
    }
    painter.restore();
}

} // namespace ActivityKind
