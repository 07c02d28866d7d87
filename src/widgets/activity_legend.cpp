/*
 * Draws a legend of dots and labels that wraps to the width it gets. Measuring and painting both
 * take their places from positions(), so the height reported to the layout matches the lines
 * drawn.
 */
#include "widgets/activity_legend.h"

#include "widgets/activity_kind.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <utility>

ActivityLegend::ActivityLegend(LegendLook look, QWidget *parent)
    : ActivityLegend(std::move(look), {}, parent)
{
}

ActivityLegend::ActivityLegend(LegendLook look, QStringList names, QWidget *parent)
    : QWidget(parent)
    , look_(std::move(look))
    , labels_(std::move(names))
{
    // Missing names are filled in with the kinds' own labels and surplus ones are cut, so labels_
    // has exactly one entry per kind, which entryWidth() and paintEvent() rely on. Two names given
    // leave the last two as "Assignment" and "Quiz".
    for (qsizetype kind = labels_.size(); kind < ActivityKind::count; ++kind)
        labels_ << ActivityKind::label(int(kind));
    labels_.resize(ActivityKind::count);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask for heightForWidth(), and wrapped lines could be
    // cut off.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(labels().join(QStringLiteral(", ")));
}

QStringList ActivityLegend::labels() const
{
    return labels_;
}

int ActivityLegend::entryWidth(int kind) const
{
    return look_.dot + look_.dotGap + QFontMetrics(look_.font).horizontalAdvance(labels_.at(kind));
}

QList<QPoint> ActivityLegend::positions(int width, int *height) const
{
    const int lineHeight = std::max(look_.dot, QFontMetrics(look_.font).height());
    QList<QPoint> out;
    int x = 0;
    int y = 0;
    for (int kind = 0; kind < ActivityKind::count; ++kind) {
        const int w = entryWidth(kind);
        // At width 100, with entries 60 wide and a gap of 10, the second would run from 70 to 130,
        // so it wraps. An entry at the line's start stays there even when too wide, which avoids
        // an empty line above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += lineHeight + look_.lineGap;
        }
        out.append({x, y});
        x += w + look_.entryGap;
    }
    *height = y + lineHeight;
    return out;
}

int ActivityLegend::heightForWidth(int width) const
{
    int height = 0;
    positions(width, &height);
    return height;
}

QSize ActivityLegend::sizeHint() const
{
    // The width that holds all the entries on one line; no gap follows the last, so four entries
    // of 50 with gaps of 10 need 230.
    int width = 0;
    for (int kind = 0; kind < ActivityKind::count; ++kind)
        width += entryWidth(kind) + (kind ? look_.entryGap : 0);
    return {width, heightForWidth(width)};
}

QSize ActivityLegend::minimumSizeHint() const
{
    int widest = 0;
    for (int kind = 0; kind < ActivityKind::count; ++kind)
        widest = std::max(widest, entryWidth(kind));
    // One line: the height for a width comes from heightForWidth().
    return {widest, std::max(look_.dot, QFontMetrics(look_.font).height())};
}

void ActivityLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(look_.font);
    const int lineHeight = std::max(look_.dot, QFontMetrics(look_.font).height());
    int height = 0;
    const QList<QPoint> at = positions(width(), &height);
    for (int kind = 0; kind < ActivityKind::count; ++kind) {
        const QPoint origin = at.at(kind);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ActivityKind::color(kind));
        // The dot is centred on its line: a 7 pixel dot in a line of 15 starts 4 pixels down.
        painter.drawEllipse(QRectF(origin.x(), origin.y() + (lineHeight - look_.dot) / 2.0, look_.dot, look_.dot));
        painter.setPen(look_.text);
        painter.drawText(QRect(origin.x() + look_.dot + look_.dotGap, origin.y(), width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, labels_.at(kind));
    }
}
