#pragma once

#include "widgets/write_result.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

namespace WriteFailure {
// Inside a catch: on the message bar of `screen`, if it is still there,
// `prefix` and the failure's text, or for a write that may have gone
// through the message that says so about `what`. Returns which it was.
WriteResult show(const QPointer<QWidget> &screen, const QString &prefix, const QString &what);
} // namespace WriteFailure

// Awaits a write whose reply is not needed. A failure is told on the message
// bar from `screen` (if still there) after `prefix`; a write that may have
// gone through is told as such, naming it `what` ("Your doubt").
template<typename T>
QCoro::Task<WriteResult> writeOrShowFailure(QCoro::Task<T> write, QWidget *screen, QString prefix, QString what)
{
    const QPointer<QWidget> alive(screen);
    try {
        co_await std::move(write);
    } catch (...) {
        co_return WriteFailure::show(alive, prefix, what);
    }
    co_return WriteResult::done;
}
