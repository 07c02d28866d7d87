#pragma once

#include <QPixmap>
#include <QSizeF>

class QPainter;

// The picture on the dashboard's greeting card: a student in a pink top at a
// white desk with an open laptop, and a pale green plant. Drawn on a grid 240
// units wide, scaled by the box width alone; always the same picture.
class StudentIllustrationPainter
{
public:
    // Draws into the box with its top left at the painter's origin.
    void paint(QPainter *painter, const QSizeF &size) const;
    // The picture in a transparent pixmap of the size at the pixel ratio.
    QPixmap render(const QSize &size, qreal devicePixelRatio) const;
};
