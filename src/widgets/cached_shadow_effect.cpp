#include "widgets/cached_shadow_effect.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

#include <utility>

CachedShadowEffect::CachedShadowEffect(const QColor &color, const QPointF &offset, qreal blurRadius, QObject *parent)
    : QGraphicsDropShadowEffect(parent)
{
    setColor(color);
    setOffset(offset);
    setBlurRadius(blurRadius);
}

void CachedShadowEffect::invalidate()
{
    cache_ = QPixmap();
    update();
}

void CachedShadowEffect::draw(QPainter *painter)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (painter->worldTransform().type() > QTransform::TxTranslate) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    const QSizeF size = sourceBoundingRect().size();
    if (cache_.isNull() || cacheRatio_ != ratio || cacheSize_ != size) {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull())
            return;
        // The toolkit's own shadow, drawn once into a picture of its bounds.
        QGraphicsScene scene;
        QGraphicsPixmapItem *item = scene.addPixmap(source);
        item->setPos(offset);
        auto *shadow = new QGraphicsDropShadowEffect;
        shadow->setColor(color());
        shadow->setOffset(this->offset());
        shadow->setBlurRadius(blurRadius());
        item->setGraphicsEffect(shadow);
        const QRectF bounds = boundingRectFor(QRectF(QPointF(offset), source.deviceIndependentSize())).toAlignedRect();
        QImage image((bounds.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter render(&image);
        scene.render(&render, QRectF(QPointF(0, 0), bounds.size()), bounds);
        render.end();
        cache_ = QPixmap::fromImage(std::move(image));
        cacheOrigin_ = bounds.topLeft();
        cacheRatio_ = ratio;
        cacheSize_ = size;
        ++renders_;
    }
    painter->drawPixmap(cacheOrigin_, cache_);
}
