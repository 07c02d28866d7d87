/*
 * Paints a rounded, tinted pill around a label and works out how much of the label fits. The size
 * hints come from the font and the label, while shownLabel() cuts the text to the width actually
 * granted. Whether it is cut depends on both label and width, so setLabel() and resizeEvent() each
 * refresh the tooltip.
 */
#include "widgets/status_badge.h"

#include "theme/fonts.h"
#include "widgets/display_text.h"
#include "widgets/service_text.h"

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
// The narrowest a long label gets: the short ones the kit sets ("Passed",
// "Free Preview") always stand whole.
constexpr int leastLabelWidth = 120;

} // namespace

StatusBadge::StatusBadge(const QString &label, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , label_(displayText(label))
    , color_(color)
{
    setFont(badgeFont());
    // Maximum lets a layout shrink the badge below its hint, but not stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(label_);
}

void StatusBadge::setLabel(const QString &label)
{
    const QString shown = displayText(label);
    // Compared after displayText(), so labels that shorten to the same text cause no new layout.
    if (shown == label_)
        return;
    label_ = shown;
    setAccessibleName(label_);
    // The new label may leave the size unchanged, and then no resize event would refresh the
    // tooltip.
    setToolTip(isElided() ? ServiceText::plainTip(label_) : QString());
    updateGeometry();
    update();
}

QSize StatusBadge::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal label = std::min<qreal>(metrics.horizontalAdvance(label_), widestLabel);
    return {int(std::ceil(label)) + 2 * badgePaddingH, int(std::ceil(metrics.height())) + 2 * badgePaddingV};
}

QSize StatusBadge::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    // A label 300 pixels wide has a hint of 318 and may shrink to 138; one of 50 stays at 68.
    return {std::min(whole.width(), leastLabelWidth + 2 * badgePaddingH), whole.height()};
}

QRectF StatusBadge::textBox() const
{
    return QRectF(rect()).adjusted(badgePaddingH, badgePaddingV, -badgePaddingH, -badgePaddingV);
}

QString StatusBadge::shownLabel() const
{
    // Rounding in the size hint must not cut the label it was made for.
    return QFontMetricsF(font()).elidedText(label_, Qt::ElideRight, textBox().width() + 1);
}

bool StatusBadge::isElided() const
{
    return shownLabel() != label_;
}

void StatusBadge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setToolTip(isElided() ? ServiceText::plainTip(label_) : QString());
}

void StatusBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = color_;
    // Scales the colour's own alpha: 0.5 becomes 0.05.
    fill.setAlphaF(color_.alphaF() * 0.1);
    painter.setBrush(fill);
    const QRectF box(rect());
    const qreal radius = std::min<qreal>(20, box.height() / 2);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(textBox(), Qt::AlignCenter | Qt::TextSingleLine, shownLabel());
}
