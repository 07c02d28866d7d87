/*
 * Draws text tags and icons and measures text for delegates, holding no state of its own. Tags get
 * their width from the same measuring helper that callers can use, so a layout can be worked out
 * before painting.
 */
#include "screens/teacher/teacher_messages_painting.h"

#include "theme/icons.h"
#include "widgets/display_text.h"
#include "widgets/row_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace TeacherMessagesPainting {

qreal ratioOf(const QPainter *painter)
{
    return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

QString elide(const QString &text, const QFont &font, int width)
{
    return RowPaint::elidedText(font, displayText(text), qMax(0, width));
}

int advance(const QFont &font, const QString &text)
{
    return qRound(RowPaint::textWidth(font, text));
}

int paintTag(QPainter &painter, const QPointF &topLeft, const QString &text, const QFont &font, const QColor &fill,
             const QColor &color, int height)
{
    // Adds 7 pixels of room on each side: text 40 wide gives a tag 54 wide.
    const int width = advance(font, text) + 14;
    const QRectF box(topLeft, QSizeF(width, height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, height / 2.0, height / 2.0);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
    return width;
}

void paintIcon(QPainter &painter, const QString &name, const QColor &color, int size, const QPointF &at)
{
    // The pixmap is requested for the device's pixel ratio, so icons stay sharp on scaled screens.
    painter.drawPixmap(at, Icons::pixmap(name, color, size, ratioOf(&painter)));
}

} // namespace TeacherMessagesPainting
