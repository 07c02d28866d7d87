#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

#include <QCache>

class QNetworkAccessManager;

// Pictures for painted lists, where a view per picture would cost too much:
// each address is fetched once per size, decoded and scaled off the GUI
// thread to the size it is shown at, and kept in a small cache. Requests go
// out plain, without the sign-in token.
class PictureCache : public QObject
{
    Q_OBJECT

public:
    static PictureCache &instance();

    // The picture scaled and cropped to fill `size` device pixels, or a null
    // image while it loads or when it cannot be loaded. The first call for an
    // address and size starts its load; ready() follows.
    QImage picture(const QString &url, const QSize &size);
    // Whether the address cannot be loaded (an empty or non-web address, a
    // failed request or bytes that are no picture).
    bool failed(const QString &url, const QSize &size) const;

    void clear();

Q_SIGNALS:
    // On the GUI thread, once the picture for the address is decoded or has failed.
    void ready(const QString &url);

private:
    PictureCache();
    void fetch(const QString &url, const QSize &size, const QString &key);
    void finish(const QString &url, const QString &key, const QImage &image);

    QPointer<QNetworkAccessManager> manager_;
    QCache<QString, QImage> cache_;
    QSet<QString> pending_;
    QSet<QString> failed_;
};
