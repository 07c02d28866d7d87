/*
 * Downloads pictures, decodes them on pool threads and keeps both the bytes and the decoded images
 * in memory. A painted list's request that misses the finished images goes through fetch() to a
 * pool thread and returns by a queued call to finish(), which files the outcome and emits ready().
 * Views call fetch() and decode() themselves, and callers that want the same address or key
 * meanwhile share one piece of work through a waiter list. The caches, lists and sets have no
 * lock: pool threads compute and post back, and the object's own thread does the filing.
 */
#include "widgets/picture_cache.h"

#include "utils/app_lifetime.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// The cache limits are in KiB, the unit kilobytes() charges per entry; the picture limit below is
// in bytes.
constexpr int bytesCacheKilobytes = 16 * 1024;
constexpr int decodedCacheKilobytes = 48 * 1024;
constexpr int picturesCacheKilobytes = 32 * 1024;
constexpr qint64 largestPictureBytes = 20 * 1024 * 1024;
constexpr int transferTimeoutMs = 30000;

// Rounds down but charges at least 1, so tiny entries still count towards a limit: 500 bytes cost
// 1, 40000 cost 39.
int kilobytes(qsizetype bytes)
{
    return int(std::max<qsizetype>(1, bytes / 1024));
}

QString keyOf(const QString &url, const QSize &size)
{
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height()) + QLatin1Char(' ') + url;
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
    // A format that does not tell its size up front is read at full size and scaled below.
    if (source.isValid() && !source.isEmpty())
        reader.setScaledSize(source.scaled(size, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (image.size() != size) {
        // A 400x300 source for a 100x100 box is read at 133x100, and the crop starts at x = (133 -
        // 100) / 2 = 16.
        image = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = image.copy((image.width() - size.width()) / 2, (image.height() - size.height()) / 2, size.width(), size.height());
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QNetworkDiskCache *diskCache(const QString &directory)
{
    if (directory.isEmpty())
        return nullptr;
    // Made without a parent: setCache() hands it to the manager, which then owns it.
    auto *cache = new QNetworkDiskCache;
    cache->setCacheDirectory(directory);
    return cache;
}

} // namespace

// Queued results return to the thread that makes the first call, so that must be the GUI thread.
PictureCache &PictureCache::instance()
{
    // Never deleted: the decoding threads deliver to it until the process ends.
    static auto *cache = new PictureCache;
    return *cache;
}

PictureCache::PictureCache()
    : largestPicture_(largestPictureBytes)
    , bytes_(bytesCacheKilobytes)
    , decoded_(decodedCacheKilobytes)
    , pictures_(picturesCacheKilobytes)
{
}

bool PictureCache::canFetch(const QString &url)
{
    const QUrl address(url);
    return address.isValid() && !address.host().isEmpty()
           && (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"));
}

QString PictureCache::defaultDiskCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures");
}

void PictureCache::setLargestPictureForTesting(qint64 bytes)
{
    largestPicture_ = bytes > 0 ? bytes : largestPictureBytes;
}

// Before the first request there is no manager yet; the directory is remembered and manager()
// applies it.
void PictureCache::setDiskCacheDirectory(const QString &directory)
{
    diskDirectory_ = directory;
    // The manager deletes the cache it held.
    if (manager_)
        manager_->setCache(diskCache(diskDirectory_));
}

QNetworkAccessManager *PictureCache::manager()
{
    if (!manager_) {
        manager_ = new QNetworkAccessManager(this);
        manager_->setCache(diskCache(diskDirectory_));
        // The parent is never deleted, so parentage alone would not end the manager. Once it is
        // deleted, the QPointer reads null.
        deleteBeforeApplicationEnds(manager_);
    }
    return manager_;
}

QImage PictureCache::picture(const QString &url, const QSize &size)
{
    if (size.isEmpty())
        return {};
    const QString key = keyOf(url, size);
    if (const QImage *image = pictures_.object(key))
        return *image;
    // Repaints ask again and again: a running load is not doubled, and a failed one is not retried
    // until clear().
    if (pending_.contains(key) || failed_.contains(key))
        return {};
    if (!canFetch(url)) {
        failed_.insert(key);
        return {};
    }
    pending_.insert(key);
    // Two sizes of one address have separate keys and decodes but can share one download, as
    // fetch() joins callers by address.
    fetch(url, this, [this, url, size, key](const QByteArray &bytes) {
        if (bytes.isEmpty()) {
            finish(url, key, QImage());
            return;
        }
        QThreadPool::globalInstance()->start([this, bytes, size, url, key] {
            const QImage image = decodeToCover(bytes, size);
            QMetaObject::invokeMethod(this, [this, url, key, image] { finish(url, key, image); }, Qt::QueuedConnection);
        });
    });
    return {};
}

bool PictureCache::failed(const QString &url, const QSize &size) const
{
    return failed_.contains(keyOf(url, size)) || !canFetch(url);
}

// Running work is left alone: its waiters are still answered, and its results fill the caches
// again.
void PictureCache::clear()
{
    bytes_.clear();
    decoded_.clear();
    latest_.clear();
    pictures_.clear();
    failed_.clear();
}

void PictureCache::fetch(const QString &url, QObject *receiver, std::function<void(const QByteArray &)> done)
{
    if (const QByteArray *bytes = bytes_.object(url)) {
        done(*bytes);
        return;
    }
    auto &waiters = fetching_[url];
    const bool first = waiters.isEmpty();
    // Only the first waiter starts a request; later ones for the address are answered by the same
    // reply.
    waiters.append(FetchWaiter{QPointer<QObject>(receiver), std::move(done)});
    if (!first)
        return;

    // A plain request: the sign-in token is never sent to picture hosts.
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager()->get(request);
    const qint64 largest = largestPicture_;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, largest](qint64 received, qint64) {
        // Aborting still emits finished, with an error set, so the waiters get empty bytes.
        if (received > largest)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply, largest] {
        reply->deleteLater();
        QByteArray bytes;
        // Also here: a reply that arrives at once finishes before its progress could abort it.
        if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= largest)
            bytes = reply->readAll();
        fetched(url, bytes);
    });
}

void PictureCache::fetched(const QString &url, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        bytes_.insert(url, new QByteArray(bytes), kilobytes(bytes.size()));
    // Taken out before the calls, so a callback that fetches the address again does not change the
    // list being walked.
    const QList<FetchWaiter> waiters = fetching_.take(url);
    for (const FetchWaiter &waiter : waiters)
        if (waiter.receiver)
            waiter.done(bytes);
}

// Callers that share a key must bring equivalent decoders, since only the first one's runs and its
// result answers them all.
void PictureCache::decode(const QString &url, const QString &key, const QByteArray &bytes, Decoder decoder,
                          QObject *receiver, std::function<void(const Decoded &)> done)
{
    if (const Decoded *found = decoded_.object(key)) {
        done(*found);
        return;
    }
    auto &waiters = decoding_[key];
    const bool first = waiters.isEmpty();
    waiters.append(DecodeWaiter{QPointer<QObject>(receiver), std::move(done)});
    if (!first)
        return;
    QThreadPool::globalInstance()->start([this, url, key, bytes, decoder = std::move(decoder)] {
        Decoded result = decoder(bytes);
        QMetaObject::invokeMethod(
            this, [this, url, key, result = std::move(result)] { decoded(url, key, result); }, Qt::QueuedConnection);
    });
}

std::optional<PictureCache::Decoded> PictureCache::latest(const QString &url) const
{
    // The cache may have dropped the entry since latest_ named it; that too gives no value.
    if (const Decoded *found = decoded_.object(latest_.value(url)))
        return *found;
    return std::nullopt;
}

void PictureCache::decoded(const QString &url, const QString &key, const Decoded &result)
{
    // A failed decode is handed to the waiters but not kept, so a later call with the key decodes
    // again.
    if (!result.image.isNull()) {
        decoded_.insert(key, new Decoded(result), kilobytes(result.image.sizeInBytes()));
        latest_.insert(url, key);
    }
    const QList<DecodeWaiter> waiters = decoding_.take(key);
    for (const DecodeWaiter &waiter : waiters)
        if (waiter.receiver)
            waiter.done(result);
}

void PictureCache::finish(const QString &url, const QString &key, const QImage &image)
{
    pending_.remove(key);
    if (image.isNull())
        failed_.insert(key);
    else
        pictures_.insert(key, new QImage(image), kilobytes(image.sizeInBytes()));
    Q_EMIT ready(url);
}
