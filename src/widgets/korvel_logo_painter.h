#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

// The brand mark: three rounded squares and a circle on a 24 by 24 grid,
// filled (never stroked) in one colour. Draws the same picture for the same size.
class KorvelLogoPainter
{
public:
    explicit KorvelLogoPainter(const QColor &color = Qt::white);

    QColor color() const { return color_; }
    // Draws the mark into the area with its top left at the painter's origin.
    void paint(QPainter *painter, const QSizeF &size) const;

private:
    QColor color_;
};
