/*
 * Raises a flag on construction and lowers it at most once, through release(), which the
 * destructor calls too.
 */
#include "widgets/busy_guard.h"

#include <utility>

BusyGuard::BusyGuard(QObject *owner, bool &busy, std::function<void()> shown)
    : owner_(owner)
    , busy_(&busy)
    , shown_(std::move(shown))
{
    busy = true;
    if (shown_)
        shown_();
}

BusyGuard::BusyGuard(BusyGuard &&other) noexcept
    : owner_(std::move(other.owner_))
    , busy_(std::exchange(other.busy_, nullptr))
    , shown_(std::move(other.shown_))
{
}

BusyGuard::~BusyGuard()
{
    release();
}

void BusyGuard::release()
{
    // Nulling the pointer first makes a second release, or one after a move, do nothing.
    bool *busy = std::exchange(busy_, nullptr);
    if (!busy || !owner_)
        return;
    *busy = false;
    if (shown_)
        shown_();
}
