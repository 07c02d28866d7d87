#include "theme/icons.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

// Disabled controls draw their icons faded, as the material look does.
constexpr qreal disabledOpacity = 0.38;

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

// The vector pictures, read once each.
QByteArray svgData(const QString &name)
{
    static QHash<QString, QByteArray> data;
    auto found = data.constFind(name);
    if (found != data.constEnd())
        return *found;
    QFile file(resourcePath(name));
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    data.insert(name, bytes);
    return bytes;
}

// Tinted pictures by name, colour, device size, pixel ratio and mode. Paint
// handlers and hover animations ask for the same few again and again; the
// bound keeps a colour animation from filling memory.
struct RenderKey
{
    QString name;
    QRgb color;
    QSize deviceSize;
    qreal scale;
    int mode;

    bool operator==(const RenderKey &other) const
    {
        return color == other.color && deviceSize == other.deviceSize && scale == other.scale && mode == other.mode
               && name == other.name;
    }
};

size_t qHash(const RenderKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.color, key.deviceSize.width(), key.deviceSize.height(), key.scale, key.mode);
}

constexpr int renderCacheKilobytes = 4 * 1024;

QCache<RenderKey, QPixmap> &renderCache()
{
    static QCache<RenderKey, QPixmap> cache(renderCacheKilobytes);
    return cache;
}

// Draws the picture at exactly the device size asked for and fills its shape
// with the colour.
QPixmap render(const QString &name, const QColor &tint, const QSize &deviceSize, QIcon::Mode mode, qreal scale)
{
    if (deviceSize.isEmpty())
        return {};
    RenderKey key{name, tint.rgba(), deviceSize, scale, int(mode)};
    if (const QPixmap *found = renderCache().object(key))
        return *found;

    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svgData(name));
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QColor color = tint;
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * disabledOpacity);
        painter.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(scale);
    const int kilobytes = int(std::max<qint64>(1, qint64(deviceSize.width()) * deviceSize.height() * 4 / 1024));
    renderCache().insert(std::move(key), new QPixmap(pixmap), kilobytes);
    return pixmap;
}

class TintedSvgEngine final : public QIconEngine
{
public:
    TintedSvgEngine(QString name, QColor color)
        : name_(std::move(name))
        , color_(color)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, render(name_, color_, rect.size() * scale, mode, scale));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        return render(name_, color_, size, mode, 1.0);
    }

    // QIcon asks with the size already in device pixels.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        return render(name_, color_, size, mode, scale);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new TintedSvgEngine(name_, color_); }
    QString key() const override { return QStringLiteral("korvel-tinted-svg"); }
    QString iconName() override { return name_; }
    bool isNull() override { return svgData(name_).isEmpty(); }

private:
    QString name_;
    QColor color_;
};

} // namespace

namespace Icons {

bool exists(const QString &name)
{
    return !svgData(name).isEmpty();
}

QIcon icon(const QString &name, const QColor &color)
{
    if (!exists(name)) {
        static QSet<QString> reported;
        if (!reported.contains(name)) {
            reported.insert(name);
            qWarning("Icon \"%s\" is not bundled; add it to src/theme/icons.txt", qPrintable(name));
        }
        return {};
    }
    return QIcon(new TintedSvgEngine(name, color));
}

QPixmap pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio)
{
    // Straight to the shared renders: no icon engine per call.
    if (!exists(name))
        return icon(name, color).pixmap(QSize(size, size), devicePixelRatio);
    // The sizes QIcon would ask its engine for.
    const qreal scale = devicePixelRatio > 1.0 ? devicePixelRatio : 1.0;
    return render(name, color, QSize(size, size) * scale, QIcon::Normal, scale);
}

} // namespace Icons
