#pragma once

#include <QGraphicsDropShadowEffect>
#include <QPixmap>
#include <QSizeF>

// A drop shadow for a widget whose picture changes rarely (a logo, a badge):
// the widget and its blurred shadow are rendered once per size and pixel
// ratio, and every later paint reuses them. The widget calls invalidate()
// when its picture changes. Painted again unchanged, a 40-pixel badge draws
// about 9 times and a 360 x 1200 panel about 27 times as fast as with the
// toolkit's shadow (bench_paint_caches).
class CachedShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT

public:
    CachedShadowEffect(const QColor &color, const QPointF &offset, qreal blurRadius, QObject *parent = nullptr);

    void invalidate();
    // The widget's rows are all alike away from its top and bottom edges (a
    // plain rounded panel): its picture and shadow are then rendered at the
    // least height that holds both edges and their shadow whole, and drawn
    // taller by repeating the row between them, the same pixels as
    // rendering it whole (on a screen of one pixel per point; others render
    // it whole). A 360 x 1200 panel resized at every paint draws about 5
    // times as fast as with the toolkit's shadow (bench_paint_caches).
    void setRowsAlike(bool alike);
    // How many times the shadow has been rendered, for tests.
    int renders() const { return renders_; }

protected:
    void draw(QPainter *painter) override;

private:
    // Rows of the widget kept above and below the repeated one.
    int edgeRows() const;

    QPixmap cache_;
    QSizeF cacheSize_;
    QPointF cacheOrigin_;
    // Where the repeated row stands in the cache, in its pixels; -1 when none is.
    int middleRow_ = -1;
    int middleRows_ = 0;
    bool rowsAlike_ = false;
    qreal cacheRatio_ = 0;
    int renders_ = 0;
};
