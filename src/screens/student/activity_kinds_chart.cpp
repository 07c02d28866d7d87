/*
 * Shows which kinds of activity each month had as columns of fixed-height segments. The
 * constructor reduces the counts to lists of kinds through columns() and keeps them; the
 * accessible description and paintChart() both read those lists and never the counts. How much was
 * done in a month therefore cannot be recovered from the stored columns, only whether a kind is
 * shown.
 */
#include "screens/student/activity_kinds_chart.h"

#include "theme/fonts.h"
#include "widgets/activity_chart.h"
#include "widgets/activity_kind.h"

#include <QPainter>

#include <algorithm>

namespace {

const QColor accent(0x176BFF);
const QColor grey(0x64748B);
const QColor scaleGrey(0xCBD5E1);
const QColor stubGrey(0xE2E8F0);

constexpr int barWidth = 14;
constexpr int scaleGap = 8;
constexpr int scaleBottom = 22;
constexpr int scaleSpacing = 12;
constexpr int labelGap = 8;

} // namespace

QList<ActivityKindsChart::Column> ActivityKindsChart::columns(const StudentDashboardData &data)
{
    QList<Column> out;
    const QStringList &months = data.months;
    for (qsizetype i = 0; i < months.size(); ++i) {
        Column column{months.at(i), i == months.size() - 1, {}};
        int sum = 0;
        for (int kind = 0; kind < ActivityKind::count; ++kind)
            sum += ActivityKind::countAt(data, kind, i);
        // The last month gets every kind whatever its counts, so it does not fall back to the
        // stub. Another month needs a sum above zero: counts 3, 0, 1, 0 keep kinds 0 and 2, and
        // four zeros leave the list empty.
        if (sum > 0 || column.last) {
            for (int kind = 0; kind < ActivityKind::count; ++kind) {
                if (ActivityKind::countAt(data, kind, i) > 0 || column.last)
                    column.kinds.append(kind);
            }
        }
        out.append(column);
    }
    return out;
}

ActivityKindsChart::ActivityKindsChart(const StudentDashboardData &data, QWidget *parent)
    : ActivityChart(parent)
    , columns_(columns(data))
{
    setFixedHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Learning Activity"));
    QStringList described;
    for (const Column &column : std::as_const(columns_)) {
        QStringList kinds;
        for (int kind : column.kinds)
            kinds << ActivityKind::label(kind);
        described << column.label + QStringLiteral(": ") + (kinds.isEmpty() ? QStringLiteral("none") : kinds.join(QStringLiteral(", ")));
    }
    setAccessibleDescription(described.join(QStringLiteral("; ")));
}

void ActivityKindsChart::paintChart(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont scaleFont = Fonts::inter(8);
    const QFontMetrics scaleMetrics(scaleFont);
    painter.setFont(scaleFont);
    painter.setPen(scaleGrey);
    // The widest mark sets the width of the scale, so the marks share a right edge and the columns
    // start 8 pixels beyond it.
    int scaleWidth = 0;
    const QStringList marks{QStringLiteral("20"), QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("5"),
                            QStringLiteral("0")};
    for (const QString &mark : marks)
        scaleWidth = std::max(scaleWidth, scaleMetrics.horizontalAdvance(mark));
    // The scale stands on the bottom, 22 above the chart's foot.
    int y = height() - scaleBottom;
    // Runs backwards because y moves upwards from the lowest mark, 0. With text 10 high the boxes
    // end at 98, 76, 54, 32 and 10.
    for (qsizetype i = marks.size() - 1; i >= 0; --i) {
        painter.drawText(QRect(0, y - scaleMetrics.height(), scaleWidth, scaleMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, marks.at(i));
        y -= scaleMetrics.height() + scaleSpacing;
    }
    // Without months there is nothing to divide the width by, so only the scale is painted.
    if (columns_.isEmpty())
        return;

    const int left = scaleWidth + scaleGap;
    const qreal slot = qreal(width() - left) / columns_.size();
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        const Column &column = columns_.at(i);
        const QRectF cell(left + i * slot, 0, slot, height());
        const QFont labelFont = Fonts::inter(9.5, column.last ? QFont::ExtraBold : QFont::DemiBold);
        const QFontMetrics labelMetrics(labelFont);
        const QRectF labelBox(cell.left(), cell.bottom() - labelMetrics.height(), cell.width(), labelMetrics.height());
        painter.setFont(labelFont);
        painter.setPen(column.last ? accent : grey);
        painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignBottom,
                         labelMetrics.elidedText(column.label, Qt::ElideRight, int(cell.width())));

        const qreal barBottom = labelBox.top() - labelGap;
        // The bar keeps its 14 pixels in a slot of any width; only the label is shortened to fit.
        const qreal barLeft = cell.center().x() - barWidth / 2.0;
        painter.setPen(Qt::NoPen);
        if (column.kinds.isEmpty()) {
            painter.setBrush(stubGrey);
            painter.drawRoundedRect(QRectF(barLeft, barBottom - 7, barWidth, 7), 4, 4);
            continue;
        }
        QList<ActivityKind::Segment> segments;
        // Summed before painting, since the box must be exactly as tall as its segments: kinds 0
        // and 2 give 32 + 16 = 48, all four give 84. The kind serves as the index, so
        // segmentHeights needs an entry for each kind.
        qreal total = 0;
        for (int kind : column.kinds) {
            segments.append({kind, qreal(segmentHeights[kind])});
            total += segmentHeights[kind];
        }
        ActivityKind::paintStack(painter, QRectF(barLeft, barBottom - total, barWidth, total), 5, segments);
    }
}
