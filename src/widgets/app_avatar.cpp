/*
 * Fixes itself to a square of the given size and paints a circle across it, with the text, also
 * its accessible name, centred on top.
 */
#include "widgets/app_avatar.h"

#include "theme/fonts.h"

#include <QPainter>

AppAvatar::AppAvatar(const QString &text, int size, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , text_(text.toUpper())
    , size_(size)
    , color_(color)
{
    setFixedSize(size, size);
    // The letters scale with the circle: a size of 40 gives 16.
    setFont(Fonts::inter(size * 0.4, QFont::ExtraBold));
    setAccessibleName(text_);
}

QSize AppAvatar::sizeHint() const
{
    return {size_, size_};
}

void AppAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(0, 0, size_, size_));
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(QRectF(0, 0, size_, size_), Qt::AlignCenter | Qt::TextSingleLine, text_);
}
