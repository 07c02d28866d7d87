#pragma once

#include <QGraphicsDropShadowEffect>
#include <QPixmap>
#include <QSizeF>

// A drop shadow for a widget whose picture changes rarely (a logo, a badge):
// the widget and its blurred shadow are rendered once per size and pixel
// ratio, and every later paint reuses them. The widget calls invalidate()
// when its picture changes.
class CachedShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT

public:
    CachedShadowEffect(const QColor &color, const QPointF &offset, qreal blurRadius, QObject *parent = nullptr);

    void invalidate();
    // How many times the shadow has been rendered, for tests.
    int renders() const { return renders_; }

protected:
    void draw(QPainter *painter) override;

private:
    QPixmap cache_;
    QSizeF cacheSize_;
    QPointF cacheOrigin_;
    qreal cacheRatio_ = 0;
    int renders_ = 0;
};
