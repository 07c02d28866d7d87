#include "widgets/network_image.h"

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <utility>

namespace {

constexpr int cacheKilobytes = 48 * 1024;
constexpr qint64 largestPicture = 20 * 1024 * 1024;
constexpr int transferTimeoutMs = 30000;

// Fetches pictures for every NetworkImage: one request per address at a time,
// answered to every view still waiting for it. Views are held weakly, so a
// view destroyed while its picture loads is simply skipped.
class ImageLoader
{
public:
    static ImageLoader &instance()
    {
        static ImageLoader loader;
        return loader;
    }

    const QImage *cached(const QString &url) const { return cache_.object(url); }

    void clear() { cache_.clear(); }

    void request(const QString &url, NetworkImage *view, std::function<void(NetworkImage *, QImage)> done)
    {
        auto &waiters = waiting_[url];
        const bool first = waiters.isEmpty();
        waiters.append(Waiter{QPointer<NetworkImage>(view), std::move(done)});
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
            QImage image;
            if (reply->error() == QNetworkReply::NoError)
                image = QImage::fromData(reply->readAll());
            if (!image.isNull())
                cache_.insert(url, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
            const QList<Waiter> waiters = waiting_.take(url);
            for (const Waiter &waiter : waiters)
                if (waiter.view)
                    waiter.done(waiter.view, image);
        });
    }

private:
    struct Waiter
    {
        QPointer<NetworkImage> view;
        std::function<void(NetworkImage *, QImage)> done;
    };

    ImageLoader()
        : cache_(cacheKilobytes)
    {
    }

    QNetworkAccessManager *manager()
    {
        if (!manager_)
            manager_ = new QNetworkAccessManager(QCoreApplication::instance());
        return manager_;
    }

    QPointer<QNetworkAccessManager> manager_;
    QCache<QString, QImage> cache_;
    QHash<QString, QList<Waiter>> waiting_;
};

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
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
    if (const QImage *image = ImageLoader::instance().cached(url_)) {
        image_ = *image;
        return;
    }
    ImageLoader::instance().request(url_, this, [](NetworkImage *view, QImage image) {
        view->finish(view->url_, image);
    });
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

void NetworkImage::finish(const QString &url, const QImage &image)
{
    if (url != url_)
        return;
    if (image.isNull()) {
        showPlaceholder();
        Q_EMIT loadFailed();
        return;
    }
    image_ = image;
    update();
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
    const QSizeF box = size();
    QSizeF shown = QSizeF(image_.size()).scaled(box, fit_ == Fit::cover ? Qt::KeepAspectRatioByExpanding
                                                                         : Qt::KeepAspectRatio);
    const QRectF target((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2, shown.width(),
                        shown.height());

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
