/*
 * Paints an icon-only button by hand: a translucent disc while it is hovered or pressed, then the
 * focus ring, then the icon on top.
 */
#include "screens/teacher/curriculum_icon_button.h"

#include "theme/icons.h"

#include <QPainter>

namespace CurriculumViews {

namespace {

const QColor focusRing(0x93C5FD);

} // namespace

IconButton::IconButton(const QString &objectName, const QString &iconName, const QColor &color, const QString &tip)
    : icon_(Icons::icon(iconName, color))
{
    setObjectName(objectName);
    setFixedSize(34, 34);
    setToolTip(tip);
    setAccessibleName(tip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Has Qt repaint the button as the pointer enters or leaves; without it the tint could appear
    // or go late.
    setAttribute(Qt::WA_Hover);
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(15, 23, 42, isDown() ? 28 : 14));
        painter.drawEllipse(QRectF(rect()));
    }
    paintFocusRing(painter, QRectF(rect()), 17, focusRing);
    // 7 + 20 + 7 fills the fixed 34 pixels, which centres the icon.
    icon_.paint(&painter, QRect(7, 7, 20, 20));
}

} // namespace CurriculumViews
