#include "widgets/status_badge.h"

#include "theme/fonts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFont badgeFont()
{
    return Fonts::inter(10.5, QFont::Bold);
}

constexpr int badgePaddingH = 9;
constexpr int badgePaddingV = 4;

} // namespace

StatusBadge::StatusBadge(const QString &label, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , label_(label)
    , color_(color)
{
    setFont(badgeFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

QSize StatusBadge::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {int(std::ceil(metrics.horizontalAdvance(label_))) + 2 * badgePaddingH,
            int(std::ceil(metrics.height())) + 2 * badgePaddingV};
}

QSize StatusBadge::minimumSizeHint() const
{
    return sizeHint();
}

void StatusBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = color_;
    fill.setAlphaF(color_.alphaF() * 0.1);
    painter.setBrush(fill);
    const QRectF box(rect());
    const qreal radius = std::min<qreal>(20, box.height() / 2);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(color_);
    painter.setFont(font());
    const QRectF text = QRectF(rect()).adjusted(badgePaddingH, badgePaddingV, -badgePaddingH, -badgePaddingV);
    // Rounding in the size hint must not cut the label it was made for.
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetricsF(font()).elidedText(label_, Qt::ElideRight, text.width() + 1));
}
