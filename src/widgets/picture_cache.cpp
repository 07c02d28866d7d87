#include "widgets/picture_cache.h"

#include "utils/app_lifetime.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QUrl>

namespace {

constexpr int cacheKilobytes = 32 * 1024;
constexpr qint64 largestPicture = 20 * 1024 * 1024;
constexpr int transferTimeoutMs = 30000;

QString keyOf(const QString &url, const QSize &size)
{
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height()) + QLatin1Char(' ') + url;
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Decodes straight to the smallest size that covers the box, then crops the middle.
QImage decodeToCover(const QByteArray &bytes, const QSize &size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize source = reader.size();
    if (source.isValid() && !source.isEmpty())
        reader.setScaledSize(source.scaled(size, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (image.size() != size) {
        image = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = image.copy((image.width() - size.width()) / 2, (image.height() - size.height()) / 2, size.width(), size.height());
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

PictureCache &PictureCache::instance()
{
    static auto *cache = new PictureCache;
    return *cache;
}

PictureCache::PictureCache()
    : QObject(QCoreApplication::instance())
    , cache_(cacheKilobytes)
{
}

QImage PictureCache::picture(const QString &url, const QSize &size)
{
    if (size.isEmpty())
        return {};
    const QString key = keyOf(url, size);
    if (const QImage *image = cache_.object(key))
        return *image;
    if (pending_.contains(key) || failed_.contains(key))
        return {};
    if (!isWebAddress(QUrl(url))) {
        failed_.insert(key);
        return {};
    }
    fetch(url, size, key);
    return {};
}

bool PictureCache::failed(const QString &url, const QSize &size) const
{
    return failed_.contains(keyOf(url, size)) || !isWebAddress(QUrl(url));
}

void PictureCache::clear()
{
    cache_.clear();
    failed_.clear();
}

void PictureCache::fetch(const QString &url, const QSize &size, const QString &key)
{
    if (!manager_) {
        manager_ = new QNetworkAccessManager(this);
        deleteBeforeApplicationEnds(manager_);
    }
    pending_.insert(key);
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager_->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > largestPicture)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, size, key] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            finish(url, key, QImage());
            return;
        }
        const QByteArray bytes = reply->readAll();
        QPointer<PictureCache> self(this);
        QThreadPool::globalInstance()->start([self, bytes, size, url, key] {
            const QImage image = decodeToCover(bytes, size);
            if (self)
                QMetaObject::invokeMethod(self.data(), [self, url, key, image] {
                    if (self)
                        self->finish(url, key, image);
                }, Qt::QueuedConnection);
        });
    });
}

void PictureCache::finish(const QString &url, const QString &key, const QImage &image)
{
    pending_.remove(key);
    if (image.isNull())
        failed_.insert(key);
    else
        cache_.insert(key, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
    Q_EMIT ready(url);
}
