/*
 * Paints the chart through a pixmap that the subclass fills in paintChart(), redrawn when the
 * widget's size in device pixels changes.
 */
#include "widgets/activity_chart.h"

#include <QPainter>

void ActivityChart::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (cache_.size() != size() * ratio) {
        cache_ = QPixmap(size() * ratio);
        // With the ratio set, paintChart() works in widget coordinates: at ratio 2, a chart 100
        // wide fills 200 pixels.
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter painter(&cache_);
        paintChart(painter);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
}
