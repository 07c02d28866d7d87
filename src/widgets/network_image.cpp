/*
 * Shows one web picture in a widget, fetched and decoded through the shared PictureCache. The
 * encoded bytes are kept so that a new device size or fit can be decoded afresh: fetched() stores
 * them and posts requestDecode(), whose result comes back to decoded(), which keeps the image and
 * repaints. paintEvent() closes the loop by asking for another decode when the key of the view as
 * it stands differs from the key of the image it draws. Empty bytes or a null image end at the
 * placeholder.
 */
#include "widgets/network_image.h"

#include "widgets/picture_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

using Decoded = PictureCache::Decoded;

// Where the whole picture lies in the box, cropped (cover) or whole (contain).
QRectF placed(const QSizeF &picture, const QSizeF &box, NetworkImage::Fit fit)
{
    // A 400x200 picture in a 100x100 box becomes 200x100 at x -50 for cover, its sides cut off,
    // and 100x50 at y 25 for contain.
    const QSizeF shown =
        picture.scaled(box, fit == NetworkImage::Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return {(box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2, shown.width(), shown.height()};
}

// The picture decoded at the device size it fills `box` with (never above its
// own size); the readers of the common formats scale while decoding, so the
// full-size picture is never held.
Decoded decode(const QByteArray &bytes, const QSize &box, NetworkImage::Fit fit)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Some formats cannot tell their size before decoding; wanted then stays empty and the picture
    // keeps the size it decodes to.
    const QSize own = reader.size();
    QSize wanted;
    if (own.isValid() && !box.isEmpty()) {
        const QSizeF shown = placed(QSizeF(own), QSizeF(box), fit).size();
        // The small subtraction keeps rounding noise such as 200.0000001 from becoming 201. A
        // 400x300 picture in a larger box is decoded at 400x300 and enlarged by the painter.
        wanted = QSize(int(std::ceil(shown.width() - 1e-6)), int(std::ceil(shown.height() - 1e-6))).boundedTo(own);
        if (wanted != own)
            reader.setScaledSize(wanted);
    }
    Decoded out;
    out.image = reader.read();
    if (out.image.isNull())
        return {};
    out.pictureSize = own.isValid() ? own : out.image.size();
    if (!wanted.isEmpty() && out.image.size() != wanted)
        out.image = out.image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return out;
}

QSize deviceBox(const QWidget *view)
{
    const qreal ratio = view->devicePixelRatioF();
    return {int(std::ceil(view->width() * ratio - 1e-6)), int(std::ceil(view->height() * ratio - 1e-6))};
}

} // namespace

NetworkImage::NetworkImage(const QString &url, QWidget *placeholder, QWidget *parent)
    : QWidget(parent)
    , url_(url)
    , placeholder_(placeholder)
{
    if (placeholder_) {
        placeholder_->setParent(this);
        // Hidden explicitly, or it would appear together with the view.
        placeholder_->hide();
    }
    // No loadFailed() here, since nobody can be connected during construction; failed() tells it
    // instead.
    if (!PictureCache::canFetch(url_)) {
        showPlaceholder();
        return;
    }
    // A picture decoded before shows at once, redecoded for this view's size.
    if (std::optional<Decoded> held = PictureCache::instance().latest(url_)) {
        // shownKey_ stays empty, so the decode that follows still counts as the first and emits
        // loaded().
        image_ = held->image;
        pictureSize_ = held->pictureSize;
    }
    // The cache calls back only while this view lives.
    PictureCache::instance().fetch(url_, this, [this](const QByteArray &bytes) { fetched(bytes); });
}

void NetworkImage::setFit(Fit fit)
{
    fit_ = fit;
    update();
}

void NetworkImage::setCornerRadius(qreal radius)
{
    radius_ = radius;
    update();
}

QString NetworkImage::decodeKey() const
{
    const QSize box = deviceBox(this);
    return QStringLiteral("%1#%2x%3#%4").arg(url_).arg(box.width()).arg(box.height()).arg(int(fit_));
}

void NetworkImage::fetched(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        image_ = QImage();
        showPlaceholder();
        Q_EMIT loadFailed();
        return;
    }
    bytes_ = bytes;
    // Once the view has its size: a cached picture arrives inside the constructor.
    QTimer::singleShot(0, this, [this] { requestDecode(); });
}

void NetworkImage::requestDecode()
{
    // An equal key means this size is already drawn or on its way, so repeated paints start no
    // second decode.
    const QString key = decodeKey();
    if (bytes_.isEmpty() || key == shownKey_ || key == requestedKey_)
        return;
    requestedKey_ = key;
    const QSize box = deviceBox(this);
    const Fit fit = fit_;
    // Box and fit are captured by value, so the job matches its key even if the view changes
    // meanwhile.
    PictureCache::instance().decode(
        url_, key, bytes_, [box, fit](const QByteArray &bytes) { return ::decode(bytes, box, fit); }, this,
        [this, key](const Decoded &result) { decoded(key, result.image, result.pictureSize); });
}

void NetworkImage::decoded(const QString &key, const QImage &image, const QSize &pictureSize)
{
    // A result for an older key is still shown, but a newer request stays marked. Clearing the
    // mark lets a size be asked for again after the view has gone to another and back.
    if (key == requestedKey_)
        requestedKey_.clear();
    if (image.isNull()) {
        if (!failed_) {
            image_ = QImage();
            showPlaceholder();
            update();
            Q_EMIT loadFailed();
        }
        return;
    }
    const bool first = shownKey_.isEmpty();
    image_ = image;
    pictureSize_ = pictureSize;
    shownKey_ = key;
    update();
    if (first)
        Q_EMIT loaded();
}

void NetworkImage::showPlaceholder()
{
    failed_ = true;
    if (placeholder_) {
        placeholder_->setGeometry(rect());
        placeholder_->show();
    }
}

void NetworkImage::resizeEvent(QResizeEvent *event)
{
    if (placeholder_)
        placeholder_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void NetworkImage::paintEvent(QPaintEvent *)
{
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return;
    // Shown at another size than decoded: drawn scaled until the new decode comes.
    if (decodeKey() != shownKey_)
        QTimer::singleShot(0, this, [this] { requestDecode(); });
    const QSizeF box = size();
    // Placed by the picture's own size, since the decoded size is rounded up to whole pixels and
    // its proportions can be slightly off.
    const QRectF target = placed(QSizeF(pictureSize_), box, fit_);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (radius_ <= 0) {
        painter.setClipRect(rect());
        painter.drawImage(target, image_);
        return;
    }
    // Rounded corners through a brush, so their edges are anti-aliased.
    const QRectF visible = target.intersected(QRectF(QPointF(0, 0), box));
    // Image points are scaled first, then moved: a 200x100 image for a 100x50 target at (0, 25) is
    // halved, so its far corner lands at (100, 75).
    QTransform transform;
    transform.translate(target.left(), target.top());
    transform.scale(target.width() / image_.width(), target.height() / image_.height());
    QBrush brush(image_);
    brush.setTransform(transform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(visible, radius_, radius_);
}
