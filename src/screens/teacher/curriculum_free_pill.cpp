/*
 * Paints a small pill, an icon and a short label on a rounded ground, at a fixed size worked out
 * once from the font's metrics.
 */
#include "screens/teacher/curriculum_free_pill.h"

#include "theme/fonts.h"
#include "theme/icons.h"

#include <QPainter>

#include <algorithm>

namespace CurriculumViews {

namespace {

const QColor green(0x16A34A);

} // namespace

FreePill::FreePill()
    : font_(Fonts::inter(10.5, QFont::Bold))
    , icon_(Icons::icon(QStringLiteral("play_arrow_rounded"), green))
{
    setObjectName(QStringLiteral("freePreviewPill"));
    setAccessibleName(label());
    const QFontMetrics metrics(font_);
    // Across: 6 of padding, the 12-pixel icon, a gap of 3, the text, then 8 of padding.
    // paintEvent() repeats these offsets and starts the text at 21, so change both together.
    setFixedSize(6 + 12 + 3 + metrics.horizontalAdvance(label()) + 8, std::max(12, metrics.height()) + 4);
}

void FreePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xDCFCE7));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    icon_.paint(&painter, QRect(6, (height() - 12) / 2, 12, 12));
    painter.setPen(green);
    painter.setFont(font_);
    painter.drawText(rect().adjusted(6 + 12 + 3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label());
}

} // namespace CurriculumViews
