#include "widgets/push_form.h"

#include "widgets/navigation_stack.h"

#include <QPointer>

namespace {

QCoro::Task<> reloadAfter(QPointer<QWidget> from, QCoro::Task<NavigationStack::Result> route, std::function<void()> reload)
{
    const NavigationStack::Result result = co_await std::move(route);
    if (!from)
        co_return;
    const bool saved = result && result->metaType() == QMetaType::fromType<bool>() && result->toBool();
    if (saved && reload)
        reload();
}

} // namespace

void pushForm(QWidget *from, QWidget *form, std::function<void()> reload)
{
    NavigationStack *stack = NavigationStack::of(from);
    if (!stack) {
        delete form;
        return;
    }
    reloadAfter(from, stack->push(form), std::move(reload));
}
