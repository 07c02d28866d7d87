/*
 * Paints a circular gauge through a cached pixmap and leaves the text in its middle to a child
 * widget. A changed fraction empties the cache and asks for a repaint; the paint event draws the
 * ring anew only when the cache does not match the widget's size in device pixels, and otherwise
 * just copies it.
 */
#include "widgets/progress_ring.h"

#include "widgets/captioned_figure.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

CaptionedFigure::Style figureLook()
{
    CaptionedFigure::Style look;
    look.caption.alignment = Qt::AlignHCenter;
    look.value.alignment = Qt::AlignHCenter;
    look.arrangement = CaptionedFigure::Arrangement::valueAbove;
    look.upperCaseCaption = true;
    return look;
}

} // namespace

ProgressRing::ProgressRing(int diameter, RingLook look, QWidget *parent)
    : QWidget(parent)
    , look_(look)
    , figure_(new CaptionedFigure(QString(), QString(), figureLook(), this))
    , number_(figure_->valueLabel())
    , caption_(figure_->captionLabel())
{
    setFixedSize(diameter, diameter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(int(look.stroke), int(look.stroke), int(look.stroke), int(look.stroke));
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(figure_);
    column->addStretch(1);
}

void ProgressRing::setFigure(const QString &number, const QString &caption)
{
    figure_->setCaption(caption);
    figure_->setValue(number);
}

void ProgressRing::setFraction(qreal fraction)
{
    fraction = std::clamp<qreal>(fraction, 0, 1);
    // Compared after clamping, so 1.2 on a full ring keeps the cache.
    if (fraction == fraction_)
        return;
    fraction_ = fraction;
    // A null pixmap has size 0 by 0, which makes the next paint event draw again.
    cache_ = QPixmap();
    update();
}

void ProgressRing::paintRing(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path. With a diameter of 100 and a stroke of 8 the box runs from 4
    // to 96, and the stroke just reaches the edges.
    const qreal half = look_.stroke / 2;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    QPen pen(look_.track, look_.stroke);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
    if (fraction_ <= 0)
        return;
    pen.setColor(look_.arc);
    pen.setCapStyle(look_.roundEnds ? Qt::RoundCap : Qt::FlatCap);
    // Qt measures arcs in sixteenths of a degree: a fraction of 0.25 spans 0.25 * 360 * 16 = 1440.
    painter.setPen(pen);
    // From twelve o'clock, clockwise (Qt counts angles counter-clockwise).
    if (fraction_ >= 1)
        painter.drawEllipse(box);
    else
        painter.drawArc(box, 90 * 16, -int(std::round(fraction_ * 360 * 16)));
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (cache_.size() != pixels) {
        cache_ = QPixmap(pixels);
        // Set before the painter opens, so paintRing() can draw in the widget's logical
        // coordinates.
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter painter(&cache_);
        paintRing(painter);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
}
