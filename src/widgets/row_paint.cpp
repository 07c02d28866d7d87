#include "widgets/row_paint.h"

#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A line laid out in a font, ready to draw.
struct Line
{
    QTextLayout layout;
    // What its glyphs cover, what they advance and its height without
    // rounding, as QPainter places a line by them.
    qreal width = 0;
    qreal advance = 0;
    qreal height = 0;
};

// A font is laid out at its device's dots per inch (a painter's font is
// resolved to its device's), which fonts that compare equal may differ in;
// 0 for a font measured on its own.
struct Key
{
    QFont font;
    int dpi = 0;
    QString text;

    bool operator==(const Key &other) const { return dpi == other.dpi && text == other.text && font == other.font; }
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ size_t(key.dpi);
}

// Lines this long are rare in a row, and kept out of the cache.
constexpr qsizetype longest = 200;

QCache<Key, Line> &lines()
{
    static QCache<Key, Line> kept(600);
    return kept;
}

// A kept drawing: what it names, on which ground, at which size and dots
// per inch (its texts are laid out at the device's).
struct PieceKey
{
    QString key;
    QRgb ground = 0;
    QSize size;
    int dpiX = 0;
    int dpiY = 0;

    bool operator==(const PieceKey &other) const
    {
        return ground == other.ground && size == other.size && dpiX == other.dpiX && dpiY == other.dpiY && key == other.key;
    }
};

size_t qHash(const PieceKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.key, key.ground, key.size.width(), key.size.height(), key.dpiX, key.dpiY);
}

// Kept drawings, by their bytes: a megabyte at most.
QCache<PieceKey, QImage> &pieces()
{
    static QCache<PieceKey, QImage> kept(1 << 20);
    return kept;
}

constexpr qreal metresPerInch = 0.0254;

bool keepsPieces = true;

// Texts QPainter lays out another way than one plain line: breaks, tabs,
// mnemonics; drawn by it instead.
bool plainLine(const QString &text, int flags)
{
    if (flags & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine | Qt::TextDontClip))
        return false;
    if (flags & Qt::AlignJustify)
        return false;
    if (text.size() > longest)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

// As QPainter lays out an unwrapped line: trailing spaces kept, its own
// alignment left to the caller.
const Line &lineOf(const QFont &font, int dpi, const QString &text)
{
    Key key{font, dpi, text};
    if (const Line *known = lines().object(key))
        return *known;
    auto *line = new Line;
    line->layout.setText(text);
    line->layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    line->layout.setTextOption(option);
    line->layout.setCacheEnabled(true);
    line->layout.beginLayout();
    QTextLine laid = line->layout.createLine();
    if (laid.isValid()) {
        laid.setLineWidth(0x01000000);
        laid.setPosition(QPointF(0, 0));
        line->width = laid.naturalTextWidth();
        line->advance = laid.horizontalAdvance();
        line->height = laid.ascent() + laid.descent();
    }
    line->layout.endLayout();
    const Line *kept = line;
    lines().insert(std::move(key), line);
    return *kept;
}

} // namespace

void RowPaint::drawText(QPainter *painter, const QRectF &box, int flags, const QString &text)
{
    if (text.isEmpty() || painter->pen().style() == Qt::NoPen)
        return;
    if (!plainLine(text, flags)) {
        painter->drawText(box, flags, text);
        return;
    }
    const Line &line = lineOf(painter->font(), painter->device()->logicalDpiY(), text);
    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = box.height() - line.height;
    else if (flags & Qt::AlignVCenter)
        y = (box.height() - line.height) / 2;
    qreal x = 0;
    qreal extent = 0;
    if (flags & Qt::AlignRight) {
        x = box.width() - line.advance;
        extent = box.width() - line.width;
    } else if (flags & Qt::AlignHCenter) {
        x = (box.width() - line.advance) / 2;
        extent = (box.width() - line.width) / 2;
    }
    // Like QPainter, it clips only a line that runs past the box.
    const QRectF bounds(box.x() + extent, box.y() + y, line.width, line.height);
    const bool clip = !(flags & Qt::TextDontClip) && !box.contains(bounds);
    if (clip) {
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
    }
    line.layout.draw(painter, QPointF(box.x() + x, box.y() + y));
    if (clip)
        painter->restore();
}

void RowPaint::drawElidedText(QPainter *painter, const QRectF &box, int flags, const QString &text)
{
    // Measured as it is drawn, in the line drawing it lays out.
    const int width = int(box.width());
    if (text.isEmpty() || !plainLine(text, 0)
        || lineOf(painter->font(), painter->device()->logicalDpiY(), text).advance > width)
        drawText(painter, box, flags, QFontMetrics(painter->font()).elidedText(text, Qt::ElideRight, width));
    else
        drawText(painter, box, flags, text);
}

qreal RowPaint::textWidth(const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (!plainLine(text, 0))
        return QFontMetricsF(font).horizontalAdvance(text);
    return lineOf(font, 0, text).advance;
}

QString RowPaint::elidedText(const QFont &font, const QString &text, int width)
{
    if (text.isEmpty() || !plainLine(text, 0) || lineOf(font, 0, text).advance > width)
        return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    return text;
}

void RowPaint::drawRule(QPainter *painter, const QPoint &from, const QPoint &to, const QColor &color)
{
    const int left = std::min(from.x(), to.x());
    const int right = std::max(from.x(), to.x());
    // Filled only where the device's pixels are the painter's, whole ones.
    // Anywhere else (more pixels to a point, a scale) and a rule of no
    // length (which the pen draws as a dot of its own) are left to the pen.
    const QTransform &device = painter->deviceTransform();
    const bool wholePixels = device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
                             && device.dy() == std::floor(device.dy());
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    // Antialiased, only an opaque colour laid plainly: the shades below are
    // the pen's for it alone.
    const bool plainShades = color.alpha() == 255 && painter->opacity() == 1
                             && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!wholePixels || left == right || (antialiased && !plainShades)) {
        painter->save();
        painter->setPen(color);
        painter->drawLine(from, to);
        painter->restore();
        return;
    }
    if (!antialiased) {
        painter->fillRect(QRect(left, from.y(), right - left + 1, 1), color);
        return;
    }
    // Antialiased, the pen's line reaches from half a pixel before the first
    // pixel to half a pixel past the last, over the lower half of the row
    // above and the upper half of its own; its line rasterizer covers those
    // halves by these shares of 255, the ends by half as much. The colour
    // laid at each share as its alpha blends as the covered pen does.
    const int y = from.y();
    const auto lay = [&](int first, int last, int row, int share) {
        QColor shade = color;
        shade.setAlpha(share);
        painter->fillRect(QRect(first, row, last - first + 1, 1), shade);
    };
    lay(left - 1, left - 1, y - 1, 63);
    lay(left, right - 1, y - 1, 127);
    lay(right, right, y - 1, 63);
    lay(left - 1, left - 1, y, 64);
    lay(left, right - 1, y, 128);
    lay(right, right, y, 64);
}

void RowPaint::drawKept(QPainter *painter, const QRectF &box, const QColor &background, const QString &key,
                        const std::function<void(QPainter *, const QRectF &)> &paint)
{
    const QRect whole = box.toRect();
    if (QRectF(whole) != box) {
        painter->save();
        paint(painter, box);
        painter->restore();
        return;
    }
    drawKept(painter, whole, background, key, [&](QPainter *onto, const QRect &place) { paint(onto, QRectF(place)); });
}

void RowPaint::drawKept(QPainter *painter, const QRect &place, const QColor &background, const QString &key,
                        const std::function<void(QPainter *, const QRect &)> &paint)
{
    // Laid from the picture only where its pixels are the painter's own:
    // whole device pixels, an opaque ground, the plain way of laying.
    const QTransform &device = painter->deviceTransform();
    const bool wholePixels = device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
                             && device.dy() == std::floor(device.dy());
    const bool plain = (background.alpha() == 255 || background.alpha() == 0) && painter->opacity() == 1
                       && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    const qint64 bytes = qint64(place.width()) * place.height() * 4;
    if (!keepsPieces || !wholePixels || !plain || place.isEmpty() || bytes > pieces().maxCost() / 8) {
        painter->save();
        paint(painter, place);
        painter->restore();
        return;
    }
    QPaintDevice *target = painter->device();
    PieceKey id{key, background.rgba(), place.size(), target->logicalDpiX(), target->logicalDpiY()};
    const QImage *picture = pieces().object(id);
    if (!picture) {
        auto *made = new QImage(place.size(), QImage::Format_ARGB32_Premultiplied);
        made->setDotsPerMeterX(qRound(id.dpiX / metresPerInch));
        made->setDotsPerMeterY(qRound(id.dpiY / metresPerInch));
        made->fill(background);
        {
            QPainter onto(made);
            onto.setRenderHints(painter->renderHints());
            onto.setFont(painter->font());
            paint(&onto, QRect(QPoint(0, 0), place.size()));
        }
        picture = made;
        pieces().insert(id, made, int(bytes));
    }
    painter->drawImage(place.topLeft(), *picture);
}

void RowPaint::setKeepsPieces(bool keeps)
{
    keepsPieces = keeps;
}
