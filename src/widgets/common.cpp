/*
 * Builds small display widgets that paint themselves: a bordered card, an empty-list placeholder,
 * a pill, a round avatar and a logo tile. Colours, fonts and sizes are fixed at construction, and
 * the paint handlers read them back together with the current rect. A card with narrow padding
 * also puts a clip effect on its child, so the child's painting passes through an off-screen
 * picture masked by the card's shape. The logo tile fills its own background, then hands its
 * painter to the mark painter, which draws from the origin it is given.
 */
#include "widgets/common.h"

#include "theme/fonts.h"
#include "theme/icons.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor brandBlue(0x17, 0x54, 0xF7);
const QColor cardBorder(0xE2, 0xE8, 0xF0);

// Content closer to the edge than this could cross the rounded corner.
constexpr int clipFreePadding = 8;

// Clips what its widget draws to a rounded rectangle, anti-aliased: the
// widget is drawn into a picture, which is then masked by the shape.
class RoundedClipEffect final : public QGraphicsEffect
{
public:
    // The parent has to be the widget that wears the effect: draw() reads the content's position
    // from parent(), while the card gives the shape.
    RoundedClipEffect(QWidget *card, QObject *parent)
        : QGraphicsEffect(parent)
        , card_(card)
    {
    }

protected:
    void draw(QPainter *painter) override
    {
        auto *content = qobject_cast<QWidget *>(parent());
        QPoint offset;
        // NoPad keeps the picture to the content's own bounds. The offset receives its top left in
        // the painter's logical coordinates, needed both to place the mask and to draw the result
        // back.
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull() || !card_ || !content)
            return;
        // The shape just inside the card's border, in the content's coordinates.
        const QRectF inner = QRectF(card_->rect()).adjusted(1, 1, -1, -1).translated(-content->pos());
        // With a 300 by 200 card and its child at (1, 1), the inner shape is (0, 0, 298, 198) in
        // the child's coordinates, with radius 20 - 1 = 19 to stay concentric with the outer
        // corner.
        QPainterPath shape;
        const qreal radius = CardContainer::radius - 1;
        shape.addRoundedRect(inner, radius, radius);

        // The size is in device pixels, so the ratio is copied too: at ratio 2 an image 200 pixels
        // wide spans 100 logical units, and the shape lands in the right place. A new QImage holds
        // undefined pixels until it is filled.
        QImage clipped(source.size(), QImage::Format_ARGB32_Premultiplied);
        clipped.setDevicePixelRatio(source.devicePixelRatio());
        clipped.fill(Qt::transparent);
        QPainter mask(&clipped);
        mask.setRenderHint(QPainter::Antialiasing);
        mask.fillPath(shape.translated(-offset), Qt::black);
        // SourceIn keeps the content in proportion to the alpha already there: a half-covered edge
        // pixel gives half-transparent content. The black of the mask never shows.
        mask.setCompositionMode(QPainter::CompositionMode_SourceIn);
        mask.drawPixmap(0, 0, source);
        mask.end();
        painter->drawImage(offset, clipped);
    }

private:
    // Becomes null when the card is destroyed, which draw() checks.
    QPointer<QWidget> card_;
};

// The pale rounded tile that holds the empty state's icon.
class IconTile final : public QWidget
{
public:
    IconTile(const QString &iconName, QWidget *parent)
        : QWidget(parent)
        , icon_(Icons::icon(iconName, QColor(0x94, 0xA3, 0xB8)))
    {
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xF1, 0xF5, 0xF9));
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
        // The 28-pixel icon is centred in the 64-pixel tile: (64 - 28) / 2 = 18.
        icon_.paint(&painter, QRect(18, 18, 28, 28));
    }

private:
    QIcon icon_;
};

void setTextColor(QLabel *label, const QColor &color)
{
    // Changes a copy of the label's own palette, so the other colour roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

CardContainer::CardContainer(QWidget *child, const QMargins &padding, QWidget *parent)
    : QWidget(parent)
    , child_(child)
    , padding_(padding)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // One extra pixel a side keeps the child off the border, even with zero padding.
    layout->setContentsMargins(padding + QMargins(1, 1, 1, 1));
    if (child) {
        layout->addWidget(child);
        // The narrowest side decides: padding of 24, 0, 24, 24 gives 0 and is clipped. A widget
        // holds one graphics effect and setting another deletes the first, so a child that brings
        // its own keeps it and goes unclipped.
        const int nearest = std::min({padding.left(), padding.top(), padding.right(), padding.bottom()});
        if (nearest < clipFreePadding && !child->graphicsEffect())
            child->setGraphicsEffect(new RoundedClipEffect(this, child));
    }
}

CardContainer::CardContainer(QWidget *child, int padding, QWidget *parent)
    : CardContainer(child, QMargins(padding, padding, padding, padding), parent)
{
}

void CardContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen straddles its path, so insetting by half a pixel puts the line exactly on the
    // outermost pixel.
    painter.setPen(QPen(cardBorder, 1));
    painter.setBrush(Qt::white);
    // The border lies inside the box.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
}

EmptyState::EmptyState(const QString &iconName, const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , title_(new QLabel(title, this))
    , message_(new QLabel(message, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 48, 0, 48);
    layout->setSpacing(0);
    layout->addWidget(new IconTile(iconName, this), 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    // Plain text shows markup in the given string literally instead of rendering it.
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(Fonts::inter(14, QFont::ExtraBold));
    title_->setAlignment(Qt::AlignHCenter);
    title_->setWordWrap(true);
    setTextColor(title_, QColor(0x1E, 0x29, 0x3B));
    layout->addWidget(title_);
    layout->addSpacing(4);

    message_->setTextFormat(Qt::PlainText);
    message_->setFont(Fonts::inter(12.5));
    message_->setAlignment(Qt::AlignHCenter);
    message_->setWordWrap(true);
    setTextColor(message_, QColor(0x64, 0x74, 0x8B));
    layout->addWidget(message_);
}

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
    // sizeHint() and paintEvent() both measure with font(), so it is set here once for both.
    setFont(badgeFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

QSize StatusBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A text 40 wide and 13 high gives 58 by 21.
    return {metrics.horizontalAdvance(label_) + 2 * badgePaddingH, metrics.height() + 2 * badgePaddingV};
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
    // Scales the colour's own alpha rather than replacing it: 0.5 becomes 0.05.
    fill.setAlphaF(color_.alphaF() * 0.1);
    painter.setBrush(fill);
    const QRectF box(rect());
    // Half the height makes round ends, 10.5 for a height of 21; the cap of 20 matters only above
    // a height of 40.
    const qreal radius = std::min<qreal>(20, box.height() / 2);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(color_);
    painter.setFont(font());
    // The same padding as in sizeHint(), so the label is elided only when the badge gets less than
    // its hint.
    const QRect text = rect().adjusted(badgePaddingH, badgePaddingV, -badgePaddingH, -badgePaddingV);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetrics(font()).elidedText(label_, Qt::ElideRight, text.width()));
}

AppAvatar::AppAvatar(const QString &text, int size, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , text_(text.toUpper())
    , size_(size)
    , color_(color)
{
    setFixedSize(size, size);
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

KorvelLogoPainter::KorvelLogoPainter(const QColor &color)
    : color_(color)
{
}

void KorvelLogoPainter::paint(QPainter *painter, const QSizeF &size) const
{
    // Only the width sets the scale: at 48 wide, u is 2 and the first square runs from 6 to 20.
    const qreal u = size.width() / 24.0;
    const qreal corner = 2.2 * u;
    // The painter belongs to the caller, so its pen, brush and hints are restored at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    QColor faded = color_;
    faded.setAlphaF(color_.alphaF() * 0.95);
    painter->setBrush(faded);
    painter->drawRoundedRect(QRectF(QPointF(3 * u, 3 * u), QPointF(10 * u, 10 * u)), corner, corner);

    painter->setBrush(color_);
    painter->drawRoundedRect(QRectF(QPointF(14 * u, 3 * u), QPointF(21 * u, 10 * u)), corner, corner);
    painter->drawRoundedRect(QRectF(QPointF(3 * u, 14 * u), QPointF(10 * u, 21 * u)), corner, corner);
    // Centre 17.5 and radius 3.5 fill the fourth cell, 14 to 21, like the squares.
    painter->drawEllipse(QPointF(17.5 * u, 17.5 * u), 3.5 * u, 3.5 * u);
    painter->restore();
}

KorvelBrandLogo::KorvelBrandLogo(int size, QWidget *parent)
    : QWidget(parent)
    , size_(size)
{
    setFixedSize(size, size);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0x17, 0x54, 0xF7, 0x33));
    shadow->setOffset(0, 3);
    shadow->setBlurRadius(8);
    setGraphicsEffect(shadow);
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

    // For size 40 the mark is 22 wide and starts at 9. The translation must come first, as the
    // mark is drawn from the origin.
    const qreal mark = size_ * 0.55;
    painter.translate((size_ - mark) / 2, (size_ - mark) / 2);
    KorvelLogoPainter(Qt::white).paint(&painter, QSizeF(mark, mark));
}
