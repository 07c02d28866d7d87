#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

// Small painting steps the messages centre's delegates share.
namespace TeacherMessagesPainting {

qreal ratioOf(const QPainter *painter);
QString elide(const QString &text, const QFont &font, int width);
int advance(const QFont &font, const QString &text);
// A small rounded tag of one line; returns its width.
int paintTag(QPainter &painter, const QPointF &topLeft, const QString &text, const QFont &font, const QColor &fill,
             const QColor &color, int height = 18);
void paintIcon(QPainter &painter, const QString &name, const QColor &color, int size, const QPointF &at);

} // namespace TeacherMessagesPainting
