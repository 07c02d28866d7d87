/*
 * Paints one fixed picture from hard-coded shapes, back to front, so that a later shape covers the
 * earlier ones it overlaps. paint() scales the painter first, which lets the coordinates below
 * count in grid units, and render() runs paint() on a fresh pixmap. Nothing is kept between calls,
 * and the caller's painter gets its own state back at the end.
 */
#include "screens/student/student_illustration_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor white(0xFFFFFF);
const QColor pink(0xF472B6);
const QColor peach(0xFED7AA);
const QColor slate(0x334155);

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(opacity);
    return color;
}

} // namespace

void StudentIllustrationPainter::paint(QPainter *painter, const QSizeF &size) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A box 480 wide gives a unit of 2, so a disc of radius 21 comes out 42 wide from centre to
    // edge. The height is not read: the lowest shapes end at 180 units, so the box needs three
    // quarters of its width in height.
    const qreal unit = size.width() / 240.0;
    painter->scale(unit, unit);
    painter->setPen(Qt::NoPen);

    auto roundedBox = [painter](QPointF from, QPointF to, qreal radius, const QColor &color) {
        painter->setBrush(color);
        painter->drawRoundedRect(QRectF(from, to), radius, radius);
    };
    auto disc = [painter](QPointF centre, qreal radius, const QColor &color) {
        painter->setBrush(color);
        painter->drawEllipse(centre, radius, radius);
    };
    auto polygon = [painter](std::initializer_list<QPointF> points, const QColor &color) {
        painter->setBrush(color);
        painter->drawPolygon(QPolygonF(QList<QPointF>(points)));
    };

    roundedBox({15, 158}, {225, 165}, 3.5, white);
    roundedBox({40, 165}, {46, 180}, 2, withOpacity(white, 0.8));
    roundedBox({190, 165}, {196, 180}, 2, withOpacity(white, 0.8));
    disc({204, 128}, 8, withOpacity(QColor(0x34D399), 0.5));

    QPainterPath torso({82, 158});
    torso.cubicTo({86, 126}, {96, 102}, {120, 102});
    torso.cubicTo({144, 102}, {154, 126}, {158, 158});
    torso.closeSubpath();
    painter->fillPath(torso, pink);

    polygon({{113, 96}, {127, 96}, {123, 108}, {117, 108}}, QColor(0xFBCFE8));
    disc({120, 74}, 21, peach);

    QPainterPath hair({100, 70});
    hair.cubicTo({100, 52}, {110, 46}, {124, 46});
    hair.cubicTo({138, 46}, {142, 56}, {142, 68});
    hair.cubicTo({142, 72}, {140, 74}, {138, 74});
    hair.cubicTo({136, 64}, {130, 58}, {122, 58});
    hair.cubicTo({114, 58}, {108, 64}, {106, 72});
    hair.closeSubpath();
    painter->fillPath(hair, QColor(0x1E293B));

    disc({114, 73}, 1.8, slate);
    disc({126, 73}, 1.8, slate);

    painter->setBrush(Qt::NoBrush);
    QPainterPath smile({117, 79});
    smile.quadTo({120, 83}, {123, 79});
    painter->strokePath(smile, QPen(slate, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    QPainterPath arm({86, 132});
    arm.lineTo({108, 154});
    arm.lineTo({132, 154});
    painter->strokePath(arm, QPen(pink, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    painter->setPen(Qt::NoPen);
    // The radius is half the arm's pen width of 9, so the disc exactly covers the round cap at the
    // arm's end.
    disc({132, 154}, 4.5, peach);
    roundedBox({78, 155}, {120, 158}, 1.5, QColor(0xCBD5E1));
    polygon({{84, 155}, {74, 124}, {108, 124}, {98, 155}}, white);
    polygon({{85, 153}, {76, 126}, {106, 126}, {97, 153}}, QColor(0x38BDF8));
    disc({91, 139}, 2.5, white);
    painter->restore();
}

QPixmap StudentIllustrationPainter::render(const QSize &size, qreal devicePixelRatio) const
{
    // 240 by 180 at a ratio of 2 makes 480 by 360 device pixels, while paint() still works in
    // logical units.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QSizeF(size));
    return pixmap;
}
