#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// Every picture the client shows from a web address comes through here: one
// network manager whose requests go out plain, without the sign-in token,
// one request per address at a time, the fetched bytes and the decoded
// pictures kept in small in-memory caches, and the replies kept on disk
// between runs as their cache headers allow. Decoding runs off the GUI thread.
//
// Views (NetworkImage) fetch the bytes and decode them as they need; painted
// lists, where a view per picture would cost too much, ask for picture().
class PictureCache : public QObject
{
    Q_OBJECT

public:
    // A picture decoded for one view, with the picture's own size, which
    // places it whatever size it was decoded at.
    struct Decoded
    {
        QImage image;
        QSize pictureSize;
    };
    // Runs on a pool thread; a null image when the bytes are no picture.
    using Decoder = std::function<Decoded(const QByteArray &bytes)>;

    static PictureCache &instance();

    // Whether the address is one to fetch at all: a web address with a host.
    static bool canFetch(const QString &url);

    // Where the client keeps fetched pictures between runs.
    static QString defaultDiskCacheDirectory();
    // Keeps replies on disk in `directory` from the next request on; until
    // it is called they are kept in memory only.
    void setDiskCacheDirectory(const QString &directory);
    // Test seam: replies larger than this are refused (20 MiB; 0 restores it).
    void setLargestPictureForTesting(qint64 bytes);

    // The picture scaled and cropped to fill `size` device pixels, or a null
    // image while it loads or when it cannot be loaded. The first call for an
    // address and size starts its load; ready() follows.
    QImage picture(const QString &url, const QSize &size);
    // Whether the address cannot be loaded (an empty or non-web address, a
    // failed request or bytes that are no picture).
    bool failed(const QString &url, const QSize &size) const;

    // The address's bytes, empty when they cannot be fetched. `done` runs on
    // the GUI thread, and only while `receiver` lives, as a connection's
    // context object would have it; at once when the bytes are in memory.
    void fetch(const QString &url, QObject *receiver, std::function<void(const QByteArray &)> done);
    // Decodes with `decoder`, filed under `key`: one decode per key at a
    // time, answering every receiver still waiting; at once when it is held.
    void decode(const QString &url, const QString &key, const QByteArray &bytes, Decoder decoder, QObject *receiver,
                std::function<void(const Decoded &)> done);
    // The latest decode of the address for a view, whatever its size.
    std::optional<Decoded> latest(const QString &url) const;

    // Forgets every picture held in memory; the disk keeps its own.
    void clear();

Q_SIGNALS:
    // On the GUI thread, once the picture for the address is decoded or has failed.
    void ready(const QString &url);

private:
    struct FetchWaiter
    {
        QPointer<QObject> receiver;
        std::function<void(const QByteArray &)> done;
    };
    struct DecodeWaiter
    {
        QPointer<QObject> receiver;
        std::function<void(const Decoded &)> done;
    };

    PictureCache();
    QNetworkAccessManager *manager();
    void fetched(const QString &url, const QByteArray &bytes);
    void decoded(const QString &url, const QString &key, const Decoded &result);
    void finish(const QString &url, const QString &key, const QImage &image);

    QPointer<QNetworkAccessManager> manager_;
    QString diskDirectory_;
    qint64 largestPicture_;
    QCache<QString, QByteArray> bytes_;
    QHash<QString, QList<FetchWaiter>> fetching_;
    // Views' decodes, and under which key each address was decoded last.
    QCache<QString, Decoded> decoded_;
    QHash<QString, QString> latest_;
    QHash<QString, QList<DecodeWaiter>> decoding_;
    // Painted lists' pictures.
    QCache<QString, QImage> pictures_;
    QSet<QString> pending_;
    QSet<QString> failed_;
};
