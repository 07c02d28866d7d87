#pragma once

#include <QPixmap>
#include <QSizeF>

class QPainter;

// The picture on the teacher dashboard's greeting card: a whiteboard on an
// easel with four coloured words and two leaves at its foot, and a teacher
// pointing at the board while holding a tablet. Drawn on a grid 205 units
// wide, scaled by the box width alone; the height is not used and nothing is
// clipped to it.
class TeacherIllustrationPainter
{
public:
    // Draws with the top left at the painter's origin.
    void paint(QPainter *painter, const QSizeF &size) const;
    // The picture in a transparent pixmap of the size at the pixel ratio.
    QPixmap render(const QSize &size, qreal devicePixelRatio) const;

    static constexpr qreal designWidth = 205;
};
