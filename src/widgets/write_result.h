#pragma once

#include <QString>

#include <exception>

// How a write the user asked for ended, for the screen to act on: done,
// failed (the service refused it, or it never got there), or it may have
// gone through: it went out whole and the connection broke before the
// reply came. That last one is never told as a failure nor sent again by
// itself; the screen says so and loads what it may have changed again.
enum class WriteResult { done, failed, mayHaveGoneThrough };

namespace WriteResults {

// The result of a write that threw `failure`.
WriteResult classify(const std::exception_ptr &failure);

// The one message for a write that may have gone through; `what` names it
// as the screen's failures do ("Your doubt", "The test").
QString mayHaveGoneThrough(const QString &what);

// What to tell of a write that threw `failure`: the message above about
// `what` for one that may have gone through, else `prefix` and the
// failure's text.
QString message(const std::exception_ptr &failure, const QString &prefix, const QString &what);

} // namespace WriteResults
