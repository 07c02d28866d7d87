/*
 * Draws the mark from plain shapes measured in 24ths of the given width, and restores the caller's
 * painter state at the end.
 */
#include "widgets/korvel_logo_painter.h"

#include <QPainter>

KorvelLogoPainter::KorvelLogoPainter(const QColor &color)
    : color_(color)
{
}

void KorvelLogoPainter::paint(QPainter *painter, const QSizeF &size) const
{
    // Only the width sets the scale. At 48 the unit is 2, so the first square runs from 6 to 20.
    const qreal u = size.width() / 24.0;
    const qreal corner = 2.2 * u;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    QColor faded = color_;
    // Multiplied rather than set, so a translucent colour keeps its own opacity in proportion.
    faded.setAlphaF(color_.alphaF() * 0.95);
    painter->setBrush(faded);
    painter->drawRoundedRect(QRectF(QPointF(3 * u, 3 * u), QPointF(10 * u, 10 * u)), corner, corner);

    painter->setBrush(color_);
    painter->drawRoundedRect(QRectF(QPointF(14 * u, 3 * u), QPointF(21 * u, 10 * u)), corner, corner);
    painter->drawRoundedRect(QRectF(QPointF(3 * u, 14 * u), QPointF(10 * u, 21 * u)), corner, corner);
    painter->drawEllipse(QPointF(17.5 * u, 17.5 * u), 3.5 * u, 3.5 * u);
    painter->restore();
}
