#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A picture address from the service made loadable: relative addresses join
// the service's origin; loopback https becomes http.
QString resolveImageUrl(const std::optional<QString> &address);
// The same against a given service address (the rule without the client).
QString resolveImageUrl(const std::optional<QString> &address, const QString &apiBaseUrl, const QString &productionHost);

// The first name of a full name, past a leading honorific and initials.
QString getFirstName(const QString &name, const QString &fallback = {});
// The upper-case initial of that first name.
QString getDisplayInitial(const QString &name, const QString &fallback = {});

class QDateTime;
class QTimeZone;

// "just now", "5m ago", "3h ago", "2d ago", then formatDate; against the local clock.
QString timeAgo(const QDateTime &instant);
// The same against a given current time.
QString timeAgo(const QDateTime &instant, const QDateTime &now);
// The instant in the user's zone in a QLocale pattern ("d MMM yyyy"), with
// English names and AM/PM whatever the system's locale; "" when invalid.
QString formatLocalTime(const QDateTime &instant, QStringView pattern);
// "d MMM yyyy" in English, in the user's zone.
QString formatDate(const QDateTime &instant);
// "d MMM, h:mm AM" in English, in the user's zone.
QString formatDateTime(const QDateTime &instant);
// The same, the user's zone given, for many instants at once: the local
// time the one above goes through reads the zone's file at every call. An
// invalid zone is that local time.
QString formatDateTime(const QDateTime &instant, const QTimeZone &userZone);
// "₹" and whole rupees with Indian digit grouping: ₹12,34,567.
QString formatCurrency(double amount);

class QDate;

// Marks and scores as whole numbers, rounded half away from zero.
QString wholeNumber(double value);
// "January" to "December".
const QStringList &monthNames();
// "Tuesday, March 3, 2026": English weekday, month name from the list.
QString dateLine(const QDate &date, const QStringList &names = monthNames());
