/*
 * Emits ticks on demand, and only between start and stop.
 */
#include "manual_ticker.h"

void ManualTicker::start()
{
    active_ = true;
}

void ManualTicker::stop()
{
    active_ = false;
}

bool ManualTicker::isActive() const
{
    return active_;
}

void ManualTicker::fire(int times)
{
    // Rechecked before each tick, as a tick's handler may call stop.
    for (int i = 0; i < times && active_; ++i)
        Q_EMIT tick();
}
