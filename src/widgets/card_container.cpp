#include "widgets/card_container.h"

#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QCache>
#include <QChildEvent>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace {

const QColor cardBorder(0xE2, 0xE8, 0xF0);

// Content closer to the edge than this could cross the rounded corner.
constexpr int clipFreePadding = 8;

// The colour the card stands on: that of the nearest ancestor that fills its
// own background, else the window's.
QColor backdropOf(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return widget->palette().color(QPalette::Window);
}

// The same colour where the card stands on it alone: an opaque plain fill,
// not a gradient or a picture.
std::optional<QColor> plainBackdropOf(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) {
            const QBrush brush = w->palette().brush(w->backgroundRole());
            if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
                return std::nullopt;
            return brush.color();
        }
    }
    return std::nullopt;
}

// How far below the card its shadow lies.
constexpr int shadowDrop = 6;

// The card over `area`: the shadow's rings of growing size and fading
// colour slightly below it, then the bordered white body.
void paintCard(QPainter &painter, const QRectF &area, qreal radius, int shadow, const QColor &shadowColor)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = area.adjusted(shadow, shadow, -shadow, -shadow);
    if (shadow > 0) {
        // The opaque body covers all but its edges and corners: painting the
        // rings only where they can show spares blending them into every
        // pixel of the card's area, many times over.
        const int inset = int(std::ceil(radius)) + 1;
        const QRect body = card.toRect();
        QRegion visible(area.toAlignedRect());
        visible -= QRegion(body.adjusted(1, inset, -1, -inset));
        visible -= QRegion(body.adjusted(inset, 1, -inset, -1));
        painter.setClipRegion(visible);
        painter.setPen(Qt::NoPen);
        for (int i = shadow; i >= 1; --i) {
            painter.setBrush(faded(shadowColor, 0.006 * (shadow - i + 1) / 1.5));
            const qreal ring = radius - 0.5 + i;
            painter.drawRoundedRect(card.adjusted(-i, -i + shadowDrop, i, i + shadowDrop), ring, ring);
        }
        painter.setClipping(false);
    }
    painter.setPen(QPen(cardBorder, 1));
    painter.setBrush(Qt::white);
    // The border lies inside the box.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
}

// A card with a shadow painted once, at the least size that holds its
// corners whole, on the colour it stands on. Away from the corners every row
// of a card's edge bands is the same, and so is every column: any larger card
// is this picture with its middle row and column repeated, the same pixels as
// painting it whole, which on a large card means dozens of full-height
// anti-aliased fills that the raster engine hands out to its thread pool.
struct CardLook
{
    qreal radius = 0;
    int shadow = 0;
    QRgb shadowColor = 0;
    QRgb backdrop = 0;
    int ratio = 1;
};

struct CardPatch
{
    int margin = 0; // device pixels of each corner square
    QImage patch; // the corners around one middle row and column
    QImage top, bottom; // the middle columns of the edge bands, repeated to a strip
    QImage left, right; // the middle rows, likewise
    QColor inside;
};

// Pieces drawn at once stay below the row count at which the raster engine
// splits a fill across threads.
constexpr int stripLength = 48;
constexpr int bandRows = 4;
constexpr int bandPadding = 4;

QImage repeated(const QImage &source, const QRect &piece, bool acrossX)
{
    QImage strip(acrossX ? stripLength : piece.width(), acrossX ? piece.height() : stripLength, source.format());
    QPainter painter(&strip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int at = 0; at < stripLength; at += acrossX ? piece.width() : piece.height())
        painter.drawImage(acrossX ? QPoint(at, 0) : QPoint(0, at), source, piece);
    return strip;
}

const CardPatch &cardPatch(const CardLook &look, int margin)
{
    static QHash<QString, CardPatch> cache;
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6")
                            .arg(look.radius)
                            .arg(look.shadow)
                            .arg(look.shadowColor, 0, 16)
                            .arg(look.backdrop, 0, 16)
                            .arg(look.ratio)
                            .arg(margin);
    if (auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    CardPatch patch;
    const int r = look.ratio;
    const int side = (2 * margin + 1) * r;
    patch.margin = margin * r;
    patch.patch = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    // Painted in bands short enough for the raster engine to keep each
    // anti-aliased fill on this thread: on a picture this small, handing the
    // rows of every ring out to the thread pool costs more than it saves.
    // Each band is painted with a few rows to spare on either side, as the
    // rows at a picture's edge come out a shade apart from painting it whole.
    for (int top = 0; top < side; top += bandRows) {
        const int first = std::max(0, top - bandPadding);
        const int last = std::min(side, top + bandRows + bandPadding);
        QImage band(side, last - first, QImage::Format_ARGB32_Premultiplied);
        band.fill(QColor::fromRgba(look.backdrop));
        band.setDevicePixelRatio(r);
        QPainter painter(&band);
        painter.translate(0, -qreal(first) / r);
        paintCard(painter, QRectF(0, 0, 2 * margin + 1, 2 * margin + 1), look.radius, look.shadow,
                  QColor::fromRgba(look.shadowColor));
        painter.end();
        for (int row = top; row < std::min(side, top + bandRows); ++row)
            std::memcpy(patch.patch.scanLine(row), band.constScanLine(row - first), std::size_t(band.bytesPerLine()));
    }
    const int m = patch.margin;
    patch.top = repeated(patch.patch, QRect(m, 0, r, m), true);
    patch.bottom = repeated(patch.patch, QRect(m, side - m, r, m), true);
    patch.left = repeated(patch.patch, QRect(0, m, m, r), false);
    patch.right = repeated(patch.patch, QRect(side - m, m, m, r), false);
    patch.inside = patch.patch.pixelColor(m, m);
    return *cache.insert(key, std::move(patch));
}

// The card of `size` device pixels from its patch.
void drawCardPatch(QPainter &painter, const CardPatch &patch, const QSize &size)
{
    const int m = patch.margin;
    const int side = patch.patch.width();
    const int w = size.width();
    const int h = size.height();
    painter.drawImage(QPoint(0, 0), patch.patch, QRect(0, 0, m, m));
    painter.drawImage(QPoint(w - m, 0), patch.patch, QRect(side - m, 0, m, m));
    painter.drawImage(QPoint(0, h - m), patch.patch, QRect(0, side - m, m, m));
    painter.drawImage(QPoint(w - m, h - m), patch.patch, QRect(side - m, side - m, m, m));
    for (int x = m; x < w - m; x += stripLength) {
        const int length = std::min(stripLength, w - m - x);
        painter.drawImage(QPoint(x, 0), patch.top, QRect(0, 0, length, m));
        painter.drawImage(QPoint(x, h - m), patch.bottom, QRect(0, 0, length, m));
    }
    for (int y = m; y < h - m; y += stripLength) {
        const int length = std::min(stripLength, h - m - y);
        painter.drawImage(QPoint(0, y), patch.left, QRect(0, 0, m, length));
        painter.drawImage(QPoint(w - m, y), patch.right, QRect(0, 0, m, length));
        painter.fillRect(QRect(m, y, w - 2 * m, length), patch.inside);
    }
}

// The mask of every pixel a card's shape touches, once per size and radius:
// cards of a list share their size, and a window resize makes each size once.
QRegion touchedRegion(const QSize &size, qreal radius)
{
    static QCache<QString, QRegion> cache(256);
    const QString key =
        QStringLiteral("%1x%2@%3").arg(size.width()).arg(size.height()).arg(radius);
    if (const QRegion *found = cache.object(key))
        return *found;
    // A slightly smaller radius covers every pixel the shape touches. Only
    // the corners take the shape, cut from a small rounded square: Qt's
    // polygon regions come out empty (and leak) for very tall cards.
    const int c = int(std::ceil(radius)) + 1;
    const int w = size.width();
    const int h = size.height();
    QPainterPath touched;
    if (w <= 2 * c || h <= 2 * c) {
        touched.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius - 1.5, radius - 1.5);
        const QRegion region(touched.toFillPolygon().toPolygon());
        cache.insert(key, new QRegion(region));
        return region;
    }
    touched.addRoundedRect(QRectF(0, 0, 2 * c, 2 * c), radius - 1.5, radius - 1.5);
    const QRegion corners(touched.toFillPolygon().toPolygon());
    QRegion region(0, 0, w, h);
    const QPoint squares[4] = {{0, 0}, {c, 0}, {0, c}, {c, c}};
    const QPoint places[4] = {{0, 0}, {w - 2 * c, 0}, {0, h - 2 * c}, {w - 2 * c, h - 2 * c}};
    for (int i = 0; i < 4; ++i) {
        const QRegion square(QRect(squares[i], QSize(c, c)));
        region -= square.translated(places[i]);
        region |= (corners & square).translated(places[i]);
    }
    cache.insert(key, new QRegion(region));
    return region;
}

// One corner of a clipping card, kept above the card's content: it lays the
// colour the card stands on over what lies outside the rounded shape,
// anti-aliased, which looks as masking the content by the shape would. The
// toolkit paints it again only where the content beneath it changes, so a
// card costs its visible area whatever its height. Children that fill their
// own background keep the toolkit from painting beneath them, which is why
// the corner takes the backdrop's colour rather than leaving it to the parent.
class CardCorner final : public QWidget
{
public:
    CardCorner(Qt::Corner corner, CardContainer *card)
        : QWidget(card)
        , corner_(corner)
    {
        setObjectName(QStringLiteral("cardCorner"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // Each corner takes at most its half of the card, so they never overlap.
    void place()
    {
        const QWidget *card = parentWidget();
        const int side = int(std::ceil(static_cast<const CardContainer *>(card)->cornerRadius())) + 1;
        const int w = card->width();
        const int h = card->height();
        const int across = std::min(side, right() ? w - w / 2 : w / 2);
        const int down = std::min(side, bottom() ? h - h / 2 : h / 2);
        setGeometry(right() ? w - across : 0, bottom() ? h - down : 0, across, down);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto *card = static_cast<const CardContainer *>(parentWidget());
        const qreal radius = card->cornerRadius();
        if (radius <= 0)
            return;
        // The card's shape in this square's coordinates. Past two corners'
        // room a card's far side cannot reach the square, so a shorter shape
        // with the same near corner serves and keeps the outline small.
        const qreal reach = 2 * (std::ceil(radius) + 1) + 2;
        const qreal across = std::min<qreal>(card->width(), reach);
        const qreal down = std::min<qreal>(card->height(), reach);
        const QRectF shape(right() ? width() - across : 0, bottom() ? height() - down : 0, across, down);
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(QRectF(rect()));
        outside.addRoundedRect(shape, radius, radius);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(rect());
        painter.fillPath(outside, backdropOf(card));
    }

private:
    bool right() const { return corner_ == Qt::TopRightCorner || corner_ == Qt::BottomRightCorner; }
    bool bottom() const { return corner_ == Qt::BottomLeftCorner || corner_ == Qt::BottomRightCorner; }

    Qt::Corner corner_;
};

// Keeps a card's corners above any child added after them.
class CornersOnTop final : public QObject
{
public:
    explicit CornersOnTop(QWidget *card)
        : QObject(card)
    {
        card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
            // raise() reorders the list.
            const QObjectList children = watched->children();
            for (QObject *child : children)
                if (auto *corner = dynamic_cast<CardCorner *>(child))
                    corner->raise();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

CardContainer::CardContainer(QWidget *child, const QMargins &padding, QWidget *parent)
    : QWidget(parent)
    , child_(child)
    , padding_(padding)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    placeChild();
    const int nearest = std::min({padding.left(), padding.top(), padding.right(), padding.bottom()});
    clipped_ = child && nearest < clipFreePadding;
    if (clipped_) {
        for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::BottomRightCorner})
            corners_.append(new CardCorner(corner, this));
        new CornersOnTop(this);
    }
}

CardContainer::CardContainer(QWidget *child, int padding, QWidget *parent)
    : CardContainer(child, QMargins(padding, padding, padding, padding), parent)
{
}

void CardContainer::setCornerRadius(qreal radius)
{
    cornerRadius_ = radius;
    if (clipped_) {
        setMask(touchedRegion(size(), cornerRadius_));
        for (QWidget *corner : std::as_const(corners_))
            static_cast<CardCorner *>(corner)->place();
    }
    update();
}

void CardContainer::setShadow(int room, const QColor &color)
{
    shadow_ = room;
    shadowColor_ = color;
    // The shadow lies outside the card, where a clip would cut it off.
    if (clipped_ && room > 0) {
        clipped_ = false;
        qDeleteAll(std::exchange(corners_, {}));
        clearMask();
    }
    placeChild();
    update();
}

void CardContainer::placeChild()
{
    layout()->setContentsMargins(padding_ + QMargins(1, 1, 1, 1) + QMargins(shadow_, shadow_, shadow_, shadow_));
}

void CardContainer::resizeEvent(QResizeEvent *event)
{
    if (clipped_) {
        // The faintest pixels outside are left to the parent to paint.
        setMask(touchedRegion(size(), cornerRadius_));
        for (QWidget *corner : std::as_const(corners_))
            static_cast<CardCorner *>(corner)->place();
    }
    QWidget::resizeEvent(event);
}

void CardContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The pieces are copied whole, so only where logical pixels map onto
    // whole device pixels.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    const bool whole = toDevice.type() <= QTransform::TxScale && toDevice.m22() == ratio && ratio >= 1
                       && ratio == std::round(ratio) && toDevice.dx() == std::round(toDevice.dx())
                       && toDevice.dy() == std::round(toDevice.dy());
    const int margin = shadow_ + int(std::ceil(cornerRadius_)) + shadowDrop + 2;
    const std::optional<QColor> backdrop = shadow_ > 0 ? plainBackdropOf(this) : std::nullopt;
    if (backdrop && whole && width() > 2 * margin + 1 && height() > 2 * margin + 1) {
        const CardPatch &patch =
            cardPatch({cornerRadius_, shadow_, shadowColor_.rgba(), backdrop->rgba(), int(ratio)}, margin);
        // In device pixels, where every piece is a plain copy.
        painter.scale(1 / ratio, 1 / ratio);
        drawCardPatch(painter, patch, QSize(width() * int(ratio), height() * int(ratio)));
        return;
    }
    if (shadow_ == 0) {
        // Without a shadow the card is a panel, whose corners and edges are
        // kept whatever it stands on.
        Panel::paintPanel(painter, QRectF(rect()), PanelLook{Qt::white, cardBorder, cornerRadius_});
        return;
    }
    paintCard(painter, QRectF(rect()), cornerRadius_, shadow_, shadowColor_);
}
