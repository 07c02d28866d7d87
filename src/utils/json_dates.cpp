#include "utils/json_dates.h"

#include "utils/json_list_scope.h"
#include "utils/json_tree.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Json {

namespace {

// Whether the text ends in a zone ("Z" or an offset after the time).
bool endsInZone(const QString &text)
{
    if (text.size() <= 10)
        return false;
    const QChar last = text.back();
    return last == u'Z' || last == u'z' || text.lastIndexOf(u'+') > 10 || text.lastIndexOf(u'-') > 10;
}

// The number the count digits at `at` spell, or -1 when one is no digit.
template<typename Unit>
int digitsAt(const Unit *text, std::size_t at, std::size_t count)
{
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const auto unit = static_cast<std::uint32_t>(text[i]);
        if (unit < '0' || unit > '9')
            return -1;
        n = n * 10 + int(unit - '0');
    }
    return n;
}

template<typename Unit>
bool unitIs(const Unit *text, std::size_t at, char expected)
{
    return static_cast<std::uint32_t>(text[at]) == std::uint32_t(expected);
}

// The day and time at the head of "2026-03-01T09:30:00" with ".123" at will,
// read in place, and where the text goes on after them; nothing when the
// text does not start so or names no real day or time.
struct PlainParts
{
    QDate date;
    QTime time;
    std::size_t end = 0;
};

template<typename Unit>
std::optional<PlainParts> plainParts(const Unit *text, std::size_t size)
{
    const auto digits = [text](std::size_t at, std::size_t count) { return digitsAt(text, at, count); };
    const auto is = [text](std::size_t at, char expected) { return unitIs(text, at, expected); };
    if (size < 19 || !is(4, '-') || !is(7, '-') || !is(10, 'T') || !is(13, ':') || !is(16, ':'))
        return std::nullopt;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (std::min({year, month, day, hour, minute, second}) < 0)
        return std::nullopt;
    std::size_t at = 19;
    int msec = 0;
    if (size > at && is(at, '.')) {
        if (size < at + 4 || (msec = digits(at + 1, 3)) < 0)
            return std::nullopt;
        at += 4;
    }
    PlainParts parts{QDate(year, month, day), QTime(hour, minute, second, msec), at};
    if (!parts.date.isValid() || !parts.time.isValid())
        return std::nullopt;
    return parts;
}

// The service's usual instant, "2026-03-01T09:30:00+05:30" with ".123" or
// "Z" at will, as milliseconds since the epoch, read in place: Qt's ISO 8601
// reader takes several times as long, which a list of a hundred thousand
// dates feels. Any other text gives nothing and is left to that reader.
template<typename Unit>
std::optional<qint64> plainInstant(const Unit *text, std::size_t size)
{
    const std::optional<PlainParts> parts = plainParts(text, size);
    if (!parts)
        return std::nullopt;
    const auto is = [text](std::size_t at, char expected) { return unitIs(text, at, expected); };
    const std::size_t at = parts->end;
    int offsetMinutes = 0;
    if (size == at + 6 && (is(at, '+') || is(at, '-')) && is(at + 3, ':')) {
        const int hours = digitsAt(text, at + 1, 2), minutes = digitsAt(text, at + 4, 2);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
            return std::nullopt;
        offsetMinutes = (hours * 60 + minutes) * (is(at, '-') ? -1 : 1);
    } else if (size != at + 1 || !(is(at, 'Z') || is(at, 'z'))) {
        return std::nullopt;
    }
    return QDateTime(parts->date, parts->time, Qt::UTC).toMSecsSinceEpoch() - qint64(offsetMinutes) * 60000;
}

// A date and time with no zone, "2026-03-01T09:30:00" with ".123" at will,
// as the user's local time, read in place: the general pattern costs a list
// of them more than the user's zone does. Any other text gives nothing.
template<typename Unit>
std::optional<QDateTime> plainLocal(const Unit *text, std::size_t size, const QTimeZone *userZone)
{
    const std::optional<PlainParts> parts = plainParts(text, size);
    if (!parts || parts->end != size)
        return std::nullopt;
    return userZone ? QDateTime(parts->date, parts->time, *userZone) : QDateTime(parts->date, parts->time, Qt::LocalTime);
}

// An instant held in the user's zone, so every day and hour read from it is theirs.
QDateTime inUserZone(qint64 msecs, const QTimeZone *userZone)
{
    return userZone ? QDateTime::fromMSecsSinceEpoch(msecs, *userZone) : QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
}

} // namespace

std::optional<QDateTime> parseDate(const QString &text)
{
    const QTimeZone *userZone = ListScope::zone();
    if (const std::optional<qint64> instant = plainInstant(text.utf16(), std::size_t(text.size())))
        return inUserZone(*instant, userZone);
    if (std::optional<QDateTime> local = plainLocal(text.utf16(), std::size_t(text.size()), userZone))
        return local;
    // An instant with its zone, the service's usual form, is read by Qt's own
    // ISO 8601 reader; what that refuses (a space before the zone, say) and
    // texts without a zone take the pattern below.
    if (endsInZone(text)) {
        const QDateTime read = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (read.isValid() && read.timeSpec() != Qt::LocalTime)
            return inUserZone(read.toMSecsSinceEpoch(), userZone);
    }
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})"
        "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?"
        "\\s*(Z|z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
    if (!day.isValid())
        return std::nullopt;
    int msec = 0;
    if (m.capturedLength(7) > 0)
        msec = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.capturedLength(4) ? m.capturedView(4).toInt() : 0,
                     m.capturedLength(5) ? m.capturedView(5).toInt() : 0,
                     m.capturedLength(6) ? m.capturedView(6).toInt() : 0, msec);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return userZone ? QDateTime(day, time, *userZone) : QDateTime(day, time, Qt::LocalTime);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    return inUserZone(QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch() - qint64(offsetSeconds) * 1000, userZone);
}

std::optional<QDateTime> parseUtf8Date(boost::json::string_view text)
{
    if (const std::optional<qint64> instant = plainInstant(text.data(), text.size()))
        return inUserZone(*instant, ListScope::zone());
    if (std::optional<QDateTime> local = plainLocal(text.data(), text.size(), ListScope::zone()))
        return local;
    return parseDate(toQString(text));
}

} // namespace Json
