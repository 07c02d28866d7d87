#pragma once

#include <QString>

#include <functional>

class QColor;
class QFont;
class QPainter;
class QPoint;
class QRect;
class QRectF;

// What an item view's delegate paints in its rows, the same pixels as
// QPainter's own calls at a fraction of their cost.
//
// Texts are laid out once and drawn from their glyphs after. Laying out a
// line (shaping it) costs about twice what drawing it does, and a long
// list's rows repeat most of their texts (a course, a status, a date, a
// figure), so a row scrolled into view lays out only what it does not share
// with the rows before it. The most recent lines are kept, a few hundred
// kilobytes at most.
class RowPaint
{
public:
    // What QPainter::drawText(box, flags, text) draws for a line of text, in
    // the painter's font and pen: the same place, the same glyphs.
    static void drawText(QPainter *painter, const QRectF &box, int flags, const QString &text);
    // The same, the text cut with an ellipsis at its end where it is wider
    // than the box, as QFontMetrics::elidedText cuts it.
    static void drawElidedText(QPainter *painter, const QRectF &box, int flags, const QString &text);
    // The text's width on one line in the font, as drawn.
    static qreal textWidth(const QFont &font, const QString &text);
    // The text, cut with an ellipsis at its end where it is wider than `width`.
    static QString elidedText(const QFont &font, const QString &text, int width);

    // What a pen one pixel wide in the colour draws from one end to the
    // other (both on one row of pixels), filled instead of stroked where
    // the device's pixels are the painter's: a stroked line costs as much
    // as a text. The painter's pen and brush stay as they were.
    static void drawRule(QPainter *painter, const QPoint &from, const QPoint &to, const QColor &color);

    // What `paint` draws in `place` (given it in the painter's coordinates),
    // over ground that is `background` alone there, drawn once into a
    // picture of that ground and laid from it after: a pill or a button that
    // row after row repeats costs its rounded outline once. `key` names the
    // drawing: one key, one drawing, whatever the place. Painted in place
    // where the picture could differ (a place off the device's whole pixels,
    // a scale, a see-through ground or painter). A ground of Qt::transparent
    // lays the picture over whatever is there: the same pixels for a drawing
    // in one opaque colour, see-through only at its outline's edge, with the
    // rest it draws inside that colour (an avatar, a solid pill).
    static void drawKept(QPainter *painter, const QRect &place, const QColor &background, const QString &key,
                         const std::function<void(QPainter *, const QRect &)> &paint);
    // The same for a box that may stand off whole pixels: painted in place there.
    static void drawKept(QPainter *painter, const QRectF &box, const QColor &background, const QString &key,
                         const std::function<void(QPainter *, const QRectF &)> &paint);
    // Whether drawKept lays from its pictures (the default) or paints in
    // place always, so a view's pixels can be held against the painting.
    static void setKeepsPieces(bool keeps);
};
