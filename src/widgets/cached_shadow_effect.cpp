#include "widgets/cached_shadow_effect.h"

#include <QPainter>
#include <QWidget>

#include <cmath>
#include <utility>

namespace {

// Shows one picture and nothing else, for the toolkit's shadow to be drawn
// around it. A plain widget rather than a graphics scene: nothing else in the
// client runs the scene's code, which cost the start about 0.4 MiB.
class PictureView final : public QWidget
{
public:
    PictureView(QPixmap picture, QWidget *parent)
        : QWidget(parent)
        , picture_(std::move(picture))
    {
        resize(picture_.deviceIndependentSize().toSize());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
};

} // namespace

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

void CachedShadowEffect::setRowsAlike(bool alike)
{
    rowsAlike_ = alike;
    invalidate();
}

int CachedShadowEffect::edgeRows() const
{
    // Well past the reach of the blur from either edge, and past any corner.
    return int(std::ceil(blurRadius() * 5 + std::abs(offset().y()))) + 32;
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
        QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull())
            return;
        // A tall widget of alike rows: its edges around one middle row.
        const int edge = int(edgeRows() * ratio);
        // One middle row, or two where the blur needs the picture's height
        // to keep its evenness for the bottom edge to come out the same. On
        // a screen of more than one pixel per point the blur does not come
        // out the same: the picture is rendered whole there.
        const int middle = 1 + (source.height() - 2 * edge - 1) % 2;
        const bool shortened = rowsAlike_ && ratio == 1.0 && source.height() > 2 * edge + middle;
        if (shortened) {
            QPixmap shorter(source.width(), 2 * edge + middle);
            shorter.setDevicePixelRatio(source.devicePixelRatio());
            shorter.fill(Qt::transparent);
            QPainter cut(&shorter);
            cut.setCompositionMode(QPainter::CompositionMode_Source);
            const qreal r = source.devicePixelRatio();
            const qreal w = source.width() / r;
            cut.drawPixmap(QRectF(0, 0, w, (edge + middle) / r), source, QRectF(0, 0, source.width(), edge + middle));
            cut.drawPixmap(QRectF(0, (edge + middle) / r, w, edge / r), source,
                           QRectF(0, source.height() - edge, source.width(), edge));
            cut.end();
            source = shorter;
        }
        middleRows_ = shortened ? middle : 0;
        // The toolkit's own shadow, drawn once into a picture of its bounds
        // around the picture standing where it stands in them.
        const QRect bounds = boundingRectFor(QRectF(QPointF(offset), source.deviceIndependentSize())).toAlignedRect();
        QImage image(bounds.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QWidget frame;
            frame.resize(bounds.size());
            auto *picture = new PictureView(source, &frame);
            picture->move(offset - bounds.topLeft());
            auto *shadow = new QGraphicsDropShadowEffect(picture);
            shadow->setColor(color());
            shadow->setOffset(this->offset());
            shadow->setBlurRadius(blurRadius());
            picture->setGraphicsEffect(shadow);
            frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        cache_ = QPixmap::fromImage(std::move(image));
        cacheOrigin_ = bounds.topLeft();
        cacheRatio_ = ratio;
        cacheSize_ = size;
        middleRow_ = shortened ? int((offset.y() - bounds.top()) * ratio) + edge : -1;
        ++renders_;
    }
    if (middleRow_ < 0) {
        painter->drawPixmap(cacheOrigin_, cache_);
        return;
    }
    // The top, the middle row as many times as the widget is taller, the bottom.
    const qreal r = cache_.devicePixelRatio();
    const qreal w = cache_.width() / r;
    const qreal top = middleRow_ / r;
    const qreal repeated = size.height() - 2 * int(edgeRows() * r) / r;
    const qreal bottom = (cache_.height() - middleRow_ - middleRows_) / r;
    painter->drawPixmap(QRectF(cacheOrigin_, QSizeF(w, top)), cache_, QRectF(0, 0, cache_.width(), middleRow_));
    const QPixmap row = cache_.copy(0, middleRow_, cache_.width(), 1);
    painter->drawTiledPixmap(QRectF(cacheOrigin_.x(), cacheOrigin_.y() + top, w, repeated), row);
    painter->drawPixmap(QRectF(QPointF(cacheOrigin_.x(), cacheOrigin_.y() + top + repeated), QSizeF(w, bottom)), cache_,
                        QRectF(0, middleRow_ + middleRows_, cache_.width(), cache_.height() - middleRow_ - middleRows_));
}
