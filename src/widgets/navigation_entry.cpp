/*
 * Paints a selectable entry, an icon centred in a rounded indicator with a label below it. The
 * checked state picks colours, icon size and font weight, while the Style gives the measures. All
 * positions are worked out anew from the current size on each paint.
 */
#include "widgets/navigation_entry.h"

#include "theme/fonts.h"
#include "theme/icons.h"

#include <QPainter>

namespace {

const QColor idleIcon(0x94A3B8);
const QColor idleLabel(0x64748B);

QColor tenPercent(QColor color)
{
    // The colour is a copy, so the caller's accent keeps its own alpha.
    color.setAlphaF(0.10);
    return color;
}

} // namespace

NavigationEntry::NavigationEntry(const QString &icon, const QString &label, QColor accent, Style look, QWidget *parent)
    : NavigationTab(parent)
    , icon_(icon)
    , accent_(accent)
    , look_(look)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(look.height);
}

QSize NavigationEntry::sizeHint() const
{
    return {look_.width, look_.height};
}

void NavigationEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const QFont font = Fonts::inter(look_.labelSize, selected ? QFont::ExtraBold : QFont::DemiBold);
    const QFontMetrics metrics(font);
    const int block = look_.indicator.height() + 4 + metrics.height();
    // Indicator, a gap of 4 and the label are centred as one block: heights of 32 and 16 make 52,
    // which starts at 14 in an entry 80 high.
    const int top = (height() - block) / 2;
    const QRectF indicator(QPointF((width() - look_.indicator.width()) / 2.0, top), QSizeF(look_.indicator));
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tenPercent(accent_));
        painter.drawRoundedRect(indicator, indicator.height() / 2, indicator.height() / 2);
    }
    if (hasFocus()) {
        painter.setPen(QPen(accent_, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The focus ring lies one pixel outside the indicator, and its radius grows by the same
        // pixel to keep the curves parallel. It has no brush, so the selected fill stays visible.
        painter.drawRoundedRect(indicator.adjusted(-1, -1, 1, 1), indicator.height() / 2 + 1, indicator.height() / 2 + 1);
    }
    const int size = selected ? look_.selectedIcon : look_.idleIcon;
    const QPixmap glyph = Icons::pixmap(icon_, selected ? accent_ : idleIcon, size, devicePixelRatioF());
    painter.drawPixmap(QPointF(indicator.center().x() - size / 2.0, indicator.center().y() - size / 2.0), glyph);
    painter.setFont(font);
    painter.setPen(selected ? accent_ : idleLabel);
    const QRect labelArea(0, top + look_.indicator.height() + 4, width(), metrics.height());
    painter.drawText(labelArea, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(text(), Qt::ElideRight, width()));
}
