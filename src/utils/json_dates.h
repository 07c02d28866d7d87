#pragma once

// Dates as the service writes them, read into the user's local time.

#include <QDateTime>
#include <QString>

#include <boost/json/string_view.hpp>

#include <optional>

namespace Json {

// ISO 8601 date or date-time, held in local time: a "Z" or an offset names
// the instant, a text without a zone is local time already. Nothing when the
// text is not such a date.
std::optional<QDateTime> parseDate(const QString &text);
// The same of a text as the tree holds it, in UTF-8: the service's usual
// instant is read in place, without a QString made first.
std::optional<QDateTime> parseUtf8Date(boost::json::string_view text);

} // namespace Json
