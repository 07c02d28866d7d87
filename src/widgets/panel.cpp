#include "widgets/panel.h"

#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

const QColor focusRing(0x176BFF);

// The panel drawn as the painter draws a rounded rectangle: fill, then the
// border stroked inside the box.
void paintWhole(QPainter &painter, const QRectF &box, const PanelLook &look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(look.fill);
    if (look.border.isValid()) {
        painter.setPen(QPen(look.border, 1));
        // The border lies inside the box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), look.radius - 0.5, look.radius - 0.5);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(box, look.radius, look.radius);
    }
    painter.restore();
}

// A panel painted once at the least size that holds its corners whole, on
// nothing. Away from the corners every row of its top and bottom edges is
// the same, and every column of its sides: a larger panel is its corners,
// its middle row and column repeated and its fill, where stroking the
// border of a wide rounded rectangle costs a list's row more than its texts
// do. The fill and the border are kept apart and laid on in that order,
// as the painter lays them: the same pixels, where a picture of both
// together laid on at once would round its edges a shade apart.
struct PanelPatch
{
    int margin = 0; // device pixels of each corner square
    int edge = 0; // device pixels of the edges' bands that differ from the fill
    // Per layer (the fill's, then the border's if any), the bands of the
    // top, bottom, left and right edges, repeated along them.
    std::vector<std::array<QImage, 4>> layers;
};

// Rows at a picture's edge come out a shade apart from those inside it.
constexpr int patchPadding = 4;
// Corners beyond this are drawn whole rather than kept.
constexpr qreal largestKeptRadius = 64;
// The length the edges' bands are repeated to.
constexpr int bandLength = 64;

// What a kept piece is kept by: the look, the device pixels per logical
// one and, for a corner, which one and the pixels below it. Hashed as it
// is, where a text made of it cost a panel's paint more than its pieces.
struct PieceKey
{
    QRgb fill = 0;
    QRgb border = 0;
    qreal radius = 0;
    int ratio = 1;
    int which = -1;
    int format = 0;
    QRgb below = 0;

    PieceKey(const PanelLook &look, int pixels)
        : fill(look.fill.rgba())
        , border(look.border.isValid() ? look.border.rgba() : 0)
        , radius(look.radius)
        , ratio(pixels)
    {
    }
    bool operator==(const PieceKey &other) const = default;
};

size_t qHash(const PieceKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.fill, key.border, key.radius, key.ratio, key.which, key.format, key.below);
}

const PanelPatch &panelPatch(const PanelLook &look, int ratio)
{
    static QHash<PieceKey, PanelPatch> cache;
    const PieceKey key(look, ratio);
    if (auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    const int margin = int(std::ceil(look.radius)) + 1;
    const int side = 2 * margin + 1;
    const auto layer = [&](const QBrush &brush, const QPen &pen) {
        QImage padded(QSize(side + 2 * patchPadding, side + 2 * patchPadding) * ratio, QImage::Format_ARGB32_Premultiplied);
        padded.setDevicePixelRatio(ratio);
        padded.fill(Qt::transparent);
        {
            QPainter painter(&padded);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(brush);
            painter.setPen(pen);
            const QRectF box(patchPadding, patchPadding, side, side);
            if (look.border.isValid())
                painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), look.radius - 0.5, look.radius - 0.5);
            else
                painter.drawRoundedRect(box, look.radius, look.radius);
        }
        QImage piece = padded.copy(patchPadding * ratio, patchPadding * ratio, side * ratio, side * ratio);
        piece.setDevicePixelRatio(1);
        return piece;
    };
    std::vector<QImage> pictures{layer(look.fill, Qt::NoPen)};
    if (look.border.isValid())
        pictures.push_back(layer(Qt::NoBrush, QPen(look.border, 1)));
    PanelPatch patch;
    patch.margin = margin * ratio;
    const int m = patch.margin;
    const int last = pictures.front().width() - 1;
    // How far in from each edge the pictures differ from the fill alone.
    QImage inside(1, 1, QImage::Format_ARGB32_Premultiplied);
    inside.fill(Qt::transparent);
    {
        QPainter painter(&inside);
        painter.fillRect(QRect(0, 0, 1, 1), look.fill);
    }
    const auto plain = [&](int x, int y) {
        if (pictures.front().pixel(x, y) != inside.pixel(0, 0))
            return false;
        return pictures.size() < 2 || qAlpha(pictures.back().pixel(x, y)) == 0;
    };
    for (int depth = 0; depth < m; ++depth) {
        if (!plain(m, depth) || !plain(m, last - depth) || !plain(depth, m) || !plain(last - depth, m))
            patch.edge = depth + 1;
    }
    const int t = std::max(patch.edge, 1);
    patch.edge = t;
    for (const QImage &picture : pictures) {
        const auto band = [&](const QRect &piece, bool along) {
            QImage strip(along ? bandLength : piece.width(), along ? piece.height() : bandLength, picture.format());
            QPainter painter(&strip);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (int at = 0; at < bandLength; ++at)
                painter.drawImage(along ? QPoint(at, 0) : QPoint(0, at), picture, piece);
            return strip;
        };
        patch.layers.push_back({band(QRect(m, 0, 1, t), true), band(QRect(m, last + 1 - t, 1, t), true),
                                band(QRect(0, m, t, 1), false), band(QRect(last + 1 - t, m, t, 1), false)});
    }
    return *cache.insert(key, std::move(patch));
}

// The image the painter lays its pixels on, when it is one of 32-bit pixels.
const QImage *targetImage(QPainter &painter)
{
    QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto *image = static_cast<const QImage *>(device);
    const QImage::Format format = image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

// The one pixel value of the square of the image, if it is all one.
std::optional<QRgb> oneValue(const QImage &image, const QRect &square)
{
    if (!image.rect().contains(square))
        return std::nullopt;
    const QRgb first = reinterpret_cast<const QRgb *>(image.constScanLine(square.top()))[square.left()];
    for (int y = square.top(); y <= square.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = square.left(); x <= square.right(); ++x) {
            if (line[x] != first)
                return std::nullopt;
        }
    }
    return first;
}

// A corner square of the panel as the painter lays it over pixels all of
// one value: the painter blends a corner's edge with what is below it in
// one rounding, so a corner is kept with what it was laid on. `which` is
// 0 to 3: top left, top right, bottom left, bottom right.
const QImage &keptCorner(const PanelLook &look, int ratio, int which, QImage::Format format, QRgb below)
{
    static QHash<PieceKey, QImage> cache;
    PieceKey key(look, ratio);
    key.which = which;
    key.format = int(format);
    key.below = below;
    if (auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    const int corner = int(std::ceil(look.radius)) + 1;
    const int side = 2 * corner + 1;
    QImage whole(QSize(side, side) * ratio, format);
    whole.fill(below);
    whole.setDevicePixelRatio(ratio);
    {
        QPainter painter(&whole);
        paintWhole(painter, QRectF(0, 0, side, side), look);
    }
    const int m = corner * ratio;
    const int far = side * ratio - m;
    QImage piece = whole.copy((which & 1) ? far : 0, (which & 2) ? far : 0, m, m);
    piece.setDevicePixelRatio(1);
    // The cache is bounded by the looks and the grounds they stand on.
    if (cache.size() > 512)
        cache.clear();
    return *cache.insert(key, std::move(piece));
}

// A band laid along the area, its picture repeated from the area's corner.
void fillBand(QPainter &painter, const QRect &area, const QImage &band)
{
    if (area.isEmpty())
        return;
    QBrush brush(band);
    brush.setTransform(QTransform::fromTranslate(area.x(), area.y()));
    // The raster engine hands a fill of about a hundred rows or more to its
    // threads, whose start and wait cost far more than a band's few pixels
    // a row: a tall band goes in slices below that, each row the same.
    constexpr int sliceRows = 64;
    for (int top = area.top(); top <= area.bottom(); top += sliceRows)
        painter.fillRect(QRect(area.left(), top, area.width(), std::min(sliceRows, area.bottom() + 1 - top)), brush);
}

QVBoxLayout *columnIn(QWidget *owner, const QMargins &padding)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(padding + QMargins(1, 1, 1, 1));
    column->setSpacing(0);
    return column;
}

} // namespace

Panel::Panel(PanelLook look, const QMargins &padding, QWidget *parent)
    : QWidget(parent)
    , look_(look)
    , column_(columnIn(this, padding))
{
}

void Panel::paintPanel(QPainter &painter, const QRectF &box, const PanelLook &look)
{
    // The pieces are copied whole, so only where the box's logical pixels
    // map onto whole device pixels.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    const bool whole = toDevice.type() <= QTransform::TxScale && toDevice.m22() == ratio && ratio >= 1
                       && ratio == std::round(ratio) && toDevice.dx() == std::round(toDevice.dx())
                       && toDevice.dy() == std::round(toDevice.dy()) && box == QRectF(box.toRect());
    const int least = 2 * (int(std::ceil(look.radius)) + 1) + 1;
    // Composed otherwise than plainly over what is below, the fill and the
    // border would each be composed on their own.
    const bool plain = painter.opacity() == 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!whole || !plain || look.radius < 0 || look.radius > largestKeptRadius || box.width() <= least
        || box.height() <= least) {
        paintWhole(painter, box, look);
        return;
    }
    // The corners are painted as they are, each from a panel no larger than
    // its corners: their edges' shades are the painter's own blend, which a
    // kept picture laid on rounds a shade apart.
    // Where what is below a corner is all of one colour (a panel on a card,
    // a card on the page), the corner is the one kept for that colour, as
    // the painter laid it once.
    const QRect rect = box.toRect();
    const int corner = int(std::ceil(look.radius)) + 1;
    const int side = 2 * corner + 1;
    const QImage *target = targetImage(painter);
    for (const bool right : {false, true}) {
        for (const bool bottom : {false, true}) {
            const QPoint at(right ? rect.right() + 1 - corner : rect.left(), bottom ? rect.bottom() + 1 - corner : rect.top());
            if (target) {
                const int r = int(ratio);
                const QRect square(QPoint(at.x() * r + int(toDevice.dx()), at.y() * r + int(toDevice.dy())), QSize(corner, corner) * r);
                if (const std::optional<QRgb> below = oneValue(*target, square)) {
                    painter.save();
                    // In the image's own pixels.
                    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.drawImage(square.topLeft(), keptCorner(look, r, (right ? 1 : 0) | (bottom ? 2 : 0), target->format(), *below));
                    painter.restore();
                    continue;
                }
            }
            painter.save();
            painter.setClipRect(QRect(at, QSize(corner, corner)), Qt::IntersectClip);
            paintWhole(painter,
                       QRectF(right ? rect.right() + 1 - side : rect.left(), bottom ? rect.bottom() + 1 - side : rect.top(), side, side),
                       look);
            painter.restore();
        }
    }
    const int r = int(ratio);
    const PanelPatch &patch = panelPatch(look, r);
    painter.save();
    // In device pixels, where every piece is a plain copy.
    painter.scale(1 / ratio, 1 / ratio);
    const int m = patch.margin;
    const int t = patch.edge;
    const int left = rect.left() * r, top = rect.top() * r;
    const int right = left + rect.width() * r, bottom = top + rect.height() * r;
    // The fill, in three parts between the corners and the edges' bands.
    painter.fillRect(QRect(QPoint(left + m, top + t), QPoint(right - m - 1, bottom - t - 1)), look.fill);
    painter.fillRect(QRect(QPoint(left + t, top + m), QPoint(left + m - 1, bottom - m - 1)), look.fill);
    painter.fillRect(QRect(QPoint(right - m, top + m), QPoint(right - t - 1, bottom - m - 1)), look.fill);
    for (const std::array<QImage, 4> &bands : patch.layers) {
        fillBand(painter, QRect(QPoint(left + m, top), QPoint(right - m - 1, top + t - 1)), bands[0]);
        fillBand(painter, QRect(QPoint(left + m, bottom - t), QPoint(right - m - 1, bottom - 1)), bands[1]);
        fillBand(painter, QRect(QPoint(left, top + m), QPoint(left + t - 1, bottom - m - 1)), bands[2]);
        fillBand(painter, QRect(QPoint(right - t, top + m), QPoint(right - 1, bottom - m - 1)), bands[3]);
    }
    painter.restore();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()), look_);
    // A panel takes the focus only where it stands as a stop of its own (a
    // card without controls in a list), and then shows it as a button does.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(focusRing, 2));
        const qreal radius = look_.radius - 1;
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    }
}

ClickPanel::ClickPanel(PanelLook look, const QMargins &padding, QWidget *parent)
    : PaintedButton(parent)
    , look_(look)
    , column_(columnIn(this, padding))
{
    // A button's roles would turn its labels into button text.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize ClickPanel::sizeHint() const
{
    return column_->sizeHint();
}

QSize ClickPanel::minimumSizeHint() const
{
    return column_->minimumSize();
}

void ClickPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PanelLook look = look_;
    if (isDown())
        look.fill = look.fill.darker(104);
    Panel::paintPanel(painter, QRectF(rect()), look);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFocusRing(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look_.radius - 1, focusRing);
}
