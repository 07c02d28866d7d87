#pragma once

#include <QDate>

#include <functional>

namespace Clock {

// The local date that pages show as today.
QDate today();

// Test seam: pins today(); an empty function returns to the machine's clock.
void setTodayForTesting(std::function<QDate()> today);

} // namespace Clock
