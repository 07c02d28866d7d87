#pragma once

#include <QString>

#include <exception>

// The words a page shows for a load that failed, one text per kind of
// failure: the service could not be reached, it answered with an error (its
// own message), or its reply could not be read.
namespace FailureText {

QString unreachable();
QString unreadable();
QString tooLarge();

// The service's message for a reply of the service; `otherwise` for a
// failure to reach it (a refused or dropped connection, a time-out);
// unreadable() or tooLarge() for a reply that came but could not be read.
QString describe(const std::exception_ptr &failure, const QString &otherwise = unreachable());

} // namespace FailureText
