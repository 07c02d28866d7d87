#include "utils/formatters.h"

#include "config.h"
#include "services/api_client.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString serviceOrigin(QString base)
{
    if (base.endsWith(QLatin1String("/api/")))
        base.chop(5);
    else if (base.endsWith(QLatin1String("/api")))
        base.chop(4);
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// Only these exact hosts: a longer host that merely starts alike keeps https.
bool isLoopbackHttps(const QString &address)
{
    static const QRegularExpression pattern(QStringLiteral("^https://(localhost|127\\.0\\.0\\.1|10\\.0\\.2\\.2)(?=[:/?#]|$)"));
    return pattern.match(address).hasMatch();
}

bool isSingleInitial(const QString &piece)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]\\.?$"));
    return pattern.match(piece).hasMatch();
}

} // namespace

QString resolveImageUrl(const std::optional<QString> &address)
{
    return resolveImageUrl(address, ApiClient::instance().baseUrl(), Config::productionHost());
}

QString resolveImageUrl(const std::optional<QString> &address, const QString &apiBaseUrl, const QString &productionHost)
{
    if (!address)
        return {};
    QString url = address->trimmed();
    if (url.isEmpty())
        return {};
    const QString origin = serviceOrigin(apiBaseUrl);
    if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://")))
        return origin + (url.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + url;
    if (isLoopbackHttps(url))
        url.replace(0, 8, QStringLiteral("http://"));
    if (!productionHost.isEmpty() && !apiBaseUrl.contains(productionHost)
        && url.contains(productionHost + QStringLiteral("/uploads/"))) {
        const QString prefix = QStringLiteral("https://") + productionHost;
        const qsizetype at = url.indexOf(prefix);
        if (at >= 0)
            url.replace(at, prefix.size(), origin);
    }
    return url;
}

QString getFirstName(const QString &name, const QString &fallback)
{
    static const QStringList honorifics = {
        QStringLiteral("mr"),   QStringLiteral("mr."),  QStringLiteral("mrs"),   QStringLiteral("mrs."),
        QStringLiteral("ms"),   QStringLiteral("ms."),  QStringLiteral("miss"),  QStringLiteral("dr"),
        QStringLiteral("dr."),  QStringLiteral("prof"), QStringLiteral("prof."), QStringLiteral("er"),
        QStringLiteral("er."),  QStringLiteral("shri"), QStringLiteral("smt"),   QStringLiteral("smt."),
        QStringLiteral("pt"),   QStringLiteral("pt."),
    };
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList pieces = trimmed.split(blanks, Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return fallback;
    if (honorifics.contains(pieces.first().toLower()))
        pieces.removeFirst();
    if (pieces.isEmpty())
        return fallback;
    if (isSingleInitial(pieces.first()) && pieces.size() >= 2) {
        for (const QString &piece : std::as_const(pieces)) {
            if (QString(piece).remove(QLatin1Char('.')).size() >= 2)
                return piece;
        }
        return pieces.first();
    }
    return pieces.first();
}

QString getDisplayInitial(const QString &name, const QString &fallback)
{
    QString base = getFirstName(name, QString());
    if (base.isEmpty())
        base = name.trimmed();
    if (base.isEmpty())
        return fallback;
    return base.left(base.at(0).isHighSurrogate() ? 2 : 1).toUpper();
}
