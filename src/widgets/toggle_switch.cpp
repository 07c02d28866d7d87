/*
 * Paints a switch on top of a checkable button: a rounded track with a white thumb at its left or
 * right end. The base class keeps the checked state and paintEvent() only reads it, so the thumb
 * jumps between the ends without animation.
 */
#include "widgets/toggle_switch.h"

#include <QPainter>

namespace {

const QColor offTrack(0xCBD5E1);
const QColor focusRing(0x93C5FD);
constexpr int trackWidth = 44;
constexpr int trackHeight = 24;

} // namespace

ToggleSwitch::ToggleSwitch(QColor onColor, QWidget *parent)
    : PaintedButton(parent)
    , onColor_(onColor)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

QSize ToggleSwitch::sizeHint() const
{
    // Two pixels on each side of the track leave room for the focus ring.
    return {trackWidth + 4, trackHeight + 4};
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(2, (height() - trackHeight) / 2.0, trackWidth, trackHeight);
    QColor fill = isChecked() ? onColor_ : offTrack;
    if (!isEnabled())
        fill.setAlphaF(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, trackHeight / 2.0, trackHeight / 2.0);
    const qreal thumb = trackHeight - 6;
    // The thumb is 18 wide with a margin of 3: x is 5 when off and 46 - 3 - 18 = 25 when on.
    const qreal x = isChecked() ? track.right() - 3 - thumb : track.left() + 3;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 3, thumb, thumb));
    paintFocusRing(painter, track.adjusted(-1, -1, 1, 1), trackHeight / 2.0 + 1, focusRing);
}
