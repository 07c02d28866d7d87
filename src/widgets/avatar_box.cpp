/*
 * Shows a rounded square with a picked picture, a picture from an address or an initial. The last
 * two are child widgets that setContent swaps in the layout, while a picked picture is painted
 * directly by paintEvent, with no child over it. A separate function decodes picked bytes on a
 * pool thread and returns the image through the application's event loop.
 */
#include "widgets/avatar_box.h"

#include "theme/fonts.h"
#include "widgets/network_image.h"
#include "widgets/view_helpers.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <QtMath>

AvatarBox::AvatarBox(int size, qreal radius, const QColor &fill, const QColor &border, double initialSize, QWidget *parent)
    : QWidget(parent)
    , size_(size)
    , radius_(radius)
    , fill_(fill)
    , border_(border)
    , initialSize_(initialSize)
    , layout_(new QHBoxLayout(this))
{
    setFixedSize(size, size);
    layout_->setContentsMargins(0, 0, 0, 0);
    setContent(AvatarContent{std::nullopt, QString(), QStringLiteral("S")});
}

QWidget *AvatarBox::initialView() const
{
    QLabel *initial = plainLabel(content_.initial, Fonts::inter(initialSize_, QFont::Black), Qt::white);
    initial->setAlignment(Qt::AlignCenter);
    initial->setObjectName(QStringLiteral("avatarInitial"));
    return initial;
}

void AvatarBox::setContent(const AvatarContent &content)
{
    // With a picked picture there is no child, so shown_ is null and equal content still passes
    // through to a repaint.
    if (shown_ && content == content_)
        return;
    content_ = content;
    delete shown_;
    shown_ = nullptr;
    if (!content_.picked) {
        if (!content_.url.isEmpty()) {
            // The initial's label goes along as the fallback, for as long as the picture is
            // missing.
            auto *image = new NetworkImage(content_.url, initialView());
            image->setFit(NetworkImage::Fit::cover);
            image->setCornerRadius(radius_);
            shown_ = image;
        } else {
            shown_ = initialView();
        }
        layout_->addWidget(shown_);
    }
    setAccessibleName(content_.picked ? QStringLiteral("Picked photo")
                                      : content_.url.isEmpty() ? content_.initial : QStringLiteral("Profile photo"));
    update();
}

void AvatarBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset keeps the one-pixel border, centred on its path, inside the widget: a
    // 64 box is outlined from 0.5 to 63.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(border_.isValid() ? QPen(border_, 1) : Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(box, radius_, radius_);
    // A null picked image, as during decoding, leaves just the fill and border.
    if (content_.picked && !content_.picked->isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(box, radius_, radius_);
        painter.setClipPath(clip);
        const QImage &picture = *content_.picked;
        // Scales to cover and centres the excess: a 128 by 96 picture in a 64 box becomes about
        // 85.3 by 64, drawn from x -10.7, and the clip cuts the sides.
        const QSizeF cover = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), picture);
    }
}

void decodePickedPhoto(const QByteArray &bytes, int edge, QObject *context, std::function<void(const QImage &)> done)
{
    // Logical to device pixels, rounded up: 64 at a ratio of 1.5 gives 96. A 4000 by 3000 photo is
    // then read at 128 by 96.
    const int deviceEdge = qCeil(edge * qApp->devicePixelRatio());
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([guard, bytes, deviceEdge, done = std::move(done)] {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        const QSize full = reader.size();
        if (full.isValid())
            reader.setScaledSize(full.scaled(deviceEdge, deviceEdge, Qt::KeepAspectRatioByExpanding));
        const QImage image = reader.read();
        // The guard is tested on the interface thread, right before the call, so the context can't
        // go away between the two when it lives on that thread.
        QMetaObject::invokeMethod(qApp, [guard, image, done] {
            if (guard)
                done(image);
        }, Qt::QueuedConnection);
    });
}
