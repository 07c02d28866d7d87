/*
 * Turns values of the service into what a screen shows: loadable picture addresses, short names,
 * and texts for times, money and numbers. The shorter overloads fetch their surroundings (the
 * configured addresses, the current time) and pass them to the fuller ones, whose rules can thus
 * run on given values. The initial is taken from the first name, and timeAgo falls back on
 * formatDate for older instants. State is limited to constants built at first use.
 */
#include "utils/formatters.h"

#include "config.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>

#include <cmath>

namespace {

// Cuts a trailing "/api" or "/api/" and then one more slash, so that a path beginning with "/" can
// be appended without doubling it.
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

// Only these exact hosts, as the address parser reads the host: a longer
// host, or a loopback name standing as the user before "@", keeps https.
bool isLoopbackHttps(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return false;
    // host() leaves the port out, so a loopback address matches on any port.
    const QString host = url.host();
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("10.0.2.2");
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// One Latin letter, with or without a point after it.
bool isSingleInitial(const QString &piece)
{
    return (piece.size() == 1 || (piece.size() == 2 && piece.at(1) == u'.')) && isAsciiLetter(piece.at(0));
}

// The blanks a name's words stand between: the ASCII white space characters.
bool isBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The name's words. A plain loop rather than a pattern: the first name is
// drawn on the first screen, which should not start the pattern engine.
QStringList words(const QString &text)
{
    QStringList pieces;
    qsizetype start = -1;
    // Runs one step past the end, where a pretended blank closes a word that reaches the end of
    // the text; the size test comes first, so at() is not called there.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || isBlank(text.at(i));
        if (!blank && start < 0)
            start = i;
        else if (blank && start >= 0) {
            pieces << text.mid(start, i - start);
            start = -1;
        }
    }
    return pieces;
}

} // namespace

QString resolveImageUrl(const std::optional<QString> &address)
{
    return resolveImageUrl(address, Config::apiBaseUrl(), Config::productionHost());
}

QString resolveImageUrl(const std::optional<QString> &address, const QString &apiBaseUrl, const QString &productionHost)
{
    if (!address)
        return {};
    QString url = address->trimmed();
    if (url.isEmpty())
        return {};
    const QString origin = serviceOrigin(apiBaseUrl);
    // Without one of these two prefixes the address counts as relative: "uploads/a.png" and
    // "/uploads/a.png" both become the origin plus "/uploads/a.png".
    if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://")))
        return origin + (url.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + url;
    if (isLoopbackHttps(url))
        url.replace(0, 8, QStringLiteral("http://"));
    // A client pointed at another service loads production's uploads from that service instead.
    // Only the https form is rewritten; an http address keeps its host, because the prefix is not
    // found.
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
    QStringList pieces = words(trimmed);
    if (pieces.isEmpty())
        return fallback;
    // Only one honorific is dropped. A name that is nothing else, such as "Dr.", leaves no pieces
    // and gives the fallback.
    if (honorifics.contains(pieces.first().toLower()))
        pieces.removeFirst();
    if (pieces.isEmpty())
        return fallback;
    // Skips initials up to the first piece with two characters besides points: "A. K. Sharma"
    // gives "Sharma". With initials alone, "J R" gives "J".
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
    // The empty fallback shows that no first name was found; the whole name then serves, so "Dr."
    // still gives "D".
    QString base = getFirstName(name, QString());
    if (base.isEmpty())
        base = name.trimmed();
    if (base.isEmpty())
        return fallback;
    // A character outside the basic plane takes two UTF-16 units; taking one would split it.
    return base.left(base.at(0).isHighSurrogate() ? 2 : 1).toUpper();
}

QString timeAgo(const QDateTime &instant)
{
    return timeAgo(instant, QDateTime::currentDateTime());
}

QString timeAgo(const QDateTime &instant, const QDateTime &now)
{
    // An instant still ahead gives a negative count and so reads "just now", which absorbs clocks
    // that disagree. The divisions below round down: 7199 seconds are "1h ago".
    const qint64 seconds = instant.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return QStringLiteral("%1m ago").arg(seconds / 60);
    if (seconds < 24 * 3600)
        return QStringLiteral("%1h ago").arg(seconds / 3600);
    if (seconds < 7 * 24 * 3600)
        return QStringLiteral("%1d ago").arg(seconds / (24 * 3600));
    return formatDate(instant);
}

QString formatLocalTime(const QDateTime &instant, QStringView pattern)
{
    return QLocale::c().toString(instant.toLocalTime(), pattern);
}

QString formatDate(const QDateTime &instant)
{
    return formatLocalTime(instant, u"d MMM yyyy");
}

namespace {

constexpr QStringView dateTimePattern = u"d MMM, h:mm AP";

} // namespace

QString formatDateTime(const QDateTime &instant)
{
    return formatLocalTime(instant, dateTimePattern);
}

QString formatDateTime(const QDateTime &instant, const QTimeZone &userZone)
{
    if (!userZone.isValid() || instant.timeSpec() == Qt::LocalTime)
        return formatDateTime(instant);
    return QLocale::c().toString(instant.toTimeZone(userZone), dateTimePattern);
}

QString formatCurrency(double amount)
{
    static const QString rupee = QStringLiteral("₹");
    if (std::isnan(amount))
        return rupee + QStringLiteral("NaN");
    if (std::isinf(amount))
        return (amount < 0 ? QStringLiteral("-") : QString()) + rupee + QStringLiteral("∞");
    // Rounding comes before the sign is chosen, so -0.4 shows as "₹0". The digits are made from
    // the absolute value because the minus stands before the symbol: -1234567.5 gives
    // "-₹12,34,568".
    double rounded = std::round(amount);
    if (rounded == 0)
        rounded = 0; // no "-0"
    // Indian grouping (12,34,567), whatever the system's locale.
    static const QLocale india(QLocale::English, QLocale::India);
    const QString digits = india.toString(std::fabs(rounded), 'f', 0);
    return (rounded < 0 ? QStringLiteral("-") : QString()) + rupee + digits;
}

QString wholeNumber(double value)
{
    // Infinity and NaN have no integer value, so they must not reach the qint64 conversion below.
    if (!std::isfinite(value))
        return QString::number(value);
    const double rounded = std::round(value);
    return QString::number(rounded == 0 ? 0 : qint64(rounded));
}

const QStringList &monthNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (int month = 1; month <= 12; ++month)
            out.append(QLocale::c().monthName(month));
        return out;
    }();
    return names;
}

// names is indexed from zero, January first; value() gives an empty text where a shorter list has
// no entry for the month.
QString dateLine(const QDate &date, const QStringList &names)
{
    if (!date.isValid())
        return {};
    // English whatever the system's locale.
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QLocale::c().dayName(date.dayOfWeek()), names.value(date.month() - 1))
        .arg(date.day())
        .arg(date.year());
}
