/*
 * Turns the monthly activity counts into stacked bars with month labels beneath them. The
 * constructor runs bars() once and keeps the list, which then serves both the accessible
 * description and paintChart(), so the totals read out and the bars painted come from one
 * computation. Data that changes after construction does not reach the chart.
 */
#include "screens/student/activity_amount_chart.h"

#include "theme/fonts.h"
#include "widgets/activity_chart.h"
#include "widgets/activity_kind.h"

#include <QPainter>

#include <algorithm>

namespace {

const QColor accent(0x1754F7);
const QColor grey(0x64748B);
const QColor axisGrey(0x94A3B8);
const QColor emptyGrey(0xE2E8F0);

constexpr int axisWidth = 24;
constexpr int axisGap = 8;
constexpr int barWidth = 22;
constexpr int labelGap = 8;

} // namespace

QList<ActivityAmountChart::Bar> ActivityAmountChart::bars(const StudentDashboardData &data)
{
    QList<Bar> out;
    const QStringList &months = data.months;
    for (qsizetype i = 0; i < months.size(); ++i) {
        // A month starts out as the bar without activity, 8 high and with no segments; only a
        // total of at least 1 replaces both.
        Bar bar{months.at(i), i == months.size() - 1, 0, 8, {}};
        int counts[ActivityKind::count];
        int shown = 0;
        for (int kind = 0; kind < ActivityKind::count; ++kind) {
            counts[kind] = ActivityKind::countAt(data, kind, i);
            // A negative count adds to the total but has no segment.
            bar.total += counts[kind];
            shown += std::max(0, counts[kind]);
        }
        if (bar.total >= 1) {
            // 16 pixels per activity, held between 24 and 120: a total of 1 gives 24, 4 gives 64,
            // and 8 or more stays at 120.
            bar.height = std::clamp(16 * bar.total, 24, 120);
            // Shares are taken of the positive counts alone, so the segments fill the whole bar:
            // counts 3, 1, 0, 0 split 64 into 48 and 16, while 3, -1, 0, 0 give a total of 2 and
            // one segment of 32. A total of 1 or more needs a positive count, so the divisor is
            // not zero here.
            for (int kind = 0; kind < ActivityKind::count; ++kind) {
                if (counts[kind] > 0)
                    bar.segments.append({kind, qreal(bar.height) * counts[kind] / shown});
            }
        }
        out.append(bar);
    }
    return out;
}

ActivityAmountChart::ActivityAmountChart(const StudentDashboardData &data, QWidget *parent)
    : ActivityChart(parent)
    , bars_(bars(data))
{
    setFixedHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Learning Activity"));
    QStringList described;
    for (const Bar &bar : std::as_const(bars_))
        described << bar.label + QStringLiteral(": ") + QString::number(bar.total);
    setAccessibleDescription(described.join(QStringLiteral("; ")));
}

void ActivityAmountChart::paintChart(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont axisFont = Fonts::inter(9, QFont::DemiBold);
    const QFontMetrics axisMetrics(axisFont);
    painter.setFont(axisFont);
    painter.setPen(axisGrey);
    const QStringList marks{QStringLiteral("20"), QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("5"),
                            QStringLiteral("0")};
    // Spread evenly from the top to the bottom of the chart.
    const qreal step = qreal(height() - axisMetrics.height()) / (marks.size() - 1);
    for (qsizetype i = 0; i < marks.size(); ++i) {
        painter.drawText(QRectF(0, i * step, axisWidth, axisMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         marks.at(i));
    }
    // The axis stands even without months; leaving here keeps the slot width from being divided by
    // zero.
    if (bars_.isEmpty())
        return;

    const int left = axisWidth + axisGap;
    const qreal slot = qreal(width() - left) / bars_.size();
    for (qsizetype i = 0; i < bars_.size(); ++i) {
        const Bar &bar = bars_.at(i);
        const QRectF cell(left + i * slot, 0, slot, height());
        const QFont labelFont = Fonts::inter(10, bar.last ? QFont::Black : QFont::DemiBold);
        const QFontMetrics labelMetrics(labelFont);
        const QRectF labelBox(cell.left(), cell.bottom() - labelMetrics.height(), cell.width(), labelMetrics.height());
        painter.setFont(labelFont);
        painter.setPen(bar.last ? accent : grey);
        painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignBottom,
                         labelMetrics.elidedText(bar.label, Qt::ElideRight, int(cell.width())));

        const qreal bottom = labelBox.top() - labelGap;
        // A narrow slot shrinks the bar to keep a pixel free on each side: a slot of 16 gives a
        // bar of 14, one of 24 or more the full 22.
        const qreal width = std::min<qreal>(barWidth, cell.width() - 2);
        const QRectF box(cell.center().x() - width / 2, bottom - bar.height, width, bar.height);
        painter.setPen(Qt::NoPen);
        if (bar.segments.isEmpty()) {
            painter.setBrush(emptyGrey);
            painter.drawRoundedRect(box, 6, 6);
            continue;
        }
        ActivityKind::paintStack(painter, box, 6, bar.segments);
    }
}
