/*
 * Draws the whole picture with plain painter calls in fixed grid units, back to front, so later
 * shapes cover earlier ones. paint() scales the painter once and every coordinate after that is a
 * grid unit. Three small lambdas draw the lines, rounded boxes and discs, and they rely on the pen
 * being off between calls. render() wraps the same drawing in a pixmap.
 */
#include "screens/teacher/teacher_illustration_painter.h"

#include "theme/fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <tuple>

namespace {

const QColor frameGrey(0xCBD5E1);
const QColor legGrey(0xD7DEE8);
const QColor ledgeGrey(0x94A3B8);
const QColor panel(0xF8FAFC);
const QColor blue(0x1754F7);
const QColor slate(0x475569);
const QColor green(0x16A34A);
const QColor leafGreen(0x22C55E);
const QColor pink(0xEC4899);
const QColor dark(0x1E293B);
const QColor skin(0xF8C9A0);
const QColor collar(0xE2E8F0);
const QColor sky(0x7DD3FC);

} // namespace

void TeacherIllustrationPainter::paint(QPainter *painter, const QSizeF &size) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // One factor serves both axes, so the picture keeps its proportions. At a width of 410 the
    // unit is 410 / 205 = 2, and the ledge that starts at x 8 lands at 16.
    const qreal unit = size.width() / designWidth;
    painter->scale(unit, unit);

    // Turns the pen off again after the line, because box and disc set just a brush and would
    // otherwise get an outline in the line's colour.
    const auto stroke = [painter](QPointF from, QPointF to, const QColor &color, qreal width) {
        painter->setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(from, to);
        painter->setPen(Qt::NoPen);
    };
    const auto box = [painter](const QRectF &area, qreal radius, const QColor &color) {
        painter->setBrush(color);
        painter->drawRoundedRect(area, radius, radius);
    };
    const auto disc = [painter](QPointF centre, qreal radius, const QColor &color) {
        painter->setBrush(color);
        painter->drawEllipse(centre, radius, radius);
    };
    painter->setPen(Qt::NoPen);

    // The easel: legs behind the board, then the board and its ledge.
    stroke({44, 104}, {30, 160}, legGrey, 4);
    stroke({116, 104}, {130, 160}, legGrey, 4);
    stroke({80, 104}, {80, 154}, legGrey, 3.5);
    box(QRectF(12, 10, 136, 98), 7, frameGrey);
    box(QRectF(16, 14, 128, 90), 5, Qt::white);
    box(QRectF(22, 20, 116, 78), 4, panel);
    box(QRectF(8, 106, 144, 6), 3, ledgeGrey);

    const struct
    {
        const char *word;
        QColor color;
        qreal size;
        int weight;
        qreal baseline;
    } words[] = {{"Teach", blue, 11, QFont::Black, 38},
                 {"Learn", slate, 10, QFont::Bold, 52},
                 {"Grow", green, 10, QFont::Bold, 65},
                 {"Together", pink, 9, QFont::ExtraBold, 77}};
    // Each word starts at x 30 and stands on its own baseline, since drawText with a point takes
    // the baseline and not the top.
    for (const auto &word : words) {
        painter->setFont(Fonts::inter(word.size, word.weight));
        painter->setPen(word.color);
        painter->drawText(QPointF(30, word.baseline), QLatin1String(word.word));
    }
    // The words left a coloured pen behind, so it is cleared before filled shapes follow.
    painter->setPen(Qt::NoPen);
    stroke({30, 86}, {66, 86}, frameGrey, 2.5);

    // Two leaves at the board's left foot.
    stroke({16, 160}, {16, 140}, green, 1.6);
    // Moving the origin to the leaf's centre before rotating turns the leaf about itself. The
    // ellipse is centred on that origin, and -32 degrees leans its tip to the left, 28 to the
    // right.
    for (const auto &[centre, angle, color] : {std::tuple{QPointF(11, 144), -32.0, leafGreen},
                                               std::tuple{QPointF(21, 138), 28.0, green}}) {
        painter->save();
        painter->translate(centre);
        painter->rotate(angle);
        painter->setBrush(color);
        painter->drawEllipse(QRectF(-4.5, -11, 9, 22));
        painter->restore();
    }

    // The teacher: body, collar and tie, then the arms, the head.
    QPainterPath body;
    body.moveTo(134, 168);
    body.lineTo(136, 116);
    body.quadTo(137, 102, 150, 100);
    body.lineTo(164, 100);
    body.quadTo(177, 102, 178, 116);
    body.lineTo(180, 168);
    body.closeSubpath();
    painter->setBrush(Qt::white);
    painter->setPen(QPen(collar, 1.2));
    painter->drawPath(body);
    painter->setPen(Qt::NoPen);
    painter->setBrush(collar);
    painter->drawPolygon(QPolygonF({QPointF(148, 100), QPointF(157, 112), QPointF(166, 100)}));
    painter->setBrush(dark);
    painter->drawPolygon(QPolygonF({QPointF(155, 106), QPointF(159, 106), QPointF(161, 128), QPointF(157, 133),
                                    QPointF(153, 128)}));

    // The arm across to the board, and the hand at its end.
    stroke({140, 110}, {120, 96}, collar, 9.5);
    // The same line drawn wider in grey and then narrower in white leaves a rim of (9.5 - 8) / 2 =
    // 0.75 units on each side.
    stroke({140, 110}, {120, 96}, Qt::white, 8);
    stroke({120, 96}, {104, 80}, Qt::white, 7);
    disc({102, 78}, 4, skin);
    // The other arm holds the tablet.
    stroke({175, 112}, {182, 132}, collar, 9.5);
    stroke({175, 112}, {182, 132}, Qt::white, 8);
    // The tablet is drawn around its own centre and tilted by 10 degrees counterclockwise. The
    // restore comes before the hand, so the hand is placed in the untilted grid and lies over the
    // tablet's edge.
    painter->save();
    painter->translate(186, 134);
    painter->rotate(-10);
    box(QRectF(-12, -16, 24, 32), 3.5, dark);
    box(QRectF(-9, -13, 18, 24), 2, sky);
    painter->restore();
    disc({180, 134}, 3.6, skin);

    // Head with hair, glasses, eyes and a smile.
    box(QRectF(153, 92, 8, 9), 2, skin);
    disc({157, 80}, 14, skin);
    QPainterPath hair;
    // The upper curve runs over the skull to the right, the lower one returns to the start as the
    // hairline, and the fill between them is the hair.
    hair.moveTo(142.5, 80);
    hair.cubicTo(141, 62, 170, 60, 171.5, 78);
    hair.cubicTo(166, 70, 152, 70, 142.5, 80);
    painter->setBrush(dark);
    painter->drawPath(hair);
    // Without a brush the glasses are bare frames and the skin shows through.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(dark, 1.6));
    painter->drawRoundedRect(QRectF(145.5, 77, 9.5, 7), 2.5, 2.5);
    painter->drawRoundedRect(QRectF(159, 77, 9.5, 7), 2.5, 2.5);
    painter->drawLine(QPointF(155, 80), QPointF(159, 80));
    painter->setPen(Qt::NoPen);
    disc({150.2, 80.5}, 1.4, dark);
    disc({163.8, 80.5}, 1.4, dark);
    painter->setPen(QPen(dark, 1.4, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock. From 200 over
    // 140 degrees it passes 270, the lowest point, which gives the smile.
    painter->drawArc(QRectF(151.5, 84, 11, 6), 200 * 16, 140 * 16);
    painter->restore();
}

QPixmap TeacherIllustrationPainter::render(const QSize &size, qreal devicePixelRatio) const
{
    // The pixmap is allocated in device pixels but painted in logical ones: 205 x 170 at a ratio
    // of 2 holds 410 x 340 pixels, and paint() still gets 205 x 170. The ratio has to be set
    // before the painter is opened for that to hold.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QSizeF(size));
    return picture;
}
