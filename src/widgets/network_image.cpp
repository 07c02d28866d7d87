#include "widgets/network_image.h"

#include "utils/app_lifetime.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr int bytesCacheKilobytes = 16 * 1024;
constexpr int decodedCacheKilobytes = 48 * 1024;
constexpr qint64 largestPicture = 20 * 1024 * 1024;
constexpr int transferTimeoutMs = 30000;

struct Decoded
{
    QImage image;
    QSize pictureSize;
};

// Where the whole picture lies in the box, cropped (cover) or whole (contain).
QRectF placed(const QSizeF &picture, const QSizeF &box, NetworkImage::Fit fit)
{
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
    const QSize own = reader.size();
    QSize wanted;
    if (own.isValid() && !box.isEmpty()) {
        const QSizeF shown = placed(QSizeF(own), QSizeF(box), fit).size();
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

// Receives what the decoding threads deliver; lives as long as the process.
QObject *deliveries()
{
    static QObject *one = new QObject;
    return one;
}

// Fetches pictures for every NetworkImage, one request per address at a time,
// and decodes them on the thread pool, one decode per address, size and fit at
// a time, answering every view still waiting. Views are held weakly, so a view
// destroyed meanwhile is simply skipped.
class ImageLoader
{
public:
    using Fetched = std::function<void(NetworkImage *, const QByteArray &)>;
    using Done = std::function<void(NetworkImage *, const Decoded &)>;

    static ImageLoader &instance()
    {
        static ImageLoader loader;
        return loader;
    }

    // The latest decode of the address, whatever its size.
    std::optional<Decoded> latest(const QString &url) const
    {
        if (const Decoded *found = decoded_.object(latest_.value(url)))
            return *found;
        return std::nullopt;
    }

    void clear()
    {
        bytes_.clear();
        decoded_.clear();
        latest_.clear();
    }

    void fetch(const QString &url, NetworkImage *view, Fetched done)
    {
        if (const QByteArray *bytes = bytes_.object(url)) {
            done(view, *bytes);
            return;
        }
        auto &waiters = fetching_[url];
        const bool first = waiters.isEmpty();
        waiters.append(FetchWaiter{QPointer<NetworkImage>(view), std::move(done)});
        if (!first)
            return;

        // A plain request: the sign-in token is never sent to picture hosts.
        QNetworkRequest request{QUrl(url)};
        request.setTransferTimeout(transferTimeoutMs);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = manager()->get(request);
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > largestPicture)
                reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::finished, manager(), [this, url, reply] {
            reply->deleteLater();
            QByteArray bytes;
            if (reply->error() == QNetworkReply::NoError)
                bytes = reply->readAll();
            if (!bytes.isEmpty())
                bytes_.insert(url, new QByteArray(bytes), int(std::max<qsizetype>(1, bytes.size() / 1024)));
            const QList<FetchWaiter> waiters = fetching_.take(url);
            for (const FetchWaiter &waiter : waiters)
                if (waiter.view)
                    waiter.done(waiter.view, bytes);
        });
    }

    void decode(const QString &url, const QString &key, const QByteArray &bytes, const QSize &box,
                NetworkImage::Fit fit, NetworkImage *view, Done done)
    {
        if (const Decoded *found = decoded_.object(key)) {
            done(view, *found);
            return;
        }
        auto &waiters = decoding_[key];
        const bool first = waiters.isEmpty();
        waiters.append(DecodeWaiter{QPointer<NetworkImage>(view), std::move(done)});
        if (!first)
            return;
        // Made here, so that it belongs to the GUI thread.
        QObject *receiver = deliveries();
        QThreadPool::globalInstance()->start([this, receiver, url, key, bytes, box, fit] {
            Decoded result = ::decode(bytes, box, fit);
            QMetaObject::invokeMethod(
                receiver, [this, url, key, result = std::move(result)] { deliver(url, key, result); },
                Qt::QueuedConnection);
        });
    }

private:
    struct FetchWaiter
    {
        QPointer<NetworkImage> view;
        Fetched done;
    };
    struct DecodeWaiter
    {
        QPointer<NetworkImage> view;
        Done done;
    };

    ImageLoader()
        : bytes_(bytesCacheKilobytes)
        , decoded_(decodedCacheKilobytes)
    {
    }

    void deliver(const QString &url, const QString &key, const Decoded &result)
    {
        if (!result.image.isNull()) {
            decoded_.insert(key, new Decoded(result), int(std::max<qsizetype>(1, result.image.sizeInBytes() / 1024)));
            latest_.insert(url, key);
        }
        const QList<DecodeWaiter> waiters = decoding_.take(key);
        for (const DecodeWaiter &waiter : waiters)
            if (waiter.view)
                waiter.done(waiter.view, result);
    }

    QNetworkAccessManager *manager()
    {
        if (!manager_) {
            manager_ = new QNetworkAccessManager(QCoreApplication::instance());
            deleteBeforeApplicationEnds(manager_);
        }
        return manager_;
    }

    QPointer<QNetworkAccessManager> manager_;
    QCache<QString, QByteArray> bytes_;
    QCache<QString, Decoded> decoded_;
    QHash<QString, QString> latest_;
    QHash<QString, QList<FetchWaiter>> fetching_;
    QHash<QString, QList<DecodeWaiter>> decoding_;
};

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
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
        placeholder_->hide();
    }
    if (!isWebAddress(QUrl(url_))) {
        showPlaceholder();
        return;
    }
    // A picture decoded before shows at once, redecoded for this view's size.
    if (std::optional<Decoded> held = ImageLoader::instance().latest(url_)) {
        image_ = held->image;
        pictureSize_ = held->pictureSize;
    }
    ImageLoader::instance().fetch(url_, this, [](NetworkImage *view, const QByteArray &bytes) { view->fetched(bytes); });
}

void NetworkImage::clearCache()
{
    ImageLoader::instance().clear();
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
    const QString key = decodeKey();
    if (bytes_.isEmpty() || key == shownKey_ || key == requestedKey_)
        return;
    requestedKey_ = key;
    ImageLoader::instance().decode(url_, key, bytes_, deviceBox(this), fit_, this,
                                   [key](NetworkImage *view, const Decoded &result) {
                                       view->decoded(key, result.image, result.pictureSize);
                                   });
}

void NetworkImage::decoded(const QString &key, const QImage &image, const QSize &pictureSize)
{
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
    QTransform transform;
    transform.translate(target.left(), target.top());
    transform.scale(target.width() / image_.width(), target.height() / image_.height());
    QBrush brush(image_);
    brush.setTransform(transform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(visible, radius_, radius_);
}
