/*
 * Paints a square tile of fixed edge and leaves the mark in its middle to the logo painter.
 */
#include "widgets/korvel_brand_logo.h"

#include "widgets/cached_shadow_effect.h"
#include "widgets/korvel_logo_painter.h"

#include <QPainter>

namespace {

const QColor brandBlue(0x17, 0x54, 0xF7);

} // namespace

KorvelBrandLogo::KorvelBrandLogo(int size, QWidget *parent)
    : QWidget(parent)
    , size_(size)
{
    setFixedSize(size, size);
    setGraphicsEffect(new CachedShadowEffect(QColor(0x17, 0x54, 0xF7, 0x33), QPointF(0, 3), 8, this));
}

QSize KorvelBrandLogo::sizeHint() const
{
    return {size_, size_};
}

void KorvelBrandLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brandBlue);
    painter.drawRoundedRect(QRectF(0, 0, size_, size_), cornerRadius, cornerRadius);

    // An edge of 40 gives a mark of 22 with 9 left on each side. The painter is moved because the
    // mark is drawn from the origin.
    const qreal mark = size_ * 0.55;
    painter.translate((size_ - mark) / 2, (size_ - mark) / 2);
    KorvelLogoPainter(Qt::white).paint(&painter, QSizeF(mark, mark));
}
