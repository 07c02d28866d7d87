#include "widgets/toggle_switch.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QColor accent, QWidget *parent)
    : PaintedButton(parent)
    , accent_(accent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    return QSize(46, 28);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    const qreal radius = track.height() / 2;
    const bool on = isChecked();
    QColor fill = on ? accent_ : QColor(0xCBD5E1);
    if (!isEnabled())
        fill.setAlphaF(0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);
    const qreal thumb = track.height() - 4;
    const qreal x = on ? track.right() - 2 - thumb : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, thumb, thumb));
    if (keyboardFocus())
        paintFocusRing(painter, track.adjusted(-2, -2, 2, 2), radius + 2, QColor(0x93C5FD));
}
