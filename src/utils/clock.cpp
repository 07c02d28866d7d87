/*
 * Hands out the current date through one replaceable source, so a pinned day reaches later calls
 * of today().
 */
#include "utils/clock.h"

namespace Clock {
namespace {

std::function<QDate()> &todaySource()
{
    static std::function<QDate()> source;
    return source;
}

} // namespace

QDate today()
{
    return todaySource() ? todaySource()() : QDate::currentDate();
}

void setTodayForTesting(std::function<QDate()> today)
{
    todaySource() = std::move(today);
}

} // namespace Clock
