/*
 * Draws a three-quarter arc and turns it by a timer that repaints the widget on each tick. The
 * timer runs from the show event to the hide event, so a hidden spinner costs no ticks, and it
 * resumes at the angle where it stopped.
 */
#include "widgets/spinner.h"

#include <QPainter>
#include <QTimer>

Spinner::Spinner(QColor color, int diameter, QWidget *parent)
    : QWidget(parent)
    , color_(color)
    , diameter_(diameter)
    , timer_(new QTimer(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tr("Loading"));
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, [this] {
        // 60 steps of 16 ms make a turn, a little under a second.
        angle_ = (angle_ + 6) % 360;
        update();
    });
}

QSize Spinner::sizeHint() const
{
    return {diameter_, diameter_};
}

void Spinner::setColor(QColor color)
{
    color_ = color;
    update();
}

void Spinner::showEvent(QShowEvent *event)
{
    timer_->start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent *event)
{
    timer_->stop();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = qMax(2.0, diameter_ / 9.0);
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QPen pen(color_, stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Angles are in sixteenths of a degree, counter-clockwise when positive, so the minus turns
    // the arc clockwise.
    painter.drawArc(box, -angle_ * 16, 270 * 16);
}
