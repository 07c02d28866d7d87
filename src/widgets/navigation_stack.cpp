#include "widgets/navigation_stack.h"

#include <QCoreApplication>
#include <QStackedLayout>

#include <coroutine>

namespace {

const char backAllowedProperty[] = "korvelBackAllowed";

// Waiters whose resume is queued. The application drops its queued events
// when it ends; those still waiting then are resumed on its way out, so no
// coroutine frame outlives it.
QList<std::coroutine_handle<>> &queuedWaiters()
{
    static QList<std::coroutine_handle<>> waiters;
    return waiters;
}

void resumeEveryQueuedWaiter()
{
    while (!queuedWaiters().isEmpty())
        queuedWaiters().takeFirst().resume();
}

void queueResume(std::coroutine_handle<> handle)
{
    static const bool atExit = (qAddPostRoutine(resumeEveryQueuedWaiter), true);
    Q_UNUSED(atExit);
    queuedWaiters().append(handle);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handle] {
            if (queuedWaiters().removeOne(handle))
                handle.resume();
        },
        Qt::QueuedConnection);
}

} // namespace

namespace NavigationDetail {

// The end of one route: set once, then the awaiting coroutine (if any) is
// resumed from the event loop, never from inside the stack's own change.
struct Completion
{
    std::optional<NavigationStack::Result> value;
    std::coroutine_handle<> waiter;

    void complete(NavigationStack::Result result)
    {
        if (value)
            return;
        value = std::move(result);
        if (!waiter)
            return;
        queueResume(std::exchange(waiter, nullptr));
    }
};

struct CompletionAwaiter
{
    std::shared_ptr<Completion> completion;

    bool await_ready() const noexcept { return completion->value.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { completion->waiter = handle; }
    NavigationStack::Result await_resume() const { return *completion->value; }
};

} // namespace NavigationDetail

NavigationStack::NavigationStack(QWidget *parent)
    : QWidget(parent)
    , layout_(new QStackedLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
}

NavigationStack::~NavigationStack()
{
    // The pages go with the stack as its children, deleted by ~QWidget when
    // this object is no longer a stack: nothing of theirs may call back.
    const QList<Route> routes = std::exchange(routes_, {});
    for (const Route &route : routes) {
        if (QWidget *page = route.page)
            disconnect(page, &QObject::destroyed, this, &NavigationStack::forget);
    }
    // Their waiters still hear the end.
    for (const Route &route : routes)
        route.completion->complete(std::nullopt);
}

NavigationStack *NavigationStack::containing(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *stack = qobject_cast<NavigationStack *>(const_cast<QWidget *>(at)))
            return stack;
    }
    return nullptr;
}

void NavigationStack::setBackAllowed(QWidget *page, bool allowed)
{
    page->setProperty(backAllowedProperty, allowed);
}

bool NavigationStack::backAllowed(const QWidget *page)
{
    const QVariant value = page->property(backAllowedProperty);
    return !value.isValid() || value.toBool();
}

QCoro::Task<NavigationStack::Result> NavigationStack::push(QWidget *page)
{
    return wait(add(page));
}

QCoro::Task<NavigationStack::Result> NavigationStack::replaceTop(QWidget *page, Result result)
{
    if (routes_.isEmpty())
        return push(page);
    const Route replaced = routes_.takeLast();
    auto completion = add(page);
    remove(replaced, std::move(result));
    return wait(std::move(completion));
}

void NavigationStack::replaceAll(QWidget *page)
{
    const QList<Route> replaced = std::exchange(routes_, {});
    add(page);
    for (const Route &route : replaced)
        remove(route, std::nullopt);
}

void NavigationStack::pop(Result result)
{
    if (!canPop())
        return;
    const Route popped = routes_.takeLast();
    showTop();
    remove(popped, std::move(result));
    Q_EMIT changed();
}

bool NavigationStack::maybePop()
{
    if (!canPop() || !backAllowed(top()))
        return false;
    pop();
    return true;
}

void NavigationStack::popToFirst()
{
    if (!canPop())
        return;
    const QList<Route> popped = routes_.mid(1);
    routes_.resize(1);
    showTop();
    for (qsizetype i = popped.size() - 1; i >= 0; --i)
        remove(popped.at(i), std::nullopt);
    Q_EMIT changed();
}

QWidget *NavigationStack::top() const
{
    return routes_.isEmpty() ? nullptr : routes_.last().page.data();
}

QWidget *NavigationStack::page(int index) const
{
    return index >= 0 && index < routes_.size() ? routes_.at(index).page.data() : nullptr;
}

QWidget *NavigationStack::pageOf(const QWidget *widget) const
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (at->parentWidget() == this) {
            for (const Route &route : routes_) {
                if (route.page == at)
                    return route.page;
            }
            return nullptr;
        }
    }
    return nullptr;
}

std::shared_ptr<NavigationDetail::Completion> NavigationStack::add(QWidget *page)
{
    auto completion = std::make_shared<NavigationDetail::Completion>();
    // The page shown until now keeps its place for when it is shown again;
    // one under a page being replaced was left already.
    if (!routes_.isEmpty() && routes_.last().page && routes_.last().page == layout_->currentWidget()) {
        Route &covered = routes_.last();
        covered.covered = ViewPlace::forPage(covered.page);
        covered.coveredFocus = covered.covered.focused() ? covered.page->window()->focusWidget() : nullptr;
    }
    routes_.append(Route{page, completion, {}, {}});
    layout_->addWidget(page);
    // A page deleted from outside must not leave a dead route behind.
    connect(page, &QObject::destroyed, this, &NavigationStack::forget);
    showTop();
    Q_EMIT changed();
    return completion;
}

void NavigationStack::remove(Route route, Result result)
{
    if (QWidget *page = route.page) {
        disconnect(page, &QObject::destroyed, this, &NavigationStack::forget);
        layout_->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
    route.completion->complete(std::move(result));
}

void NavigationStack::showTop()
{
    QWidget *page = top();
    if (!page || page == layout_->currentWidget())
        return;
    // The focus comes back with the page only when it was on the page that
    // goes, or nowhere: not from the rest of the window.
    const QWidget *focus = window()->focusWidget();
    const QWidget *leaving = layout_->currentWidget();
    const bool focusComes = !focus || (leaving && leaving->isAncestorOf(focus));
    layout_->setCurrentWidget(page);
    Route &route = routes_.last();
    const ViewPlace covered = std::exchange(route.covered, ViewPlace());
    const QPointer<QWidget> opener = std::exchange(route.coveredFocus, nullptr);
    if (!focusComes || !covered.focused())
        return;
    // Qt gives the page back its own focus widget when it still stands; a
    // page built anew while covered is shown at its place, the focus on the
    // same control or the same record's card.
    if (opener && page->isAncestorOf(opener) && opener->isVisibleTo(page) && opener->isEnabled())
        opener->setFocus(Qt::OtherFocusReason);
    else
        covered.restore(page, ViewPlace::Scroll::kept);
}

void NavigationStack::forget(QObject *page)
{
    for (qsizetype i = 0; i < routes_.size(); ++i) {
        if (routes_.at(i).page.isNull() || routes_.at(i).page == page) {
            const Route route = routes_.takeAt(i);
            route.completion->complete(std::nullopt);
            showTop();
            Q_EMIT changed();
            return;
        }
    }
}

QCoro::Task<NavigationStack::Result> NavigationStack::wait(std::shared_ptr<NavigationDetail::Completion> completion)
{
    // A named awaiter: GCC 12 destroys a temporary one in "co_return co_await" twice.
    NavigationDetail::CompletionAwaiter awaiter{std::move(completion)};
    Result result = co_await awaiter;
    co_return result;
}
