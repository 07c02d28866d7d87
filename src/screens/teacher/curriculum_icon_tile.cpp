/*
 * Paints an icon centred on a rounded square, whose size is fixed at construction while its icon
 * and colours can be replaced later through setLook().
 */
#include "screens/teacher/curriculum_icon_tile.h"

#include "theme/icons.h"

#include <QPainter>

namespace CurriculumViews {

IconTile::IconTile(const QString &iconName, int size, int iconSize, const QColor &fill, const QColor &color,
                   const QColor &border)
    : iconSize_(iconSize)
{
    setFixedSize(size, size);
    setLook(iconName, fill, color, border);
}

void IconTile::setLook(const QString &iconName, const QColor &fill, const QColor &color, const QColor &border)
{
    icon_ = Icons::icon(iconName, color);
    fill_ = fill;
    border_ = border;
    update();
}

void IconTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An invalid border colour, the default, means no outline.
    painter.setPen(border_.isValid() ? QPen(border_, 1) : QPen(Qt::NoPen));
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // A 36-pixel tile with a 20-pixel icon gives (36 - 20) / 2 = 8 on each side.
    const int offset = (width() - iconSize_) / 2;
    icon_.paint(&painter, QRect(offset, offset, iconSize_, iconSize_));
}

} // namespace CurriculumViews
