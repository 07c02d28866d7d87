#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// Holds a screen's busy flag on for as long as it lives, and turns it off at
// every way out of its scope: a return, an exception, a co_return after any
// co_await. Turning it on and off both run `shown`, so the view follows the
// flag. When the owner is gone by then (a coroutine that resumes after its
// screen was closed), nothing is touched. Keep it in the coroutine's frame: to
// stay busy while a dialog is open, await the dialog inside the guard's scope.
class BusyGuard
{
public:
    BusyGuard(QObject *owner, bool &busy, std::function<void()> shown);
    BusyGuard(BusyGuard &&other) noexcept;
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;
    BusyGuard &operator=(BusyGuard &&) = delete;
    ~BusyGuard();

    // Ends the busy state now rather than at the end of the scope.
    void release();

private:
    QPointer<QObject> owner_;
    bool *busy_;
    std::function<void()> shown_;
};
