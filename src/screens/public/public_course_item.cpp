#include "screens/public/public_course_item.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/display_text.h"
#include "widgets/panel.h"
#include "widgets/row_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTextLayout>

#include <cmath>

namespace {

const QColor brandBlue(0x1754F7);
const QColor ink(0x0F172A);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor amber(0xF59E0B);

PublicCourseItem read(const PublicCourse &course, const QString &teacherFallback, const QString &durationFallback,
                      bool durationAnyKind)
{
    PublicCourseItem item;
    item.id = course.id;
    // Cut once here: the painters lay these out, and a tooltip or an
    // accessible name of a megabyte is no better.
    item.title = displayText(course.title);
    item.subtitle = displayText(course.subtitle);
    item.teacher = displayText(course.teacherName.value_or(teacherFallback));
    item.medium = displayText(course.medium);
    item.rating = QString::number(course.rating, 'f', 1);
    item.lessons = displayText(course.totalLessons);
    const bool durationShown = course.duration && (durationAnyKind || course.durationIsText);
    item.duration = displayText(durationShown ? *course.duration : durationFallback);
    item.price = wholeRupees(course.effectivePrice);
    if (course.hasDiscount)
        item.basePrice = wholeRupees(course.price);
    item.thumbnail = resolveImageUrl(course.thumbnail);
    return item;
}

// A row's texts as laid out for one width and font: a list repaints its
// rows on every scroll and hover, and the lines only change with the width.
// `maxLines` 0 is one line cut with an ellipsis.
QStringList laidOut(const QString &text, const QFont &font, int width, int maxLines)
{
    struct Entry
    {
        QString text;
        QString font;
        int width = -1;
        int maxLines = 0;
        QStringList lines;
    };
    // A screen shows a few rows of a few texts each.
    static QList<Entry> recent;
    const QString fontKey = font.key();
    for (const Entry &entry : std::as_const(recent)) {
        if (entry.width == width && entry.maxLines == maxLines && entry.text == text && entry.font == fontKey)
            return entry.lines;
    }
    if (recent.size() >= 128)
        recent.removeFirst();
    const QStringList lines = maxLines > 0 ? wrappedLines(text, font, width, maxLines)
                                           : QStringList{QFontMetrics(font).elidedText(text, Qt::ElideRight, width)};
    recent.append({text, fontKey, width, maxLines, lines});
    return lines;
}

} // namespace

QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList out;
    if (text.isEmpty() || width <= 0)
        return out;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (n == maxLines - 1 && line.textStart() + line.textLength() < text.size()) {
            out.push_back(metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        out.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return out;
}

PublicCourseItem PublicCourseItem::fromCatalogue(const PublicCourse &course)
{
    return read(course, QStringLiteral("Senior Faculty"), QStringLiteral("Self-Paced"), true);
}

PublicCourseItem PublicCourseItem::fromFeatured(const PublicCourse &course)
{
    return read(course, QStringLiteral("Faculty"), QStringLiteral("Self-Paced"), false);
}

QString wholeRupees(double amount)
{
    return QString::fromUtf8("₹") + QString::number(std::floor(amount + 0.5), 'f', 0);
}

namespace CourseRowPainter {

QRect pictureBox(const QRect &card)
{
    return {card.left() + padding, card.top() + (card.height() - thumbnail) / 2, thumbnail, thumbnail};
}

void paint(QPainter *painter, const QRect &card, const PublicCourseItem &course, const QImage &picture, bool hovered,
           bool focused)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    // A soft shadow under the card.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(15, 23, 42, 10));
    // The card's opaque inside covers the shadow, so the shadow is laid only
    // where the card lets it show: the same pixels, from a fraction of a
    // fill that the raster engine would hand to its threads.
    const QTransform &device = painter->deviceTransform();
    const bool wholePixels = device.type() <= QTransform::TxTranslate && device.dx() == std::round(device.dx())
                             && device.dy() == std::round(device.dy());
    if (wholePixels) {
        constexpr int inset = 2;
        constexpr int corner = 16 + inset;
        QRegion seen(card.adjusted(0, 0, 0, 3));
        seen -= QRegion(card.adjusted(inset, corner, -inset, -corner));
        seen -= QRegion(card.adjusted(corner, inset, -corner, -inset));
        painter->save();
        painter->setClipRegion(seen, Qt::IntersectClip);
        painter->drawRoundedRect(box.translated(0, 2), 16, 16);
        painter->restore();
    } else {
        painter->drawRoundedRect(box.translated(0, 2), 16, 16);
    }
    painter->setBrush(Qt::white);
    painter->setPen(QPen(focused ? brandBlue : (hovered ? QColor(0xBFDBFE) : QColor(0xE2E8F0)), focused ? 2 : 1));
    // A panel's border lies inside its box, as this one's does: the same
    // pixels from its kept pieces, where stroking the whole outline of every
    // row was most of a scroll step.
    if (focused)
        painter->drawRoundedRect(box, 16, 16);
    else
        Panel::paintPanel(*painter, QRectF(card), PanelLook{Qt::white, painter->pen().color(), 16.5});

    const QRect pictureRect = pictureBox(card);
    QPainterPath clip;
    clip.addRoundedRect(pictureRect, 12, 12);
    if (!picture.isNull()) {
        painter->setClipPath(clip);
        painter->drawImage(pictureRect, picture);
        painter->setClipping(false);
    } else {
        painter->fillPath(clip, QColor(0xF1F5F9));
        const int icon = 30;
        painter->drawPixmap(pictureRect.center().x() - icon / 2 + 1, pictureRect.center().y() - icon / 2 + 1,
                            Icons::pixmap(QStringLiteral("school_rounded"), lightGrey, icon, painter->device()->devicePixelRatioF()));
    }

    const int left = pictureRect.right() + 1 + 14;
    const int right = card.right() - 14;
    const int width = std::max(0, right - left);
    int y = card.top() + padding - 1;

    // The medium badge and the rating.
    const QFont badgeFont = Fonts::inter(10.5, QFont::Bold);
    const QFontMetrics badgeMetrics(badgeFont);
    const QFont ratingFont = Fonts::inter(12, QFont::Bold);
    const QFontMetrics ratingMetrics(ratingFont);
    const int ratingWidth = ratingMetrics.horizontalAdvance(course.rating) + 18;
    const QString medium = laidOut(course.medium, badgeFont, std::max(0, width - ratingWidth - 28), 0).constFirst();
    const QRect badge(left, y, badgeMetrics.horizontalAdvance(medium) + 14, badgeMetrics.height() + 6);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xEFF6FF));
    painter->drawRoundedRect(badge, 6, 6);
    painter->setFont(badgeFont);
    painter->setPen(brandBlue);
    RowPaint::drawText(painter, badge, Qt::AlignCenter, medium);
    const QRect ratingRect(right - ratingWidth, y, ratingWidth, badge.height());
    painter->drawPixmap(ratingRect.left(), ratingRect.center().y() - 7,
                        Icons::pixmap(QStringLiteral("star_rounded"), amber, 15, painter->device()->devicePixelRatioF()));
    painter->setFont(ratingFont);
    painter->setPen(ink);
    RowPaint::drawText(painter, ratingRect.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, course.rating);
    y = badge.bottom() + 5;

    // The texts are drawn from lines laid out once: the rows repeat most of
    // them, and a scroll step repaints every row in view. The struck price
    // is the painter's own, its line drawn as the painter places it.
    // The title in at most two lines, then the subtitle, the teacher and the last line.
    const QFont titleFont = Fonts::inter(14.5, QFont::Bold);
    painter->setFont(titleFont);
    painter->setPen(ink);
    const int titleStep = QFontMetrics(titleFont).lineSpacing();
    for (const QString &line : laidOut(course.title, titleFont, width, 2)) {
        RowPaint::drawText(painter, QRect(left, y, width, titleStep), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += titleStep;
    }
    y += 2;
    const auto oneLine = [&](const QString &text, const QFont &font, const QColor &color, int lineWidth) {
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(color);
        RowPaint::drawText(painter, QRect(left, y, lineWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                           laidOut(text, font, lineWidth, 0).constFirst());
        y += metrics.height() + 3;
    };
    if (!course.subtitle.isEmpty())
        oneLine(course.subtitle, Fonts::inter(12, QFont::Normal), grey, width);
    oneLine(course.teacher, Fonts::inter(12.5, QFont::DemiBold), brandBlue, width);

    // The lessons and duration at the left, the prices at the right, on the card's last line.
    const QFont priceFont = Fonts::jakarta(15, QFont::ExtraBold);
    const QFont baseFont = Fonts::inter(12, QFont::Medium);
    const QFontMetrics priceMetrics(priceFont);
    const QFontMetrics baseMetrics(baseFont);
    const int baseWidth = course.basePrice.isEmpty() ? 0 : baseMetrics.horizontalAdvance(course.basePrice) + 6;
    const int priceWidth = priceMetrics.horizontalAdvance(course.price);
    const int lineTop = std::max(y, card.bottom() - padding - priceMetrics.height() + 1);
    const QRect priceRect(right - baseWidth - priceWidth, lineTop, priceWidth, priceMetrics.height());
    painter->setFont(priceFont);
    painter->setPen(ink);
    RowPaint::drawText(painter, priceRect, Qt::AlignLeft | Qt::AlignVCenter, course.price);
    if (!course.basePrice.isEmpty()) {
        QFont struck = baseFont;
        struck.setStrikeOut(true);
        painter->setFont(struck);
        painter->setPen(lightGrey);
        painter->drawText(QRect(priceRect.right() + 7, lineTop, baseWidth, priceMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          course.basePrice);
    }
    y = lineTop;
    oneLine(course.lessons + QStringLiteral(" Lectures • ") + course.duration, Fonts::inter(12, QFont::Medium), grey,
            std::max(0, priceRect.left() - left - 10));
    painter->restore();
}

} // namespace CourseRowPainter
