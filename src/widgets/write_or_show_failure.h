#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

namespace WriteFailure {
// Inside a catch: `prefix` and the failure's text on the message bar of
// `screen`, if it is still there.
void show(const QPointer<QWidget> &screen, const QString &prefix);
} // namespace WriteFailure

// Awaits a write whose reply is not needed. Its failure is told on the
// message bar from `screen` (if still there) after `prefix`, and gives false.
template<typename T>
QCoro::Task<bool> writeOrShowFailure(QCoro::Task<T> write, QWidget *screen, QString prefix = {})
{
    const QPointer<QWidget> alive(screen);
    try {
        co_await std::move(write);
    } catch (...) {
        WriteFailure::show(alive, prefix);
        co_return false;
    }
    co_return true;
}
