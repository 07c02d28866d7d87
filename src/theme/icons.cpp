#include "theme/icons.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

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

// Draws the picture at exactly the device size it is asked for and fills
// its shape with the colour.
class TintedSvgEngine final : public QIconEngine
{
public:
    TintedSvgEngine(QString name, QColor color)
        : name_(std::move(name))
        , color_(color)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, render(rect.size() * scale, mode, state, scale));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return render(size, mode, state, 1.0);
    }

    // QIcon asks with the size already in device pixels.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return render(size, mode, state, scale);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new TintedSvgEngine(name_, color_); }
    QString key() const override { return QStringLiteral("korvel-tinted-svg"); }
    QString iconName() override { return name_; }
    bool isNull() override { return svgData(name_).isEmpty(); }

private:
    QPixmap render(const QSize &deviceSize, QIcon::Mode mode, QIcon::State, qreal scale)
    {
        if (deviceSize.isEmpty())
            return {};
        const QString cacheKey = QStringLiteral("%1x%2@%3/%4")
                                     .arg(deviceSize.width())
                                     .arg(deviceSize.height())
                                     .arg(scale)
                                     .arg(int(mode));
        auto found = cache_.constFind(cacheKey);
        if (found != cache_.constEnd())
            return *found;

        QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QSvgRenderer renderer(svgData(name_));
        if (renderer.isValid()) {
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            QColor color = color_;
            if (mode == QIcon::Disabled)
                color.setAlphaF(color.alphaF() * disabledOpacity);
            painter.fillRect(image.rect(), color);
        }
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(scale);
        cache_.insert(cacheKey, pixmap);
        return pixmap;
    }

    QString name_;
    QColor color_;
    QHash<QString, QPixmap> cache_;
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
    return icon(name, color).pixmap(QSize(size, size), devicePixelRatio);
}

} // namespace Icons
