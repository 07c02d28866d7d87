#include "widgets/push_form.h"

#include "widgets/navigation_stack.h"

#include <QPointer>

namespace {

bool openerShown(const NavigationStack *stack, const QWidget *from)
{
    const QWidget *page = stack->pageOf(from);
    return page && page == stack->top();
}

// Runs `reload` when the page of `from` is back on top: at once when it is,
// else at the first change of the stack that shows it again. Nothing runs
// when `from` or the stack goes first.
void reloadWhenShown(QWidget *from, std::function<void()> reload)
{
    NavigationStack *stack = NavigationStack::containing(from);
    if (!stack)
        return;
    if (openerShown(stack, from)) {
        reload();
        return;
    }
    // The watch goes with `from`, or once the reload is on its way.
    auto *watch = new QObject(from);
    QObject::connect(stack, &NavigationStack::changed, watch, [stack, from, watch, reload = std::move(reload)] {
        if (!openerShown(stack, from))
            return;
        QObject::disconnect(stack, nullptr, watch, nullptr);
        watch->deleteLater();
        // Out of the stack's own change, as a route's waiter is.
        QMetaObject::invokeMethod(from, reload, Qt::QueuedConnection);
    });
}

QCoro::Task<> reloadAfter(QPointer<QWidget> from, QCoro::Task<NavigationStack::Result> route, std::function<void()> reload)
{
    const NavigationStack::Result result = co_await std::move(route);
    if (!from)
        co_return;
    const bool saved = result && result->metaType() == QMetaType::fromType<bool>() && result->toBool();
    if (saved && reload)
        reloadWhenShown(from, std::move(reload));
}

} // namespace

void pushForm(QWidget *from, QWidget *form, std::function<void()> reload)
{
    NavigationStack *stack = NavigationStack::containing(from);
    if (!stack) {
        delete form;
        return;
    }
    reloadAfter(from, stack->push(form), std::move(reload));
}
