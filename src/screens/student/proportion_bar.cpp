/*
 * Paints its parts from left to right inside a rounded clip, over the track when one is given;
 * without a positive part it draws the track at most. setParts replaces the list and schedules a
 * repaint.
 */
#include "screens/student/proportion_bar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ProportionBar::ProportionBar(QList<Part> parts, int height, qreal radius, QColor trackColor, QWidget *parent)
    : QWidget(parent)
    , parts_(std::move(parts))
    , radius_(radius)
    , track_(trackColor)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProportionBar::setParts(QList<Part> parts)
{
    parts_ = std::move(parts);
    update();
}

void ProportionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius_, radius_);
    if (track_.isValid())
        painter.fillPath(shape, track_);
    double total = 0;
    for (const Part &part : parts_)
        total += std::max(0.0, part.value);
    if (total <= 0)
        return;
    // A single part over a track fills its share of the width; parts
    // without a track share the whole width.
    const double whole = track_.isValid() ? 1.0 : total;
    painter.setClipPath(shape);
    qreal x = 0;
    for (const Part &part : parts_) {
        if (part.value <= 0)
            continue;
        // Without a track, parts of 50, 30 and 20 on a bar 200 wide take 100, 60 and 40. Over a
        // track, 0.25 takes 50, and a value above 1 stops at the full width.
        const qreal w = width() * std::min(1.0, part.value / whole);
        painter.fillRect(QRectF(x, 0, w, height()), part.color);
        x += w;
    }
}
