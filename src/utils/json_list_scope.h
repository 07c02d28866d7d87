#pragma once

// What the rows of a list share while it is read on this thread: its short
// texts, the user's zone and the current time, each made once per list
// rather than once per row. The outermost list being read opens the scope
// and lets it all go when it is read, so nothing is held between replies.

#include <boost/json/string.hpp>

#include <QDateTime>
#include <QString>

class QTimeZone;

namespace Json {

class ListScope
{
public:
    // Opens the scope, unless a list around this one holds it open already.
    ListScope();
    ~ListScope();
    ListScope(const ListScope &) = delete;
    ListScope &operator=(const ListScope &) = delete;

    // The text of a string value. A list repeats its short texts in item
    // after item (a subject, a teacher's name, a state): while one is read,
    // each such text is made once and shared by the rows that carry it.
    static QString text(const boost::json::string &given);
    // The user's zone while a list is read, or nothing. Qt's reading of the
    // zone's rules converts an instant in a fraction of what the C library's
    // local time costs (it looks the zone file up again at every call), so the
    // dates of a long list go through the zone, looked up once per list.
    static const QTimeZone *zone();
    // The current time. While a list is read it is taken once: taking the
    // local time costs the zone's rules, too much to pay once per row.
    static QDateTime now();

private:
    bool outermost_;
};

} // namespace Json
