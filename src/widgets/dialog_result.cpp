/*
 * Turns a dialog's end into an awaitable value: two signals share one promise, and whichever fires
 * first settles it.
 */
#include "widgets/dialog_result.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFuture>
#include <QPromise>

#include <QCoroFuture>

#include <memory>

QCoro::Task<std::optional<int>> dialogResult(QDialog *dialog)
{
    auto promise = std::make_shared<QPromise<std::optional<int>>>();
    promise->start();
    auto settle = [promise](std::optional<int> result) {
        // A dialog deleted after finishing fires both signals; the second must not add another
        // result.
        if (promise->future().isFinished())
            return;
        promise->addResult(result);
        promise->finish();
    };
    QObject::connect(dialog, &QDialog::finished, dialog, [settle](int result) { settle(result); });
    // The application is the context, since the dialog is being destroyed.
    QObject::connect(dialog, &QObject::destroyed, QCoreApplication::instance(), [settle] { settle(std::nullopt); });
    QFuture<std::optional<int>> future = promise->future();
    const std::optional<int> result = co_await future;
    co_return result;
}
